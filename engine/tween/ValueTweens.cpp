// Tween kinds driven by callbacks: a float or Vector3 through a getter and a
// setter, and a delayed call. Their callbacks live in side pools.
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {
namespace {

using namespace TweenValues;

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

template <class T>
void ReleaseSide(TweenSlot& slot, TweenStore& store) {
  store.SidePool<T>().Release(slot.side);
}

const TweenKind k_Float{
    [](TweenSlot& slot, Object*, TweenStore& store) {
      const FloatAccess& access = store.SidePool<FloatAccess>()[slot.side];
      slot.from[0] = access.get ? access.get() : 0.0f;
      if (slot.Has(TweenFlag::Relative)) slot.to[0] += slot.from[0];
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore& store) {
      const FloatAccess& access = store.SidePool<FloatAccess>()[slot.side];
      if (access.set) access.set(LerpFloat(slot, progress));
    },
    nullptr, ReleaseSide<FloatAccess>, false};

const TweenKind k_Vector3{
    [](TweenSlot& slot, Object*, TweenStore& store) {
      const Vector3Access& access = store.SidePool<Vector3Access>()[slot.side];
      Store(slot.from, access.get ? access.get() : Vector3(0, 0, 0));
      ResolveRelativeVector3(slot);
    },
    [](TweenSlot& slot, Object*, float progress, TweenStore& store) {
      const Vector3Access& access = store.SidePool<Vector3Access>()[slot.side];
      if (access.set) access.set(LerpVector3(slot, progress));
    },
    nullptr, ReleaseSide<Vector3Access>, false};

const TweenKind k_DelayedCall{
    [](TweenSlot&, Object*, TweenStore&) {},
    [](TweenSlot&, Object*, float, TweenStore&) {},
    [](TweenSlot& slot, TweenStore& store) {
      const Call& call = store.SidePool<Call>()[slot.side];
      if (call.callback) call.callback();
    },
    ReleaseSide<Call>, false};

// Spawns a callback-driven tween and gives it an item of its side pool.
template <class Side>
Tween SpawnWithSide(const TweenKind& kind, float duration, Side side) {
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(kind, nullptr, duration);
  TweenSidePool<Side>& pool = store.SidePool<Side>();
  TweenSlot* slot = store.SlotOf(tween);
  slot->side = pool.Acquire();
  pool[slot->side] = std::move(side);
  return tween;
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  Tween tween = SpawnWithSide(k_Float, duration, FloatAccess{std::move(getter), std::move(setter)});
  TweenStore::Current().SlotOf(tween)->to[0] = to;
  return tween;
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
  Tween tween = SpawnWithSide(k_Vector3, duration, Vector3Access{std::move(getter), std::move(setter)});
  Store(TweenStore::Current().SlotOf(tween)->to, to);
  return tween;
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Tween tween = SpawnWithSide(k_DelayedCall, delay, Call{std::move(callback)});
  return tween.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale);
}

}  // namespace Engine::Tweens
