#pragma once
// Tweens of a UI widget's colour. They behave like the tweening library's own
// kinds (Tweens.h): a playing tween with the default options, the start value
// read when the tween starts, SetRelative making `alpha` an offset from it, a
// zero duration landing on the end value at the store's next update, and the
// tween belonging to the graphic (KillTarget finds it) and killed once the
// graphic is destroyed. They allocate nothing once the store is warm.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Engine::GraphicTweens {

// The graphic's colour alpha to `alpha`; red, green and blue are left as they
// are at each step (a colour change made while it runs is kept). Only the
// colour is touched, never the tint (Graphic::CrossFadeAlpha). A null graphic
// gives a dead handle.
Engine::Tween Fade(Engine::Graphic* graphic, float alpha, float duration);

}  // namespace Engine::GraphicTweens
