// The sequence kind: its timeline of children and callbacks (side data), the
// play head that moves them, and the building calls. The rules are in
// TweenSequence.h.
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/tween/TweenGuard.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

// One tween or callback on the timeline.
struct SequenceEntry {
  Tween tween;              // the child; empty for a callback
  TweenCallback callback;
  bool isCallback = false;
  float start = 0;          // timeline time where the child's delay begins, or where the callback fires
  float delay = 0;          // the child's own delay
  float length = 0;         // the child's duration times its loops (delay excluded)
  float applied = -1;       // the child's own time last driven; below 0: not since it was rewound
};

struct SequenceData {
  std::vector<SequenceEntry> entries;  // by start time, in the order added at equal times
  float end = 0;                       // the timeline's length: where Append puts the next child
  float lastStart = 0;                 // where Join puts the next child
  float head = -1;                     // timeline time last reached; below 0: before the start
  int loop = 0;                        // loop the head was last in
  // When a callback stopped a pass (it paused or moved the sequence), the head
  // sits on that callback's time, and the callbacks at that same time are told
  // apart by their index: going forward the head passed those up to tieIndex,
  // going back those from it on, and has yet to pass the others.
  int tieIndex = -1;
  bool tieForward = true;

  // Keeps the entries' buffer for the next sequence that takes this item.
  void Reset() {
    entries.clear();
    end = 0;
    lastStart = 0;
    head = -1;
    loop = 0;
    tieIndex = -1;
    tieForward = true;
  }
};

constexpr float k_BeforeStart = -1.0f;

// Fires a timeline callback from a local, so a callback that moves the sequence
// back over itself finds nothing to run again.
void FireEntry(SequenceEntry& entry, TweenStore& store) {
  TweenCallback callback;
  callback.swap(entry.callback);
  if (callback) TweenGuard::Guarded(store.logger(), "sequence callback", callback);
  if (!entry.callback) entry.callback.swap(callback);
}

// Moves the head from where it is to `time`, in timeline order (reverse order
// going back), driving every child whose own time changes and firing the
// callbacks crossed: going forward those at from < at <= time, going back those
// at time <= at < from. False when a callback changed the sequence (killed,
// paused, moved it): the caller stops at once; what ran has been recorded, so the
// next pass neither repeats nor skips anything.
bool MoveHead(TweenSlot& slot, SequenceData& data, float time, TweenStore& store) {
  const std::uint32_t version = slot.version;
  const float end = slot.duration;
  const float from = data.head;
  const int tie = data.tieIndex;
  const bool tieForward = data.tieForward;
  std::vector<SequenceEntry>& entries = data.entries;
  const int count = static_cast<int>(entries.size());
  auto fire = [&](SequenceEntry& entry, int index, float at, bool forward) {
    data.head = at;
    data.tieIndex = index;
    data.tieForward = forward;
    FireEntry(entry, store);
    return slot.version == version;
  };

  if (time >= from) {
    for (int i = 0; i < count; ++i) {
      SequenceEntry& entry = entries[static_cast<std::size_t>(i)];
      if (entry.isCallback) {
        const float at = std::min(entry.start, end);
        const bool crossed = from < at || (at == from && tie >= 0 && (tieForward ? i > tie : i >= tie));
        if (crossed && at <= time && !fire(entry, i, at, true)) return false;
        continue;
      }
      const float local = time - entry.start - entry.delay;
      if (local < 0) continue;  // not reached yet
      const float own = std::min(local, entry.length);
      if (own == entry.applied) continue;
      entry.applied = own;  // before driving: a callback may re-enter the sequence
      store.DriveNested(entry.tween, own);
      if (slot.version != version) return false;
    }
  } else {
    for (int i = count - 1; i >= 0; --i) {
      SequenceEntry& entry = entries[static_cast<std::size_t>(i)];
      if (entry.isCallback) {
        const float at = std::min(entry.start, end);
        const bool crossed = at < from || (at == from && tie >= 0 && (tieForward ? i <= tie : i < tie));
        if (crossed && time <= at && !fire(entry, i, at, false)) return false;
        continue;
      }
      if (entry.applied < 0) continue;  // not reached since the last rewind
      const float local = time - entry.start - entry.delay;
      if (local < 0) {
        entry.applied = k_BeforeStart;
        store.RewindNested(entry.tween);
      } else {
        const float own = std::min(local, entry.length);
        if (own == entry.applied) continue;
        entry.applied = own;
        store.DriveNested(entry.tween, own);
      }
      if (slot.version != version) return false;
    }
  }
  data.head = time;
  data.tieIndex = -1;
  return true;
}

// Puts every child reached back on its start value, last first, without
// callbacks, and the head before the start.
bool Rewind(TweenSlot& slot, SequenceData& data, TweenStore& store) {
  const std::uint32_t version = slot.version;
  for (auto it = data.entries.rbegin(); it != data.entries.rend(); ++it) {
    if (it->isCallback || it->applied < 0) continue;
    it->applied = k_BeforeStart;
    store.RewindNested(it->tween);
    if (slot.version != version) return false;  // a child's target was gone and its OnKill moved us
  }
  data.head = k_BeforeStart;
  data.tieIndex = -1;
  data.loop = 0;
  return true;
}

bool Backward(const TweenSlot& slot, int loop) { return slot.loopType == LoopType::Yoyo && (loop & 1) != 0; }

// Takes the head from the loop it was in to `loop`: finishes the old loop in its
// direction, then gets to the end the new loop starts from.
bool ChangeLoop(TweenSlot& slot, SequenceData& data, int loop, TweenStore& store) {
  if (loop < data.loop) {  // moved back in time (Goto): start over from the beginning
    if (!Rewind(slot, data, store)) return false;
  } else {
    const bool wasBackward = Backward(slot, data.loop);
    if (!MoveHead(slot, data, wasBackward ? 0.0f : slot.duration, store)) return false;
    if (Backward(slot, loop) == wasBackward) {
      // Same direction again (a restart loop, or yoyo loops skipped by a long frame).
      const bool ok = wasBackward ? MoveHead(slot, data, slot.duration, store) : Rewind(slot, data, store);
      if (!ok) return false;
    }
  }
  data.loop = loop;
  return true;
}

// The timeline time at the sequence's progress. With the Linear ease it is read
// from the clock itself, so a callback or child at a time the frames land on
// exactly is reached in that frame, not one frame late by rounding.
float TimelineTime(const TweenSlot& slot, float progress) {
  if (slot.ease == Ease::Linear) {
    const float position = std::clamp(slot.position, 0.0f, slot.duration);
    return Backward(slot, slot.completedLoops) ? slot.duration - position : position;
  }
  if (slot.loopType == LoopType::Incremental) progress -= static_cast<float>(slot.completedLoops);
  return std::clamp(progress, 0.0f, 1.0f) * slot.duration;
}

void ApplySequence(TweenSlot& slot, Object*, float progress, TweenStore& store) {
  SequenceData& data = slot.Side<SequenceData>();
  const float time = TimelineTime(slot, progress);
  if (slot.duration <= 0.0f) {  // nothing to loop over: everything happens once, at 0
    data.loop = slot.completedLoops;
    MoveHead(slot, data, 0.0f, store);
    return;
  }
  if (slot.completedLoops != data.loop && !ChangeLoop(slot, data, slot.completedLoops, store)) return;
  MoveHead(slot, data, time, store);
}

void RewindSequence(TweenSlot& slot, Object*, TweenStore& store) { Rewind(slot, slot.Side<SequenceData>(), store); }

void KillChildren(TweenSlot& slot, TweenStore& store) {
  for (const SequenceEntry& entry : slot.Side<SequenceData>().entries)
    if (!entry.isCallback) store.KillNested(entry.tween);
}

const TweenKind k_Sequence{
    [](TweenSlot&, Object*, TweenStore&) {},  // children read their start values when the head reaches them
    ApplySequence,
    nullptr,
    TweenStore::ReleaseSide<SequenceData>,
    false,
    KillChildren,
    RewindSequence};

void InsertEntry(SequenceData& data, SequenceEntry entry) {
  const auto at = std::upper_bound(data.entries.begin(), data.entries.end(), entry.start,
                                   [](float start, const SequenceEntry& e) { return start < e.start; });
  data.entries.insert(at, std::move(entry));
}

}  // namespace

TweenSlot* Sequence::Building() const {
  TweenSlot* slot = OwnSlot();  // a nested sequence is locked too
  if (slot == nullptr || m_Store->KindOf(*this) != &k_Sequence || slot->Has(TweenFlag::Started)) return nullptr;
  return slot;
}

void Sequence::Add(Tween tween, float start) {
  TweenSlot* slot = Building();
  if (slot == nullptr) return;
  TweenSlot* child = m_Store->SlotOf(tween);
  if (child == nullptr || tween == *this || child->Has(TweenFlag::Nested) || child->Has(TweenFlag::Started)) {
    m_Store->logger().LogWarning(
        "tween sequence: only a live tween that has not started and is in no sequence can be added");
    return;
  }
  child->flags |= TweenFlag::Nested;
  TweenColdSlot& childCold = *m_Store->ColdOf(tween);
  if (childCold.loops < 0) childCold.loops = 1;
  SequenceData& data = slot->Side<SequenceData>();
  SequenceEntry entry;
  entry.tween = tween;
  entry.start = std::max(0.0f, start);
  entry.delay = childCold.delay;
  entry.length = child->duration * static_cast<float>(std::max(childCold.loops, 1));
  data.lastStart = entry.start;
  data.end = std::max(data.end, entry.start + entry.delay + entry.length);
  slot->duration = data.end;
  InsertEntry(data, std::move(entry));
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenSlot* slot = Building()) Add(tween, slot->Side<SequenceData>().end);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenSlot* slot = Building()) Add(tween, slot->Side<SequenceData>().lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  Add(tween, atTime);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSlot* slot = Building()) {
    SequenceData& data = slot->Side<SequenceData>();
    data.end += std::max(0.0f, seconds);
    slot->duration = data.end;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenSlot* slot = Building()) {
    seconds = std::max(0.0f, seconds);
    SequenceData& data = slot->Side<SequenceData>();
    for (SequenceEntry& entry : data.entries) entry.start += seconds;
    data.end += seconds;
    data.lastStart += seconds;
    slot->duration = data.end;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (TweenSlot* slot = Building()) InsertCallback(slot->Side<SequenceData>().end, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
  if (TweenSlot* slot = Building(); slot != nullptr && callback) {
    SequenceEntry entry;
    entry.callback = std::move(callback);
    entry.isCallback = true;
    entry.start = std::max(0.0f, atTime);
    InsertEntry(slot->Side<SequenceData>(), std::move(entry));
  }
  return *this;
}

Sequence Tweens::CreateSequence() {
  TweenStore& store = TweenStore::Current();
  Sequence sequence(store.Spawn(k_Sequence, nullptr, 0.0f));
  store.AttachSide<SequenceData>(sequence);
  sequence.SetEase(Ease::Linear);
  return sequence;
}

}  // namespace Engine
