// Tween handle: options set fields of the live slot; controls run inside a store
// Pass so the callbacks they fire may kill or create tweens safely.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenStore.h"

namespace Engine {

// Looked up afresh on each call instead of cached, since a callback may have killed the tween in
// between. An empty handle has no store to ask.
TweenSlot* Tween::Slot() const { return m_Store != nullptr ? m_Store->SlotOf(*this) : nullptr; }

TweenSlot* Tween::OwnSlot() const {
  TweenSlot* slot = Slot();
  // Sequence::Add sets Nested. Methods that go through Slot instead, such as SetEase and SetId,
  // keep working on a child.
  return slot != nullptr && !slot->Has(TweenFlag::Nested) ? slot : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  // Unset is replaced here, so the slot holds a real ease when progress is evaluated.
  if (TweenSlot* slot = Slot()) slot->ease = ease == Ease::Unset ? k_DefaultEase : ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* slot = OwnSlot(); slot != nullptr && !slot->Has(TweenFlag::Started)) {
    TweenColdSlot& cold = m_Store->ColdAt(m_Index);
    // Negative seconds become 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    cold.delay = std::max(0.0f, seconds);
    // Wait only if time is left: a new delay of 2 with 0.5 already elapsed leaves 1.5, while a
    // delay of 0 does not set the flag.
    if (cold.delayElapsed < cold.delay) slot->flags |= TweenFlag::Delaying;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSlot* slot = OwnSlot()) {
    // Negative counts collapse to -1, the forever value that Duration tests for: -3 becomes -1, 0
    // becomes 1.
    m_Store->ColdAt(m_Index).loops = loops < 0 ? -1 : std::max(loops, 1);
    slot->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(int id) { return SetId(TweenId(id)); }
Tween& Tween::SetId(const Object* owner) { return SetId(TweenId(owner)); }
Tween& Tween::SetId(TweenId id) {
  if (Slot() != nullptr) m_Store->ColdAt(m_Index).id = id;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenSlot* slot = OwnSlot()) {
    if (unscaledTime) {
      slot->flags |= TweenFlag::Unscaled;
    } else {
      slot->flags &= ~TweenFlag::Unscaled;
    }
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Refused after the start because by then the kind has already turned a relative `to` into an
  // absolute end.
  if (TweenSlot* slot = Slot(); slot != nullptr && !slot->Has(TweenFlag::Started)) {
    if (relative) {
      slot->flags |= TweenFlag::Relative;
    } else {
      slot->flags &= ~TweenFlag::Relative;
    }
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenSlot* slot = OwnSlot()) {
    if (autoKill) {
      slot->flags |= TweenFlag::AutoKill;
    } else {
      slot->flags &= ~TweenFlag::AutoKill;
    }
  }
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Kinds that own their target cast it to a fixed type when they apply, so swapping in another
  // object would break that cast.
  if (TweenSlot* slot = Slot(); slot != nullptr && !m_Store->KindAt(m_Index).ownsTarget) {
    m_Store->WarmAt(m_Index).target = const_cast<Object*>(target);
    // HasTarget has to change together with the pointer; it records that a target was set at all.
    if (target != nullptr) {
      slot->flags |= TweenFlag::HasTarget;
    } else {
      slot->flags &= ~TweenFlag::HasTarget;
    }
  }
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  // The member pointer and the flag must name the same event: DriveNested, for one, tests
  // HasOnComplete before it fires onComplete. The same goes for the three setters below.
  if (TweenSlot* slot = Slot())
    m_Store->SetCallback(m_Index, *slot, &TweenStore::Callbacks::onStart, TweenFlag::HasOnStart, std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
  if (TweenSlot* slot = Slot())
    m_Store->SetCallback(m_Index, *slot, &TweenStore::Callbacks::onUpdate, TweenFlag::HasOnUpdate, std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (TweenSlot* slot = Slot())
    m_Store->SetCallback(m_Index, *slot, &TweenStore::Callbacks::onComplete, TweenFlag::HasOnComplete,
                         std::move(callback));
  return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
  if (TweenSlot* slot = Slot())
    m_Store->SetCallback(m_Index, *slot, &TweenStore::Callbacks::onKill, TweenFlag::HasOnKill, std::move(callback));
  return *this;
}

Tween& Tween::Play() {
  // A complete tween is left alone; Restart or Goto moves it off its end.
  if (TweenSlot* slot = OwnSlot(); slot != nullptr && !slot->Has(TweenFlag::Complete)) {
    slot->flags |= TweenFlag::Playing;
    // Code in the middle of a step compares versions after running a callback and stops if they
    // differ, as a sequence's MoveHead does. Without the bump it would carry on with outdated
    // state.
    ++slot->version;
  }
  return *this;
}

Tween& Tween::Pause() {
  if (TweenSlot* slot = OwnSlot()) {
    slot->flags &= ~TweenFlag::Playing;
    ++slot->version;
  }
  return *this;
}

Tween& Tween::TogglePause() {
  if (TweenSlot* slot = OwnSlot()) {
    if (slot->Has(TweenFlag::Playing)) return Pause();
    return Play();
  }
  return *this;
}

Tween& Tween::Restart(bool includeDelay) {
  if (TweenSlot* slot = OwnSlot()) {
    // The pass lasts to the end of the block, so it is open for whatever RestartSlot fires.
    TweenStore::Pass pass(*m_Store);
    m_Store->RestartSlot(m_Index, *slot, includeDelay);
  }
  return *this;
}

Tween& Tween::Goto(float time, bool andPlay) {
  if (TweenSlot* slot = OwnSlot()) {
    TweenStore::Pass pass(*m_Store);
    m_Store->GotoSlot(m_Index, *slot, time, andPlay);
  }
  return *this;
}

void Tween::Complete() {
  if (TweenSlot* slot = OwnSlot()) {
    TweenStore::Pass pass(*m_Store);
    m_Store->CompleteSlot(m_Index, *slot);
  }
}

void Tween::Kill(bool complete) {
  if (TweenSlot* slot = OwnSlot()) {
    // One pass spans both steps, since `slot` is looked up once and used again after completion
    // has run callbacks.
    TweenStore::Pass pass(*m_Store);
    if (complete) m_Store->CompleteSlot(m_Index, *slot);
    m_Store->KillSlot(m_Index, *slot);
  }
}

bool Tween::IsActive() const { return Slot() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenSlot* slot = Slot();
  // One comparison checks that Playing is set and Complete is clear.
  return slot != nullptr && (slot->flags & (TweenFlag::Playing | TweenFlag::Complete)) == TweenFlag::Playing;
}

bool Tween::IsComplete() const {
  const TweenSlot* slot = Slot();
  return slot != nullptr && slot->Has(TweenFlag::Complete);
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenSlot* slot = Slot();
  if (slot == nullptr || !slot->Has(TweenFlag::Started)) return 0.0f;
  if (!includeLoops) return slot->position;
  // With 2 loops done at 1.5 seconds each and position 0.5, this gives 3.5. A finished child of 3
  // loops keeps a count of 2 and a full position, giving 4.5.
  return static_cast<float>(slot->completedLoops) * slot->duration + slot->position;
}

float Tween::Duration(bool includeLoops) const {
  const TweenSlot* slot = Slot();
  if (slot == nullptr) return 0.0f;
  if (!includeLoops) return slot->duration;
  const int loops = m_Store->ColdAt(m_Index).loops;
  // Tested before multiplying, as a count of -1 would yield a negative length.
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return slot->duration * static_cast<float>(loops);
}

int Tween::CompletedLoops() const {
  const TweenSlot* slot = Slot();
  // A finished nested child reports one less than its loop count, because DriveNested leaves it at
  // the end of its last loop.
  return slot != nullptr ? slot->completedLoops : 0;
}

TweenId Tween::id() const {
  // A dead handle answers with the None identifier, the same as a live tween that was given no id.
  return Slot() != nullptr ? m_Store->ColdAt(m_Index).id : TweenId();
}

}  // namespace Engine
