#pragma once
// Factories for every tween kind. Each makes a playing tween in
// TweenStore::Current() with the default options (OutQuad, no delay, one loop,
// auto-kill) and returns its handle for chaining options. The start value is read
// from the target when the tween starts, after its delay. A null target gives a
// dead handle.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStore.h"

namespace Engine {

// How Tweens::Rotate travels to Euler angles: Fast takes the short way on each
// axis (never more than 180 degrees); FastBeyond360 goes the literal distance
// (0 to 720 is two turns).
enum class RotateMode : unsigned char { Fast, FastBeyond360 };

namespace Tweens {

// Transform kinds.
Tween Move(Transform* transform, Vector3 to, float duration);       // world position
Tween LocalMove(Transform* transform, Vector3 to, float duration);  // local position
Tween Scale(Transform* transform, Vector3 to, float duration);      // local scale
Tween Scale(Transform* transform, float uniform, float duration);
// Local rotation along the shortest arc. Relative: `to` is applied after the start rotation.
Tween LocalRotateQuaternion(Transform* transform, Quaternion to, float duration);
// World rotation to Euler angles (degrees). Relative: the angles are added to the
// start angles and travelled in full, whatever the mode.
Tween Rotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);

// A value reached through a getter and a setter. SetTarget ties it to an object.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);

// Calls `callback` after `delay` seconds, counted in unscaled time unless
// ignoreTimeScale is false. The wait is the tween's duration (so Elapsed reports
// it and loops repeat it); the callback runs when the tween completes, before
// OnComplete, including when it is completed early (Complete, Kill(true)).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

}  // namespace Tweens
}  // namespace Engine
