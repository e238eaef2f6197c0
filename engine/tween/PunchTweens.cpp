// Punch kinds: a transform value shaken about its start and brought back to it.
// The curve is described with the factories in Tweens.h.
//
// Lanes: from[0..2] the start value, to[0..2] the punch, from[3] the number of
// swings, to[3] the elasticity. The rotation punch keeps its start rotation (four
// floats) in a side item instead, so it can give it back exactly.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {
namespace {

using namespace TweenValues;

constexpr float k_Pi = 3.14159265358979f;

Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

// The punch's offset at time fraction u, as a fraction of the punch: swing k of
// `swings` covers u in [k, k + 1] / swings and is sin(pi * x) for x from 0 to 1
// across it, times (swings - k) / swings, times -elasticity when k is odd. So
// swing 0 peaks at exactly 1 and the curve is exactly 0 at both ends.
float PunchCurve(float u, float swings, float elasticity) {
  if (!(u > 0.0f && u < 1.0f)) return 0.0f;
  const float x = u * swings;
  const float k = std::min(std::floor(x), swings - 1.0f);
  float height = (swings - k) / swings;
  if (std::fmod(k, 2.0f) != 0.0f) height *= -elasticity;
  return height * std::sin(k_Pi * (x - k));
}

// The curve at the tween's progress: each loop is one punch (incremental loops
// add nothing: a punch ends where it started).
float CurveAt(const TweenSlot& slot, float progress) {
  if (slot.loopType == LoopType::Incremental) progress -= static_cast<float>(slot.completedLoops);
  return PunchCurve(progress, slot.from[3], slot.to[3]);
}

Vector3 PunchedVector(const TweenSlot& slot, float progress) {
  return ToVector3(slot.from) + ToVector3(slot.to) * CurveAt(slot, progress);
}

const TweenKind k_PunchPosition{
    [](TweenSlot& slot, Object* target, TweenStore&) { Store(slot.from, AsTransform(target).localPosition()); },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setLocalPosition(PunchedVector(slot, progress));
    },
    nullptr, nullptr, true};

const TweenKind k_PunchScale{
    [](TweenSlot& slot, Object* target, TweenStore&) { Store(slot.from, AsTransform(target).localScale()); },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      AsTransform(target).setLocalScale(PunchedVector(slot, progress));
    },
    nullptr, nullptr, true};

struct PunchRotationStart {
  Quaternion rotation = IdentityRotation();
};

const TweenKind k_PunchRotation{
    [](TweenSlot& slot, Object* target, TweenStore&) {
      slot.Side<PunchRotationStart>().rotation = AsTransform(target).localRotation();
    },
    [](TweenSlot& slot, Object* target, float progress, TweenStore&) {
      const Quaternion start = slot.Side<PunchRotationStart>().rotation;
      const float curve = CurveAt(slot, progress);
      AsTransform(target).setLocalRotation(curve == 0.0f ? start : start * Euler(ToVector3(slot.to) * curve));
    },
    nullptr, TweenStore::ReleaseSide<PunchRotationStart>, true};

Tween SpawnPunch(const TweenKind& kind, Transform* transform, const Vector3& punch, float duration, int vibrato,
                 float elasticity) {
  if (transform == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  const Tween tween = store.Spawn(kind, transform, duration);
  TweenSlot& slot = *store.SlotOf(tween);
  Store(slot.to, punch);
  slot.from[3] = static_cast<float>(std::max(vibrato, 1));
  slot.to[3] = std::isnan(elasticity) ? 0.0f : std::clamp(elasticity, 0.0f, 1.0f);
  if (&kind == &k_PunchRotation) store.AttachSide<PunchRotationStart>(tween);
  return tween;
}

}  // namespace

Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return SpawnPunch(k_PunchPosition, transform, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return SpawnPunch(k_PunchScale, transform, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return SpawnPunch(k_PunchRotation, transform, punch, duration, vibrato, elasticity);
}

}  // namespace Engine::Tweens
