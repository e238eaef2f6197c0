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

// Value of the curve at t. t is clamped to [0, 1]; 0 gives exactly 0 and 1 gives
// exactly 1. Elastic and back curves leave [0, 1] in between (overshoot).
float Evaluate(Ease ease, float t);

}  // namespace Engine
