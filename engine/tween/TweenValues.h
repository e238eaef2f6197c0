#pragma once
// Reading and writing math values in a slot's four-float lanes, for kinds.
#include "engine/math/Math.h"
#include "engine/tween/TweenSlot.h"

namespace Engine::TweenValues {

inline Vector3 ToVector3(const float (&lanes)[4]) { return {lanes[0], lanes[1], lanes[2]}; }
inline void Store(float (&lanes)[4], const Vector3& v) {
  lanes[0] = v.x;
  lanes[1] = v.y;
  lanes[2] = v.z;
}

inline Quaternion ToQuaternion(const float (&lanes)[4]) { return Quaternion(lanes[0], lanes[1], lanes[2], lanes[3]); }
inline void Store(float (&lanes)[4], const Quaternion& q) {
  lanes[0] = q.w;
  lanes[1] = q.x;
  lanes[2] = q.y;
  lanes[3] = q.z;
}

// from + (to - from) * progress, unclamped (overshooting curves and incremental
// loops go past the ends).
inline Vector3 LerpVector3(const TweenSlot& slot, float progress) {
  const Vector3 from = ToVector3(slot.from);
  return from + (ToVector3(slot.to) - from) * progress;
}

inline float LerpFloat(const TweenSlot& slot, float progress) {
  return slot.from[0] + (slot.to[0] - slot.from[0]) * progress;
}

// Turns a relative Vector3 `to` into an end value, once the start is known.
inline void ResolveRelativeVector3(TweenSlot& slot) {
  if (slot.Has(TweenFlag::Relative)) Store(slot.to, ToVector3(slot.from) + ToVector3(slot.to));
}

}  // namespace Engine::TweenValues
