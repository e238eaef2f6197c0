/*
 * Checks the easing curves through Evaluate(ease, t), which maps a time to a progress value. Tests
 * that hold for every curve (exact ends, clamping, no jumps) loop over one list of eases. Tests
 * that relate the In, Out and InOut forms loop over a table of families, so an error in one form
 * shows against its siblings. Fixed values and overshoot ranges then pin the actual shapes, which
 * the relations alone would leave open.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::Evaluate;

// Kept by hand: a curve missing here is skipped by the end point and continuity tests without any
// failure.
const std::vector<Ease> k_AllEases = {
    Ease::Unset,      Ease::Linear,     Ease::InSine,      Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,   Ease::InOutQuart, Ease::InQuint,     Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,      Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,    Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,
};

// In, Out and InOut of one family.
struct Family {
  // Labels failures and also picks the families that the InOut test skips, so renaming "Elastic"
  // or "Back" changes what is tested.
  const char* name;
  Ease in, out, inOut;
};
// Linear and Unset are absent because they have no In, Out and InOut forms to compare.
const std::vector<Family> k_Families = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Equality is exact on purpose. A bare formula can miss its ends: 2^(10(t - 1)), which fits the
// InExpo value in KnownValues, gives about 0.001 at t = 0 instead of 0.
TEST(TweenEase, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease ease : k_AllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    // Outside [0, 1] the time is clamped.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons may let it through;
    // it has to count as the start.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  }
}

TEST(TweenEase, CurvesAreContinuousAcrossTheirPieces) {
  // Piecewise curves (InOut halves, bounce arcs) must join without a jump; a
  // wrong constant in one piece shows up as a step between neighbouring samples.
  // The samples are fine enough for the circular curves' vertical tangents.
  constexpr int k_Samples = 40000;
  // Samples lie 0.000025 apart. A circular curve rises by about sqrt(2 * 0.000025) = 0.007 next to
  // its vertical tangent, below the 0.02 limit; with 1000 samples it would rise by about 0.045 and
  // fail without any jump.
  for (Ease ease : k_AllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    float previous = Evaluate(ease, 0.0f);
    for (int i = 1; i <= k_Samples; ++i) {
      const float t = static_cast<float>(i) / k_Samples;
      const float value = Evaluate(ease, t);
      // ASSERT ends the whole test at the first jump, so the curves later in the list are not
      // examined in that run.
      ASSERT_LT(std::fabs(value - previous), 0.02f) << "at t=" << t;
      previous = value;
    }
  }
}

TEST(TweenEase, OutCurvesMirrorInCurves) {
  for (const Family& family : k_Families) {
    SCOPED_TRACE(family.name);
    for (float t = 0.05f; t < 1.0f; t += 0.05f)
      EXPECT_NEAR(Evaluate(family.out, t), 1.0f - Evaluate(family.in, 1.0f - t), 1e-4f) << "t=" << t;
  }
}

TEST(TweenEase, InOutCurvesAreInThenOutAtHalfTime) {
  for (const Family& family : k_Families) {
    if (std::string(family.name) == "Elastic") continue;  // its InOut uses a longer period on purpose
    if (std::string(family.name) == "Back") continue;     // and a larger overshoot
    SCOPED_TRACE(family.name);
    // Each pass checks a time in the first half and its mirror in the second. For Quad at t =
    // 0.25, In(0.5) = 0.25, so InOut must give 0.125 there and 0.875 at 0.75.
    for (float t = 0.05f; t < 0.5f; t += 0.05f) {
      EXPECT_NEAR(Evaluate(family.inOut, t), 0.5f * Evaluate(family.in, 2.0f * t), 1e-4f) << "t=" << t;
      EXPECT_NEAR(Evaluate(family.inOut, 1.0f - t), 1.0f - 0.5f * Evaluate(family.in, 2.0f * t), 1e-4f) << "t=" << t;
    }
  }
}

TEST(TweenEase, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // At half time a power curve gives 0.5 to that power, and its Out form one minus that. The
  // OutBounce value lies on the second arc of the usual formula: 7.5625 * (0.5 - 1.5 / 2.75)^2 +
  // 0.75 = 0.765625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},  // the default curve
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEase, OvershootingCurvesLeaveTheUnitRange) {
  // Starting from 0 means a curve that never dips leaves backMin at 0, which fails the check
  // below.
  float backMin = 0, outBackMax = 0, elasticMax = 0;
  for (float t = 0.01f; t < 1.0f; t += 0.01f) {
    backMin = std::fmin(backMin, Evaluate(Ease::InBack, t));
    outBackMax = std::fmax(outBackMax, Evaluate(Ease::OutBack, t));
    elasticMax = std::fmax(elasticMax, Evaluate(Ease::OutElastic, t));
  }
  EXPECT_NEAR(backMin, -0.1f, 0.01f);  // dips about 10% before the start
  // The mirror of InBack's dip: 1 - (-0.1) = 1.1.
  EXPECT_NEAR(outBackMax, 1.1f, 0.01f);
  EXPECT_GT(elasticMax, 1.3f);
  // Plain curves stay inside.
  for (float t = 0.01f; t < 1.0f; t += 0.01f) {
    EXPECT_GE(Evaluate(Ease::InOutQuint, t), 0.0f);
    // The bounce arcs meet at 1, so the upper bound is the one this curve could break.
    EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f);
  }
}

}  // namespace
