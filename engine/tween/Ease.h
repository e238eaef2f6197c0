#pragma once
// Easing curves: maps a tween's linear time fraction to the fraction of the way
// its value has travelled.
namespace Engine {

enum class Ease : unsigned char {
  Unset,  // use the default curve (OutQuad)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The curve a new tween gets, and what Ease::Unset stands for.
inline constexpr Ease k_DefaultEase = Ease::OutQuad;

namespace EaseDetail {
inline constexpr float k_BackOvershoot = 1.70158f;  // about 10% past the end
// The curves not written out in Evaluate below, for t strictly inside (0, 1).
float EvaluateOther(Ease ease, float t);
}  // namespace EaseDetail

// Value of the curve at t. t is clamped to [0, 1]; 0 gives exactly 0 and 1 gives
// exactly 1. Elastic and back curves leave [0, 1] in between (overshoot).
// The short polynomial curves (the ones tweens use most) are written out here so
// a tween pass evaluates them without a call; the rest are in Ease.cpp.
inline float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InBack: return t * t * ((EaseDetail::k_BackOvershoot + 1.0f) * t - EaseDetail::k_BackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((EaseDetail::k_BackOvershoot + 1.0f) * u + EaseDetail::k_BackOvershoot) + 1.0f;
    }
    default: return EaseDetail::EvaluateOther(ease, t);
  }
}

}  // namespace Engine
