#pragma once
// Tweens of a UI widget's rectangle: its size (sizeDelta) and its anchored
// position. They behave like the tweening library's own kinds (Tweens.h): a
// playing tween with the default options, the start value read when the tween
// starts, SetRelative making `to` an offset from it, and the tween killed once
// the rectangle is destroyed. They allocate nothing once the store is warm.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Engine::RectTweens {

// The rectangle's sizeDelta to `to`. A null rectangle gives a dead handle.
Engine::Tween SizeDelta(Engine::RectTransform* rect, Engine::Vector2 to, float duration);
// The rectangle's anchored position to `to`. A null rectangle gives a dead handle.
Engine::Tween AnchorPos(Engine::RectTransform* rect, Engine::Vector2 to, float duration);

}  // namespace Engine::RectTweens
