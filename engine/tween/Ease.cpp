/*
 * Computes the easing curves that Evaluate in Ease.h does not write out, as pure functions of the
 * curve and t. Evaluate has already answered both ends, and the formulas lean on that: InExpo at 0
 * would give 2^-10, about 0.001, and InCirc past 1 would take the root of a negative number. Apart
 * from InOutSine, the in-out curves here switch formula at t = 0.5, where both halves give 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float k_Pi = 3.14159265358979f;
constexpr float k_HalfPi = k_Pi * 0.5f;
using EaseDetail::k_BackOvershoot;
// InOutBack draws each half at half height, so the constant grows to about 2.595 to keep the
// overshoot near 10%: t = 0.25 gives about -0.0997.
constexpr float k_BackOvershootInOut = k_BackOvershoot * 1.525f;
// Period of the elastic curves, as a fraction of the tween.
constexpr float k_ElasticPeriod = 0.3f;
constexpr float k_ElasticPeriodInOut = 0.45f;

// Four arcs of one parabola, shifted so each join lands on 1: at t = 1/2.75 the first gives 1, and
// the second gives 0.25 + 0.75. The added constants are the low points of the rebounds.
float OutBounce(float t) {
  constexpr float k_Strength = 7.5625f;
  constexpr float k_Span = 2.75f;
  if (t < 1.0f / k_Span) return k_Strength * t * t;
  if (t < 2.0f / k_Span) {
    t -= 1.5f / k_Span;
    return k_Strength * t * t + 0.75f;
  }
  if (t < 2.5f / k_Span) {
    t -= 2.25f / k_Span;
    return k_Strength * t * t + 0.9375f;
  }
  t -= 2.625f / k_Span;
  return k_Strength * t * t + 0.984375f;
}

// The quarter-period shift puts the sine at its trough when t = 1, so the negated product ends on
// 1.
float InElastic(float t, float period) {
  const float shift = period / 4.0f;
  const float u = t - 1.0f;
  return -std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * (2.0f * k_Pi) / period);
}

float OutElastic(float t, float period) {
  const float shift = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * k_Pi) / period) + 1.0f;
}

}  // namespace

float EaseDetail::EvaluateOther(Ease ease, float t) {
  // Ease.h handles the ends and the short curves; they are listed here too, so
  // the switch stays complete, and go back to Ease.h's one copy of them.
  switch (ease) {
    // Evaluate must keep its own case for each of these; without one, the two functions would call
    // each other endlessly.
    case Ease::Unset:
    case Ease::Linear:
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InBack:
    case Ease::OutBack: return Evaluate(ease, t);

    case Ease::InSine: return 1.0f - std::cos(t * k_HalfPi);
    case Ease::OutSine: return std::sin(t * k_HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(k_Pi * t) - 1.0f);

    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }

    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }

    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }

    case Ease::InElastic: return InElastic(t, k_ElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, k_ElasticPeriod);
    case Ease::InOutElastic:
      if (t < 0.5f) return 0.5f * InElastic(2.0f * t, k_ElasticPeriodInOut);
      return 0.5f * OutElastic(2.0f * t - 1.0f, k_ElasticPeriodInOut) + 0.5f;

    case Ease::InOutBack: {
      constexpr float s = k_BackOvershootInOut;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }

    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs at double speed and half height: t = 0.75 takes OutBounce(0.5) = 0.765625 and
    // returns about 0.883.
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value that names no curve, such as a cast integer; it moves linearly.
  return t;
}

}  // namespace Engine
