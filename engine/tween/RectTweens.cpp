/*
 * Tweens a rectangle's two-component values through the three-component helpers. A factory spawns
 * the tween and stores its end value in `to`; when the tween starts, the kind's first function
 * fills `from` from the rectangle and resolves a relative `to`, and its second writes the
 * interpolated value back.
 */
#include "engine/tween/RectTweens.h"

#include "engine/tween/TweenStore.h"
#include "engine/tween/TweenValues.h"

namespace Engine::RectTweens {
namespace {

using namespace Engine::TweenValues;

// Unchecked cast: it holds because these kinds are spawned only by SpawnOn, which takes a
// RectTransform.
Engine::RectTransform& AsRect(Engine::Object* target) { return *static_cast<Engine::RectTransform*>(target); }
// z is 0 at both ends, so Flatten loses nothing.
Engine::Vector3 Lift(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
Engine::Vector2 Flatten(Engine::Vector3 v) { return {v.x, v.y}; }

const Engine::TweenKind k_SizeDelta{
    [](Engine::TweenSlot& slot, Engine::Object* target, Engine::TweenStore&) {
      Store(slot.from, Lift(AsRect(target).sizeDelta()));
      // Needs `from` filled first: with SetRelative, start (100, 40) and `to` (20, 0) end at (120,
      // 40).
      ResolveRelativeVector3(slot);
    },
    [](Engine::TweenSlot& slot, Engine::Object* target, float progress, Engine::TweenStore&) {
      AsRect(target).setSizeDelta(Flatten(LerpVector3(slot, progress)));
    },
    nullptr, nullptr, true};

const Engine::TweenKind k_AnchorPos{
    [](Engine::TweenSlot& slot, Engine::Object* target, Engine::TweenStore&) {
      Store(slot.from, Lift(AsRect(target).anchoredPosition()));
      ResolveRelativeVector3(slot);
    },
    [](Engine::TweenSlot& slot, Engine::Object* target, float progress, Engine::TweenStore&) {
      AsRect(target).setAnchoredPosition(Flatten(LerpVector3(slot, progress)));
    },
    nullptr, nullptr, true};

Engine::Tween SpawnOn(const Engine::TweenKind& kind, Engine::RectTransform* rect, Engine::Vector2 to, float duration) {
  if (rect == nullptr) return {};
  Engine::TweenStore& store = Engine::TweenStore::Current();
  const Engine::Tween tween = store.Spawn(kind, rect, duration);
  // Stored as given, since SetRelative may still follow in the caller's chain.
  Store(store.SlotOf(tween)->to, Lift(to));
  return tween;
}

}  // namespace

Engine::Tween SizeDelta(Engine::RectTransform* rect, Engine::Vector2 to, float duration) {
  return SpawnOn(k_SizeDelta, rect, to, duration);
}

Engine::Tween AnchorPos(Engine::RectTransform* rect, Engine::Vector2 to, float duration) {
  return SpawnOn(k_AnchorPos, rect, to, duration);
}

}  // namespace Engine::RectTweens
