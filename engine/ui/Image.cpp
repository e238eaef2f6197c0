/*
 * Converts scene data into image enumerations and bounds the fill amount. Both readers share one
 * template that casts a name's table position to the enumerator, so table order must match the
 * enum values.
 */
#include "engine/ui/Image.h"

#include <array>
#include <cmath>
#include <string_view>

namespace Engine {
namespace {

// An enumeration value in data: one of the names, or its index.
template <class E, std::size_t N>
E ReadNamed(const Json& value, const std::array<std::string_view, N>& names, const char* what) {
  // Names match exactly, including case: "Filled" is found at index 3. Unknown names, fractional
  // numbers and indices outside 0..N-1 all reach the throw below.
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == name) return static_cast<E>(i);
  } else if (value.is_number_integer()) {
    const auto index = value.get<long long>();
    if (index >= 0 && static_cast<std::size_t>(index) < N) return static_cast<E>(index);
  }
  std::string list;
  for (std::size_t i = 0; i < N; ++i) list += (i == 0 ? "" : ", ") + std::string(names[i]);
  throw DataError(std::string("expected ") + what + ": " + list + " (or 0.." + std::to_string(N - 1) + ")");
}

}  // namespace

void Image::setFillAmount(float amount) {
  // NaN is tested first because it fails ordered comparisons, so clamping cannot be relied on to
  // bound it.
  if (!std::isnan(amount)) m_FillAmount = Mathf::Clamp01(amount);
}

ImageType Image::ReadType(const Json& value) {
  static constexpr std::array<std::string_view, 4> k_Names{"Simple", "Sliced", "Tiled", "Filled"};
  return ReadNamed<ImageType>(value, k_Names, "an image type");
}

FillMethod Image::ReadFillMethod(const Json& value) {
  static constexpr std::array<std::string_view, 5> k_Names{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                           "Radial360"};
  return ReadNamed<FillMethod>(value, k_Names, "a fill method");
}

}  // namespace Engine
