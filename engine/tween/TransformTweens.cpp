// Tween kinds that drive a Transform: position, scale and rotation (paths and
// punches have their own files).
#include <cmath>

#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {
namespace {

using namespace TweenValues;

// Unchecked cast: the kinds below are spawned only through SpawnOn, which takes a Transform.
Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

// Spawns a tween on a transform and stores its end value (or offset, if relative).
template <class Value>
Tween SpawnOn(const TweenKind& kind, Transform* transform, const Value& to, float duration) {
  // The empty handle ignores chained options, so callers need no null check of their own.
  if (transform == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(kind, transform, duration);
  // Only the end is known here. The start is read when the tween starts, so moves made during a
  // delay count, and SetRelative can still be chained after the factory.
  Store(store.SlotOf(tween)->to, to);
  return tween;
}

// World position.
const TweenKind k_Move{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      Store(slot.from, AsTransform(target).position());
      // Must follow the store into `from`, which a relative `to` is added to: start x 2 with
      // offset 3 ends at 5.
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setPosition(LerpVector3(slot, progress));
    },
    nullptr, nullptr, true};

// Local position.
const TweenKind k_LocalMove{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      Store(slot.from, AsTransform(target).localPosition());
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setLocalPosition(LerpVector3(slot, progress));
    },
    nullptr, nullptr, true};

// Local scale.
const TweenKind k_Scale{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      Store(slot.from, AsTransform(target).localScale());
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setLocalScale(LerpVector3(slot, progress));
    },
    nullptr, nullptr, true};

// Local rotation, slerped (which takes the shorter arc).
const TweenKind k_LocalRotateQuaternion{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      const Quaternion from = AsTransform(target).localRotation();
      Store(slot.from, from);
      // The offset multiplies on the right, so it turns about the object's own axes. Normalizing
      // keeps rounding in the product from reaching the slerp as a non-unit end.
      if (slot.Has(TweenFlag::Relative)) Store(slot.to, glm::normalize(from * ToQuaternion(slot.to)));
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      // Progress can pass 1: halfway through the second incremental loop with a linear ease it is
      // 1.5, and the slerp carries on beyond `to`.
      const Quaternion q = glm::slerp(ToQuaternion(slot.from), ToQuaternion(slot.to), progress);
      AsTransform(target).setLocalRotation(glm::normalize(q));
    },
    nullptr, nullptr, true};

// Signed difference of two angles in degrees, in (-180, 180].
float ShortestDelta(float from, float to) {
  // fmod keeps the sign of the difference and lands strictly between -360 and 360, so one
  // correction below is enough. From 350 to 10 gives -340, then 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // Exactly -180 becomes 180, so a half turn goes the positive way whichever sign the difference
  // had.
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

// Euler kinds: from and to hold angles; the end is resolved when the tween starts.
void CaptureEuler(TweenSlot& slot, const Vector3& from, bool shortest) {
  Store(slot.from, from);
  // Copied out first because both branches overwrite slot.to.
  const Vector3 to = ToVector3(slot.to);
  // Relative wins over shortest: an offset of 270 turns the full 270 degrees, even for the Fast
  // kinds, instead of -90.
  if (slot.Has(TweenFlag::Relative)) {
    Store(slot.to, from + to);
  } else if (shortest) {
    // The end may leave the 0 to 360 range on purpose: from 350 to 10 is stored as 370, so the
    // plain lerp passes through 360 instead of running back through 180. With neither branch taken
    // `to` stays as given, and 0 to 720 makes two full turns.
    Store(slot.to, from + Vector3(ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y), ShortestDelta(from.z, to.z)));
  }
}

// Writes world rotation, so it must be paired with a capture that reads eulerAngles; mixing spaces
// would make a parented object jump when the tween starts.
void ApplyEuler(TweenSlot& slot, Object* target, float progress, TweenStore&) {
  AsTransform(target).setRotation(Euler(LerpVector3(slot, progress)));
}

// Counterpart in the parent's space, for captures that read localEulerAngles.
void ApplyLocalEuler(TweenSlot& slot, Object* target, float progress, TweenStore&) {
  AsTransform(target).setLocalRotation(Euler(LerpVector3(slot, progress)));
}

const TweenKind k_RotateFast{
    [](TweenSlot& slot, Object* target, TweenStore&) { CaptureEuler(slot, AsTransform(target).eulerAngles(), true); },
    ApplyEuler, nullptr, nullptr, true};

// Passing false keeps the angles as given, so the tween can turn the long way round or more than
// once.
const TweenKind k_RotateBeyond360{
    [](TweenSlot& slot, Object* target, TweenStore&) { CaptureEuler(slot, AsTransform(target).eulerAngles(), false); },
    ApplyEuler, nullptr, nullptr, true};

const TweenKind k_LocalRotateFast{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      CaptureEuler(slot, AsTransform(target).localEulerAngles(), true);
    },
    ApplyLocalEuler, nullptr, nullptr, true};

const TweenKind k_LocalRotateBeyond360{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      CaptureEuler(slot, AsTransform(target).localEulerAngles(), false);
    },
    ApplyLocalEuler, nullptr, nullptr, true};

// Local-axis-add: from holds the start rotation, to the angles to turn by about
// the object's own axes. The start rotation is kept whole (not as angles), so
// progress 0 gives it back exactly.
Quaternion AxisAdd(const TweenSlot& slot, float progress) {
  // Scales the angles before building the rotation, so turns above 360 survive: 720 about y at
  // progress 0.25 is a 180 degree turn. A slerp between two quaternions would lose the whole
  // turns.
  return ToQuaternion(slot.from) * Euler(ToVector3(slot.to) * progress);
}

// `to` is already an offset, so the capture does not look at the Relative flag and SetRelative
// makes no difference to the end.
const TweenKind k_RotateAxisAdd{
    [](TweenSlot& slot, Object* target, TweenStore&) { Store(slot.from, AsTransform(target).rotation()); },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setRotation(AxisAdd(slot, progress));
    },
    nullptr, nullptr, true};

// Same turn, but starting from and writing the rotation relative to the parent.
const TweenKind k_LocalRotateAxisAdd{
    [](TweenSlot& slot, Object* target, TweenStore&) { Store(slot.from, AsTransform(target).localRotation()); },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setLocalRotation(AxisAdd(slot, progress));
    },
    nullptr, nullptr, true};

}  // namespace

Tween Move(Transform* transform, Vector3 to, float duration) { return SpawnOn(k_Move, transform, to, duration); }

Tween LocalMove(Transform* transform, Vector3 to, float duration) {
  return SpawnOn(k_LocalMove, transform, to, duration);
}

Tween Scale(Transform* transform, Vector3 to, float duration) { return SpawnOn(k_Scale, transform, to, duration); }

Tween Scale(Transform* transform, float uniform, float duration) {
  return SpawnOn(k_Scale, transform, Vector3(uniform, uniform, uniform), duration);
}

Tween LocalRotateQuaternion(Transform* transform, Quaternion to, float duration) {
  // Normalized up front because slerp expects unit quaternions, and the caller's value or offset
  // may not be one.
  return SpawnOn(k_LocalRotateQuaternion, transform, glm::normalize(to), duration);
}

Tween Rotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode) {
  // The conditional picks among namespace constants of one type, so the reference binds to the
  // constant itself and stays valid after this call. A mode other than the two tested falls
  // through to the axis-add kind.
  const TweenKind& kind = mode == RotateMode::Fast            ? k_RotateFast
                          : mode == RotateMode::FastBeyond360 ? k_RotateBeyond360
                                                              : k_RotateAxisAdd;
  return SpawnOn(kind, transform, eulerTo, duration);
}

Tween LocalRotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode) {
  // Same choice as in Rotate; each kind here must be the local one, or the angles would be read
  // and written in world space.
  const TweenKind& kind = mode == RotateMode::Fast            ? k_LocalRotateFast
                          : mode == RotateMode::FastBeyond360 ? k_LocalRotateBeyond360
                                                              : k_LocalRotateAxisAdd;
  return SpawnOn(kind, transform, eulerTo, duration);
}

}  // namespace Engine::Tweens
