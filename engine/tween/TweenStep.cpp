// The life of one tween: delay, start, time stepping with loops, completion and
// kill, and the controls that move it in time. Every function here runs inside a
// store Pass, so kills only mark the slot and nothing is freed under a callback.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenGuard.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenStore.h"

namespace Engine {
namespace {

// User code (callbacks, getters, setters) that throws is reported and the store
// goes on; the tween itself carries on too.
using TweenGuard::Guarded;

using TweenProgress::At;
float Progress(const TweenSlot& slot) { return At(slot); }

int LastLoop(int loops) { return std::max(loops, 1) - 1; }

// Moves the tween's clock on by deltaTime; true when that reached the end of the
// last of its `loops` loops (the clock then sits exactly on the end).
bool Advance(TweenSlot& slot, int loops, float deltaTime) {
  if (slot.duration <= 0.0f) {
    if (loops < 0) return false;  // loops forever on its end value
    slot.completedLoops = LastLoop(loops);
    return true;
  }
  slot.position += deltaTime;
  if (slot.position < slot.duration) return false;
  const float loopsPassed = std::floor(slot.position / slot.duration);
  if (loops >= 0 && static_cast<float>(slot.completedLoops) + loopsPassed >= static_cast<float>(loops)) {
    slot.completedLoops = LastLoop(loops);
    slot.position = slot.duration;
    return true;
  }
  slot.completedLoops += static_cast<int>(loopsPassed);
  slot.position = std::max(0.0f, slot.position - loopsPassed * slot.duration);
  return false;
}

}  // namespace

bool TweenStore::ResolveTarget(std::uint32_t index, TweenSlot& slot, Object*& target) {
  target = nullptr;
  if (!slot.Has(TweenFlag::HasTarget)) return true;
  target = WarmAt(index).target.get();
  if (target != nullptr) return true;
  KillSlot(index, slot);
  return false;
}

bool TweenStore::Fire(std::uint32_t index, TweenSlot& slot, CallbackMember which, std::uint32_t flag) {
  const std::uint32_t version = slot.version;
  TweenCallback& stored = CallbacksAt(index).*which;
  // Run it from a local: the callback may replace itself (or be re-entered by a
  // control it calls on its own tween, which then finds nothing to run).
  TweenCallback callback;
  callback.swap(stored);
  if (callback) Guarded(m_Logger, "tween callback", callback);
  if (!stored && slot.Has(flag)) stored.swap(callback);  // unless it cleared itself
  return slot.version == version;
}

void TweenStore::Step(std::uint32_t index, TweenSlot& slot, float deltaTime) {
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return;  // paused tweens die with their target too
  if ((slot.flags & (TweenFlag::Playing | TweenFlag::Complete)) != TweenFlag::Playing) return;

  TweenColdSlot& cold = ColdAt(index);
  if (cold.delayElapsed < cold.delay) {
    cold.delayElapsed += deltaTime;
    if (cold.delayElapsed < cold.delay) return;
    deltaTime = cold.delayElapsed - cold.delay;  // the rest of the frame plays the tween
    cold.delayElapsed = cold.delay;
  }
  slot.flags &= ~TweenFlag::Delaying;
  if (!slot.Has(TweenFlag::Started)) {
    if (!Begin(index, slot) || !ResolveTarget(index, slot, target)) return;
  }

  const bool finished = Advance(slot, cold.loops, deltaTime);
  if (!ApplyAndNotify(index, slot, target)) return;
  if (finished) Finish(index, slot);
}

bool TweenStore::Begin(std::uint32_t index, TweenSlot& slot) {
  slot.flags |= TweenFlag::Started;
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return false;
  const std::uint32_t version = slot.version;
  Guarded(m_Logger, "tween start", [&] { KindAt(index).capture(slot, target, *this); });  // may run a getter
  if (slot.version != version) return false;
  if (slot.Has(TweenFlag::HasOnStart)) return Fire(index, slot, &Callbacks::onStart, TweenFlag::HasOnStart);
  return true;
}

bool TweenStore::ApplyAndNotify(std::uint32_t index, TweenSlot& slot, Object* target) {
  const std::uint32_t version = slot.version;
  // May run a setter.
  Guarded(m_Logger, "tween update", [&] { KindAt(index).apply(slot, target, Progress(slot), *this); });
  if (slot.version != version) return false;
  if (slot.Has(TweenFlag::HasOnUpdate)) return Fire(index, slot, &Callbacks::onUpdate, TweenFlag::HasOnUpdate);
  return true;
}

void TweenStore::Finish(std::uint32_t index, TweenSlot& slot) {
  slot.flags = (slot.flags | TweenFlag::Complete) & ~TweenFlag::Playing;
  ++slot.version;
  const std::uint32_t version = slot.version;
  const TweenKind& kind = KindAt(index);
  if (kind.complete != nullptr) {
    Guarded(m_Logger, "tween completion", [&] { kind.complete(slot, *this); });
    if (slot.version != version) return;
  }
  // A callback that restarts or moves its tween keeps it alive.
  if (slot.Has(TweenFlag::HasOnComplete) && !Fire(index, slot, &Callbacks::onComplete, TweenFlag::HasOnComplete)) return;
  if (slot.Has(TweenFlag::AutoKill)) KillSlot(index, slot);
}

void TweenStore::KillSlot(std::uint32_t index, TweenSlot& slot) {
  if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending)) != TweenFlag::Alive) return;
  slot.flags = (slot.flags | TweenFlag::KillPending) & ~TweenFlag::Playing;
  ++slot.version;
  --m_ActiveCount;
  m_KillList.push_back(index);  // freed when the outermost pass ends
  const TweenKind& kind = KindAt(index);
  if (kind.killed != nullptr) Guarded(m_Logger, "tween kill", [&] { kind.killed(slot, *this); });
  if (slot.Has(TweenFlag::HasOnKill)) Fire(index, slot, &Callbacks::onKill, TweenFlag::HasOnKill);
}

void TweenStore::CompleteSlot(std::uint32_t index, TweenSlot& slot) {
  if (slot.Has(TweenFlag::Complete)) return;
  ++slot.version;
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return;
  TweenColdSlot& cold = ColdAt(index);
  if (!slot.Has(TweenFlag::Started)) {
    cold.delayElapsed = cold.delay;
    if (!Begin(index, slot) || !ResolveTarget(index, slot, target)) return;
  }
  // Finite loops end at the end of the last loop; infinite ones at the end of the
  // loop they are in.
  if (cold.loops >= 0) slot.completedLoops = LastLoop(cold.loops);
  slot.position = slot.duration;
  if (!ApplyAndNotify(index, slot, target)) return;
  Finish(index, slot);
}

void TweenStore::GotoSlot(std::uint32_t index, TweenSlot& slot, float time, bool andPlay) {
  ++slot.version;
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return;
  TweenColdSlot& cold = ColdAt(index);
  if (!slot.Has(TweenFlag::Started)) {
    cold.delayElapsed = cold.delay;
    if (!Begin(index, slot) || !ResolveTarget(index, slot, target)) return;
  }
  const int loops = cold.loops;
  const bool wasComplete = slot.Has(TweenFlag::Complete);
  time = std::max(0.0f, time);
  bool atEnd;
  if (slot.duration <= 0.0f) {
    atEnd = loops >= 0;
    slot.completedLoops = atEnd ? LastLoop(loops) : 0;
    slot.position = 0;
  } else {
    const float loop = std::floor(time / slot.duration);
    atEnd = loops >= 0 && loop >= static_cast<float>(loops);
    if (atEnd) {
      slot.completedLoops = LastLoop(loops);
      slot.position = slot.duration;
    } else {
      slot.completedLoops = static_cast<int>(loop);
      slot.position = std::clamp(time - loop * slot.duration, 0.0f, slot.duration);
    }
  }
  slot.flags &= ~(TweenFlag::Complete | TweenFlag::Playing);
  if (andPlay) slot.flags |= TweenFlag::Playing;
  if (!ApplyAndNotify(index, slot, target)) return;
  if (atEnd) {
    if (wasComplete) {
      slot.flags = (slot.flags | TweenFlag::Complete) & ~TweenFlag::Playing;  // already fired OnComplete
    } else {
      Finish(index, slot);
    }
  }
}

void TweenStore::RestartSlot(std::uint32_t index, TweenSlot& slot, bool includeDelay) {
  ++slot.version;
  Object* target = nullptr;
  if (!ResolveTarget(index, slot, target)) return;
  slot.flags = (slot.flags | TweenFlag::Playing) & ~TweenFlag::Complete;
  slot.completedLoops = 0;
  slot.position = 0;
  TweenColdSlot& cold = ColdAt(index);
  cold.delayElapsed = includeDelay ? 0.0f : cold.delay;
  if (cold.delayElapsed < cold.delay) slot.flags |= TweenFlag::Delaying;
  // Rewind to the start value now; a tween that never started has nothing to rewind.
  if (!slot.Has(TweenFlag::Started)) return;
  const TweenKind& kind = KindAt(index);
  if (kind.rewind != nullptr) {
    Guarded(m_Logger, "tween update", [&] { kind.rewind(slot, target, *this); });
  } else {
    Guarded(m_Logger, "tween update", [&] { kind.apply(slot, target, Progress(slot), *this); });
  }
}

void TweenStore::SetCallback(std::uint32_t index, TweenSlot& slot, CallbackMember which, std::uint32_t flag,
                             TweenCallback callback) {
  if (callback) {
    slot.flags |= flag;
  } else {
    slot.flags &= ~flag;
  }
  CallbacksAt(index).*which = std::move(callback);
}

}  // namespace Engine
