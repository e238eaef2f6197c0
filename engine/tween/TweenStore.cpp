// The slab, the passes and the store-wide operations. The life of a single tween
// (stepping, completing, moving in time) is in TweenStep.cpp.
#include "engine/tween/TweenStore.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenValues.h"

namespace Engine {
namespace {

// A store chosen with SetCurrent; null leaves the choice to the current runtime.
TweenStore* g_Chosen = nullptr;

}  // namespace

TweenStore::TweenStore(std::size_t capacity) : TweenStore(m_OwnLogger, capacity) {}

TweenStore::TweenStore(Logger& logger, std::size_t capacity) : m_Logger(logger) {
  Reserve(capacity == 0 ? 1 : capacity);
}

TweenStore::~TweenStore() {
  if (g_Chosen == this) g_Chosen = nullptr;
  // Free everything without callbacks; side data goes back to its pools before
  // the pools themselves go.
  ++m_Depth;
  for (std::uint32_t i = 0; i < m_Used; ++i)
    if (SlotAt(i).Has(TweenFlag::Alive)) Release(i);
  --m_Depth;
  for (std::uint32_t i = 0; i < m_Used; ++i) DestroySlot(i);
}

TweenStore& TweenStore::Current() {
  if (g_Chosen == nullptr && !Runtime::HasCurrent())
    throw std::logic_error("TweenStore::Current: no engine runtime is running and no store was set with SetCurrent");
  TweenStore& store = g_Chosen != nullptr ? *g_Chosen : Runtime::Current().tweens();
  RequireThread(store.m_OwnerThread, "a tween factory (TweenStore::Current)");
  return store;
}

void TweenStore::SetCurrent(TweenStore* store) { g_Chosen = store; }

TweenStore::Pass::Pass(TweenStore& store) : m_Store(store), m_Serial(++store.m_Serial) { ++store.m_Depth; }

TweenStore::Pass::~Pass() {
  if (--m_Store.m_Depth == 0) m_Store.Sweep();
}

void TweenStore::Reserve(std::size_t wanted) {
  while (capacity() < wanted) AddChunk();
}

void TweenStore::AddChunk() {
  m_Chunks.push_back(std::make_unique<Chunk>());  // writes nothing: see Chunk
  m_KillList.reserve(capacity());
}

void TweenStore::ConstructSlot(std::uint32_t index) {
  Chunk& chunk = *m_Chunks[index >> k_ChunkShift];
  const std::uint32_t j = index & k_ChunkMask;
  ::new (static_cast<void*>(&chunk.slots[j])) TweenSlot{};
  ::new (static_cast<void*>(&chunk.warm[j])) TweenWarmSlot{};
  ::new (static_cast<void*>(&chunk.cold[j])) TweenColdSlot{};
  ::new (static_cast<void*>(&chunk.callbacks[j])) Callbacks{};
}

void TweenStore::DestroySlot(std::uint32_t index) {
  std::destroy_at(&CallbacksAt(index));
  std::destroy_at(&ColdAt(index));
  std::destroy_at(&WarmAt(index));
  std::destroy_at(&SlotAt(index));
}

std::uint32_t TweenStore::AcquireSlot() {
  if (m_FreeHead != k_NoSide) {
    const std::uint32_t index = m_FreeHead;
    m_FreeHead = ColdAt(index).side;
    ColdAt(index).side = k_NoSide;
    return index;
  }
  if (m_Used == capacity()) AddChunk();
  ConstructSlot(m_Used);
  return m_Used++;
}

void TweenStore::Release(std::uint32_t index) {
  TweenSlot& slot = SlotAt(index);
  Callbacks& callbacks = CallbacksAt(index);
  callbacks.onStart = nullptr;
  callbacks.onUpdate = nullptr;
  callbacks.onComplete = nullptr;
  callbacks.onKill = nullptr;
  TweenWarmSlot& warm = WarmAt(index);
  TweenColdSlot& cold = ColdAt(index);
  if (warm.kind != nullptr && warm.kind->release != nullptr && cold.side != k_NoSide) warm.kind->release(cold.side, *this);
  const std::uint32_t generation = cold.generation + 1;
  slot = TweenSlot{};
  warm = TweenWarmSlot{};
  cold = TweenColdSlot{};
  cold.generation = generation;
  cold.side = m_FreeHead;
  m_FreeHead = index;
}

void TweenStore::Sweep() {
  // Freeing runs destructors of captured state, which may call back into the
  // store; the depth keeps their kills queued, and the loop frees them too.
  ++m_Depth;
  while (!m_KillList.empty()) {
    const std::uint32_t index = m_KillList.back();
    m_KillList.pop_back();
    Release(index);
  }
  --m_Depth;
}

Tween TweenStore::Spawn(const TweenKind& kind, Object* target, float duration) {
  RequireThread(m_OwnerThread, "TweenStore::Spawn");
  const std::uint32_t index = AcquireSlot();
  TweenSlot& slot = SlotAt(index);
  slot.flags = TweenFlag::Alive | TweenFlag::Playing | TweenFlag::AutoKill;
  // A tween made inside a store operation may be newer than a pass still walking.
  if (m_Depth > 0) slot.flags |= TweenFlag::BornInPass;
  if (kind.write != TweenWrite::ByApply) slot.flags |= TweenFlag::InPlace;
  slot.write = kind.write;
  slot.duration = std::max(0.0f, duration);
  TweenColdSlot& cold = ColdAt(index);
  cold.birth = m_Serial;
  TweenWarmSlot& warm = WarmAt(index);
  warm.kind = &kind;
  if (target != nullptr) {
    warm.target = target;
    slot.flags |= TweenFlag::HasTarget;
  }
  ++m_ActiveCount;
  return Tween(this, index, cold.generation);
}

const TweenSlot* TweenStore::Live(const Tween& tween) const {
  RequireThread(m_OwnerThread, "a tween handle");
  if (tween.m_Store != this || tween.m_Index >= m_Used) return nullptr;
  const TweenSlot& slot = SlotAt(tween.m_Index);
  if (ColdAt(tween.m_Index).generation != tween.m_Generation) return nullptr;
  if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending)) != TweenFlag::Alive) return nullptr;
  return &slot;
}

TweenSlot* TweenStore::SlotOf(const Tween& tween) { return const_cast<TweenSlot*>(Live(tween)); }

// Most tweens in a frame are simply moving on inside a loop: started, playing,
// past their delay, with no OnUpdate to fire and this frame not reaching the end
// of the loop. For those the pass only moves the clock and applies the value:
// exactly what Step does for them, without its checks for starting, looping and
// finishing. Anything else is left to Step (returns false, the slot untouched).
// Inlined into the pass: a call per tween costs as much as the work here.
// The commonest case of all, tried first: a tween of the kinds that write a
// value in place (a float or a Vector3 at slot.sideData), with no target,
// moving on inside a loop (the caller checked the flags: see Update). It reads
// and writes only the hot slot and the value. False leaves it to the steps
// below, the slot untouched.
[[gnu::always_inline]] inline bool TweenStore::StepPlain(TweenSlot& slot, float deltaTime) {
  const float position = slot.position + deltaTime;
  if (!(slot.duration > 0.0f && position < slot.duration)) return false;
  const TweenWrite write = slot.write;
  slot.position = position;
  const float progress = TweenProgress::At(slot);
  if (write == TweenWrite::Float) {
    *static_cast<float*>(slot.sideData) = TweenValues::LerpFloat(slot, progress);
  } else {
    *static_cast<Vector3*>(slot.sideData) = TweenValues::LerpVector3(slot, progress);
  }
  return true;
}

// Reads only the hot slot, unless the tween has a target or its kind's apply
// writes the value.
[[gnu::always_inline]] inline bool TweenStore::StepInLoop(std::uint32_t index, TweenSlot& slot, float deltaTime) {
  constexpr std::uint32_t k_Watched = TweenFlag::Playing | TweenFlag::Started | TweenFlag::Complete |
                                      TweenFlag::HasOnUpdate | TweenFlag::Delaying;
  if ((slot.flags & k_Watched) != (TweenFlag::Playing | TweenFlag::Started)) return false;
  const float position = slot.position + deltaTime;
  if (!(slot.duration > 0.0f && position < slot.duration)) return false;
  Object* target = nullptr;
  if (slot.Has(TweenFlag::HasTarget)) {
    target = WarmAt(index).target.get();
    if (target == nullptr) return false;  // Step kills it
  }
  slot.position = position;
  const float progress = TweenProgress::At(slot);
  switch (slot.write) {
    case TweenWrite::Float: *static_cast<float*>(slot.sideData) = TweenValues::LerpFloat(slot, progress); break;
    case TweenWrite::Vector3:
      *static_cast<Vector3*>(slot.sideData) = TweenValues::LerpVector3(slot, progress);
      break;
    case TweenWrite::ByApply:
      // A setter that changes its own tween is fine here: nothing more is done
      // with the slot this frame.
      try {
        KindAt(index).apply(slot, target, progress, *this);
      } catch (...) {
        ReportCallbackException(m_Logger, "tween update");
      }
      break;
  }
  return true;
}

// Everything the pass does with a tween that StepPlain did not take; out of line,
// so the pass's loop around StepPlain stays small.
[[gnu::noinline]] void TweenStore::StepOther(std::uint32_t index, TweenSlot& slot, float deltaTime, std::uint32_t pass) {
  if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending | TweenFlag::Nested)) != TweenFlag::Alive) return;
  if (slot.Has(TweenFlag::BornInPass)) {
    if (!BornBefore(ColdAt(index), pass)) return;
    // Older than this pass, and no other pass is walking: older than every pass
    // to come.
    if (m_Depth == 1) slot.flags &= ~TweenFlag::BornInPass;
  }
  if (!StepInLoop(index, slot, deltaTime)) Step(index, slot, deltaTime);
}

void TweenStore::Update(float deltaTime, float unscaledDeltaTime) {
  RequireThread(m_OwnerThread, "TweenStore::Update");
  Pass pass(*this);
  const std::uint32_t used = m_Used;  // slots added by callbacks are new tweens: skipped anyway
  for (std::uint32_t base = 0; base < used; base += k_ChunkSize) {
    Chunk& chunk = *m_Chunks[base >> k_ChunkShift];
    const std::uint32_t end = std::min(k_ChunkSize, used - base);
    for (std::uint32_t j = 0; j < end; ++j) {
      TweenSlot& slot = chunk.slots[j];
      const std::uint32_t flags = slot.flags;
      const float dt = (flags & TweenFlag::Unscaled) != 0 ? unscaledDeltaTime : deltaTime;
      // Alive, in no sequence, not new in this pass, playing past its start and
      // delay, written in place, with no target and no OnUpdate: StepPlain may
      // do all there is.
      constexpr std::uint32_t k_PlainMask = TweenFlag::Alive | TweenFlag::KillPending | TweenFlag::Nested |
                                            TweenFlag::BornInPass | TweenFlag::Playing | TweenFlag::Started |
                                            TweenFlag::Complete | TweenFlag::Delaying | TweenFlag::HasTarget |
                                            TweenFlag::HasOnUpdate | TweenFlag::InPlace;
      constexpr std::uint32_t k_Plain =
          TweenFlag::Alive | TweenFlag::Playing | TweenFlag::Started | TweenFlag::InPlace;
      if ((flags & k_PlainMask) == k_Plain && StepPlain(slot, dt)) continue;
      StepOther(base + j, slot, dt, pass.serial());
    }
  }
}

template <class Match>
int TweenStore::KillWhere(bool complete, Match match) {
  Pass pass(*this);
  int killed = 0;
  const std::uint32_t used = m_Used;
  for (std::uint32_t i = 0; i < used; ++i) {
    TweenSlot& slot = SlotAt(i);
    // A nested tween goes with its parent (see the parent kind's `killed`).
    if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending | TweenFlag::Nested)) != TweenFlag::Alive) continue;
    if (!BornBefore(ColdAt(i), pass.serial()) || !match(i, slot)) continue;
    ++killed;
    if (complete) CompleteSlot(i, slot);
    KillSlot(i, slot);  // no-op when completing already killed it
  }
  return killed;
}

int TweenStore::Kill(TweenId id, bool complete) {
  RequireThread(m_OwnerThread, "TweenStore::Kill");
  if (id.isNone()) return 0;
  return KillWhere(complete, [this, id](std::uint32_t i, const TweenSlot&) { return ColdAt(i).id == id; });
}

int TweenStore::KillTarget(const Object* target, bool complete) {
  RequireThread(m_OwnerThread, "TweenStore::KillTarget");
  if (target == nullptr) return 0;
  return KillWhere(complete, [this, target](std::uint32_t i, const TweenSlot& slot) {
    return slot.Has(TweenFlag::HasTarget) && WarmAt(i).target.get() == target;
  });
}

int TweenStore::KillAll(bool complete) {
  RequireThread(m_OwnerThread, "TweenStore::KillAll");
  return KillWhere(complete, [](std::uint32_t, const TweenSlot&) { return true; });
}

int TweenStore::KillAll(bool complete, std::span<const int> excludeIds) {
  RequireThread(m_OwnerThread, "TweenStore::KillAll");
  return KillWhere(complete, [this, excludeIds](std::uint32_t i, const TweenSlot&) {
    const TweenId& id = ColdAt(i).id;
    if (!id.isInteger()) return true;
    return std::find(excludeIds.begin(), excludeIds.end(), id.value()) == excludeIds.end();
  });
}

bool TweenStore::IsTweening(TweenId id) const {
  RequireThread(m_OwnerThread, "TweenStore::IsTweening");
  if (id.isNone()) return false;
  for (std::uint32_t i = 0; i < m_Used; ++i) {
    const TweenSlot& slot = SlotAt(i);
    if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending)) == TweenFlag::Alive && ColdAt(i).id == id)
      return true;
  }
  return false;
}

bool TweenStore::IsTweeningTarget(const Object* target) const {
  RequireThread(m_OwnerThread, "TweenStore::IsTweeningTarget");
  if (target == nullptr) return false;
  for (std::uint32_t i = 0; i < m_Used; ++i) {
    const TweenSlot& slot = SlotAt(i);
    if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending)) == TweenFlag::Alive &&
        slot.Has(TweenFlag::HasTarget) && WarmAt(i).target.get() == target)
      return true;
  }
  return false;
}

void TweenStore::Clear() {
  RequireThread(m_OwnerThread, "TweenStore::Clear");
  Pass pass(*this);
  for (std::uint32_t i = 0; i < m_Used; ++i) {
    TweenSlot& slot = SlotAt(i);
    if ((slot.flags & (TweenFlag::Alive | TweenFlag::KillPending)) != TweenFlag::Alive) continue;
    slot.flags = (slot.flags | TweenFlag::KillPending) & ~TweenFlag::Playing;
    ++slot.version;
    --m_ActiveCount;
    m_KillList.push_back(i);
  }
}

}  // namespace Engine
