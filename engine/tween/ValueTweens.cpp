// Tween kinds driven by callbacks: a float or Vector3 through a getter and a
// setter, a float property of an object, and a delayed call. Their callbacks
// live in side pools.
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {
namespace {

using namespace TweenValues;

// Both functions may be empty. k_Float tests each before calling it, because calling an empty
// std::function throws std::bad_function_call.
struct FloatAccess {
  std::function<float()> get;
  std::function<void(float)> set;
};

struct Vector3Access {
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
};

struct Call {
  std::function<void()> callback;
};

struct PropertyAccess {
  std::function<float(Object&)> get;
  std::function<void(Object&, float)> set;
};

// The first function fixes the start value and, for a relative tween, turns the offset in to into
// an absolute end; the second writes the value for each progress it is given. With a getter
// returning 3 and to set to 5, a relative tween ends at 8 and a plain one at 5.
const TweenKind k_Float{
    [](TweenSlot& slot, Object*, TweenStore&) {
      const FloatAccess& access = slot.Side<FloatAccess>();
      // Without a getter the start is 0, so a relative tween then keeps to unchanged.
      slot.from[0] = access.get ? access.get() : 0.0f;
      if (slot.Has(TweenFlag::Relative)) slot.to[0] += slot.from[0];
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore&) {
      const FloatAccess& access = slot.Side<FloatAccess>();
      if (access.set) access.set(LerpFloat(slot, progress));
    },
    nullptr, TweenStore::ReleaseSide<FloatAccess>, false};

const TweenKind k_Vector3{
    [](TweenSlot& slot, Object*, TweenStore&) {
      const Vector3Access& access = slot.Side<Vector3Access>();
      // A missing getter starts the tween from the zero vector, as k_Float starts from 0.
      Store(slot.from, access.get ? access.get() : Vector3(0, 0, 0));
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore&) {
      const Vector3Access& access = slot.Side<Vector3Access>();
      if (access.set) access.set(LerpVector3(slot, progress));
    },
    nullptr, TweenStore::ReleaseSide<Vector3Access>, false};

// Values written in place: the slot's side pointer is the value itself.
const TweenKind k_FloatInPlace{
    [](TweenSlot& slot, Object*, TweenStore&) {
      // The caller's float is read and later written through a raw pointer, so it has to stay
      // alive and in place for as long as the tween can run.
      slot.from[0] = *static_cast<const float*>(slot.sideData);
      if (slot.Has(TweenFlag::Relative)) slot.to[0] += slot.from[0];
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore&) {
      *static_cast<float*>(slot.sideData) = LerpFloat(slot, progress);
    },
    nullptr, nullptr, false, nullptr, nullptr, TweenWrite::Float};

const TweenKind k_Vector3InPlace{
    [](TweenSlot& slot, Object*, TweenStore&) {
      // As with k_FloatInPlace, the Vector3 belongs to the caller and must outlive the tween;
      // there is no side item to release.
      Store(slot.from, *static_cast<const Vector3*>(slot.sideData));
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore&) {
      *static_cast<Vector3*>(slot.sideData) = LerpVector3(slot, progress);
    },
    nullptr, nullptr, false, nullptr, nullptr, TweenWrite::Vector3};

// A float of the tween's own target; the store resolves the target (and kills
// the tween once it is gone) before either call.
const TweenKind k_FloatProperty{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      const PropertyAccess& access = slot.Side<PropertyAccess>();
      // The target is dereferenced without a test here, which relies on the store having resolved
      // it first. The getter can still be empty and then gives 0.
      slot.from[0] = access.get ? access.get(*target) : 0.0f;
      if (slot.Has(TweenFlag::Relative)) slot.to[0] += slot.from[0];
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      const PropertyAccess& access = slot.Side<PropertyAccess>();
      if (access.set) access.set(*target, LerpFloat(slot, progress));
    },
    nullptr, TweenStore::ReleaseSide<PropertyAccess>, true};

// Starting and updating do nothing: the tween only measures time. The callback sits in the third
// function, which the other kinds here leave null.
const TweenKind k_DelayedCall{
    [](TweenSlot&, Object*, TweenStore&) {},
    [](TweenSlot&, Object*, float, TweenStore&) {},
    [](TweenSlot& slot, TweenStore&) {
      const Call& call = slot.Side<Call>();
      if (call.callback) call.callback();
    },
    TweenStore::ReleaseSide<Call>, false};

// Spawns a callback-driven tween and gives it an item of its side pool.
template <class Side>
Tween SpawnWithSide(const TweenKind& kind, float duration, Side side) {
  // The null target suits kinds that ignore their Object argument; a kind that dereferences it
  // needs its own spawn, as FloatProperty does. The side item is filled before the tween is
  // returned, since the kind's functions read it through the slot.
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(kind, nullptr, duration);
  store.AttachSide<Side>(tween) = std::move(side);
  return tween;
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  Tween tween = SpawnWithSide(k_Float, duration, FloatAccess{std::move(getter), std::move(setter)});
  // The end value is stored as given. The Relative flag is read only when k_Float's first function
  // runs, and the start value is added there.
  TweenStore::Current().SlotOf(tween)->to[0] = to;
  return tween;
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
  Tween tween = SpawnWithSide(k_Vector3, duration, Vector3Access{std::move(getter), std::move(setter)});
  Store(TweenStore::Current().SlotOf(tween)->to, to);
  return tween;
}

Tween To(float* value, float to, float duration) {
  // A null pointer gives back a default Tween and spawns nothing, so the kind's functions can
  // dereference sideData without a test.
  if (value == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(k_FloatInPlace, nullptr, duration);
  TweenSlot& slot = *store.SlotOf(tween);
  // The slot borrows the caller's pointer. k_FloatInPlace has no release function, so AttachSide
  // must not be used for this kind.
  slot.sideData = value;
  slot.to[0] = to;
  return tween;
}

Tween To(Vector3* value, Vector3 to, float duration) {
  // Null is turned away before spawning, for the same reason as in the float overload.
  if (value == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(k_Vector3InPlace, nullptr, duration);
  TweenSlot& slot = *store.SlotOf(tween);
  slot.sideData = value;
  Store(slot.to, to);
  return tween;
}

Tween FloatProperty(Object* target, std::function<float(Object&)> getter, std::function<void(Object&, float)> setter,
                    float to, float duration) {
  // No tween is spawned for a null target, so the kind starts out with an object to resolve.
  if (target == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  // Unlike the other tweens here this one is spawned with its target, which k_FloatProperty's
  // functions receive as their Object argument.
  const Tween tween = store.Spawn(k_FloatProperty, target, duration);
  store.AttachSide<PropertyAccess>(tween) = PropertyAccess{std::move(getter), std::move(setter)};
  store.SlotOf(tween)->to[0] = to;
  return tween;
}

// The delay is simply the tween's duration: a delay of 2 spawns a tween of duration 2 that writes
// no value. An empty callback is accepted and skipped when its time comes.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Tween tween = SpawnWithSide(k_DelayedCall, delay, Call{std::move(callback)});
  return tween.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale);
}

}  // namespace Engine::Tweens
