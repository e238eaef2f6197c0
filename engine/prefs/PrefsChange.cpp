/*
 * Compares two stored values by type first and content second, so int 1 and float 1 differ.
 */
#include "engine/prefs/PrefsChange.h"

#include <bit>
#include <cstdint>

namespace Engine {

bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  // The index check above guarantees that b holds a float too, so std::get cannot throw.
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace Engine
