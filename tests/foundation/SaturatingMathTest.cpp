/*
 * Pins the integer helpers at the ends of int: SaturatingAdd takes a 64-bit addend and clamps,
 * while Difference returns the exact 64-bit gap. One row chains them: k_Min plus 4294967295 is
 * exactly k_Max.
 */
#include "src/foundation/SaturatingMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace BrevikSDKSlim;

constexpr int k_Max = std::numeric_limits<int>::max();
constexpr int k_Min = std::numeric_limits<int>::min();

TEST(SaturatingMath, SumsStopAtTheLimitsOfInt) {
  struct Case {
    int a;
    std::int64_t b;
    int sum;
  };
  // The last two rows catch an addend cut to int before adding: the largest 64-bit value would
  // become -1, the smallest 0.
  const Case cases[] = {
      {1, 2, 3},
      {k_Max, 1, k_Max},
      {k_Max - 1, 5, k_Max},
      {k_Min, -1, k_Min},
      {k_Max, -1, k_Max - 1},
      {k_Min, Difference(k_Max, k_Min), k_Max},
      {0, std::numeric_limits<std::int64_t>::max(), k_Max},
      {0, std::numeric_limits<std::int64_t>::min(), k_Min},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(SaturatingMath, DifferencesOfIntsAreExact) {
  EXPECT_EQ(Difference(k_Max, k_Min), std::int64_t{4294967295});
  EXPECT_EQ(Difference(k_Min, k_Max), -std::int64_t{4294967295});
}

}  // namespace
