// Moving tweens that a parent owns (the children of a sequence). These mirror
// Goto and Restart, with the parent's rules: time comes from the parent, the
// child's own delay has already been counted by the parent, and a child that
// reaches its end completes but stays alive, since the parent may play it again.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenGuard.h"
#include "engine/tween/TweenStore.h"

namespace Engine {

void TweenStore::DriveNested(const Tween& child, float time) {
  TweenSlot* found = SlotOf(child);
  if (found == nullptr) return;
  TweenSlot& slot = *found;
  const std::uint32_t index = child.m_Index;
  // A parent's pass may re-enter here through a callback; the bump makes the
  // outer call notice and stop.
  ++slot.version;
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return;
  TweenColdSlot& cold = ColdAt(index);
  if (!slot.Has(TweenFlag::Started)) {
    cold.delayElapsed = cold.delay;
    if (!Begin(index, slot) || !ResolveTarget(index, slot, target)) return;
  }

  const int loops = std::max(cold.loops, 1);  // a parent never runs a child forever
  const float length = slot.duration * static_cast<float>(loops);
  time = std::clamp(time, 0.0f, length);
  const bool atEnd = !(time < length);
  if (atEnd) {
    slot.completedLoops = loops - 1;
    slot.position = slot.duration;
  } else {
    const float loop = std::min(std::floor(time / slot.duration), static_cast<float>(loops - 1));
    slot.completedLoops = static_cast<int>(loop);
    slot.position = std::clamp(time - loop * slot.duration, 0.0f, slot.duration);
    slot.flags = (slot.flags | TweenFlag::Playing) & ~TweenFlag::Complete;
  }
  const bool wasComplete = slot.Has(TweenFlag::Complete);
  if (!ApplyAndNotify(index, slot, target)) return;
  if (!atEnd || wasComplete) return;

  slot.flags = (slot.flags | TweenFlag::Complete) & ~TweenFlag::Playing;
  ++slot.version;
  const std::uint32_t version = slot.version;
  const TweenKind& kind = KindAt(index);
  if (kind.complete != nullptr) {
    TweenGuard::Guarded(m_Logger, "tween completion", [&] { kind.complete(slot, *this); });
    if (slot.version != version) return;
  }
  if (slot.Has(TweenFlag::HasOnComplete)) Fire(index, slot, &Callbacks::onComplete, TweenFlag::HasOnComplete);
}

void TweenStore::RewindNested(const Tween& child) {
  TweenSlot* found = SlotOf(child);
  if (found == nullptr) return;
  TweenSlot& slot = *found;
  ++slot.version;
  Object* target = nullptr;
  if (!ResolveTarget(child.m_Index, slot, target)) return;
  slot.flags = (slot.flags | TweenFlag::Playing) & ~TweenFlag::Complete;
  slot.completedLoops = 0;
  slot.position = 0;
  if (!slot.Has(TweenFlag::Started)) return;
  const TweenKind& kind = KindAt(child.m_Index);
  if (kind.rewind != nullptr) {
    TweenGuard::Guarded(m_Logger, "tween update", [&] { kind.rewind(slot, target, *this); });
  } else {
    // Progress 0 is the start value, a zero-length child's too.
    TweenGuard::Guarded(m_Logger, "tween update", [&] { kind.apply(slot, target, 0.0f, *this); });
  }
}

void TweenStore::KillNested(const Tween& child) {
  if (TweenSlot* slot = SlotOf(child)) KillSlot(child.m_Index, *slot);
}

}  // namespace Engine
