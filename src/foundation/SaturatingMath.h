#pragma once
// Counter arithmetic that stops at the type's limits instead of wrapping.
//
// Stored counters come back from the preferences store as whatever a file
// held, so a counter may already sit at INT_MAX when the game steps it; a plain
// `+ 1` there is signed overflow (undefined behaviour, in practice a wrap to a
// large negative value). These helpers clamp to [INT_MIN, INT_MAX].
//   storage.setCoinsAmount(SaturatingAdd(storage.CoinsAmount(), reward));
#include <algorithm>
#include <cstdint>
#include <limits>

namespace BrevikSDKSlim {

// A 64-bit value clamped into the range of int.
constexpr int ClampToInt(std::int64_t value) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// a + b, clamped to the range of int. Two ints (or an int and a difference of
// two ints) never overflow 64 bits, so the sum is exact before the clamp.
constexpr int SaturatingAdd(int a, std::int64_t b) noexcept {
  constexpr std::int64_t k_Bound = std::int64_t{1} << 40;  // far past any int difference
  return ClampToInt(static_cast<std::int64_t>(a) + std::clamp<std::int64_t>(b, -k_Bound, k_Bound));
}

// after - before, exact: the difference of two ints needs 33 bits.
constexpr std::int64_t Difference(int after, int before) noexcept {
  return static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before);
}

}  // namespace BrevikSDKSlim
