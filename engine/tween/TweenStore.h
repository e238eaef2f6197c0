#pragma once
// Owns every tween and advances them once per frame.
//
// Tweens live in a slab of fixed-size chunks of slots (a chunk never moves, so a
// slot stays put while callbacks create tweens), reused through a free list;
// a slot's generation moves on when it is freed, which is what makes old handles
// test dead. After warm-up, creating tweens into freed slots and updating does not
// allocate (a callback whose captures do not fit std::function's small buffer
// allocates once, when it is set).
//
// Callbacks may do anything, to any tween, their own included:
//   - A killed tween fires OnKill at once and is marked; its slot (and so its
//     callbacks and side data) is freed only when the outermost store operation
//     returns (the end of Update, of a Kill call, ...). Nothing is freed while a
//     callback runs.
//   - Every operation that walks the store (Update, Kill, KillTarget, KillAll)
//     skips tweens created while it runs: a tween created in a callback during
//     Update first advances on the next Update, and one created in an OnComplete
//     fired by KillAll(true) survives that KillAll.
//   - After each callback the pass checks whether the callback changed the tween
//     (killed, restarted, moved, paused it) and then stops working on that tween.
//
// Frame semantics:
//   - The delay runs first; the start value is read from the target when it runs
//     out, in the same update, and OnStart fires (once in the tween's life).
//   - Each update applies the value and fires OnUpdate; at the end of the last
//     loop the end value is applied, then OnComplete fires, then the tween is
//     killed (OnKill) unless auto-kill is off. A frame longer than a loop jumps
//     ahead over whole loops (no loop is replayed frame by frame).
//   - Zero duration: the tween completes on its first update after its delay,
//     firing OnStart, OnUpdate and OnComplete once each. With infinite loops it
//     sits on its end value and never completes.
//   - A tween whose target was destroyed is killed on its next update (playing or
//     paused), without touching the target and without OnComplete; OnKill fires.
//   - Unscaled tweens advance with unscaledDeltaTime.
//
// Threads and reports: a store belongs to the thread that made it (a runtime's
// store to its main thread); debug and sanitizer builds report a factory, an
// operation or a handle call from another thread (MainThreadCheck.h). Exceptions
// from user code and warnings go to the store's logger: the runtime's for the
// runtime's store, else one the store owns (logger()).
//
// Tweens inside a sequence (nested) are the sequence's: the pass and the
// store-wide kills (Kill, KillTarget, KillAll) skip them, so KillAll's exclusion
// list treats a sequence by its own identifier and its children live and die
// with it. The queries (IsTweening, IsTweeningTarget, ActiveCount) still count
// them: they are alive and moving their targets.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSidePool.h"
#include "engine/tween/TweenSlot.h"

namespace Engine {

class TweenStore {
 public:
  static constexpr std::size_t k_DefaultCapacity = 1024;

  // A store that reports to a logger of its own (a store outside any runtime).
  explicit TweenStore(std::size_t capacity = k_DefaultCapacity);
  // A store that reports to `logger`, which must outlive it (the runtime's store).
  explicit TweenStore(Logger& logger, std::size_t capacity = k_DefaultCapacity);
  ~TweenStore();
  TweenStore(const TweenStore&) = delete;
  TweenStore& operator=(const TweenStore&) = delete;

  // The store the factories use: the one set with SetCurrent, else the current
  // runtime's (Runtime::tweens()). Throws std::logic_error when there is neither:
  // no process-wide store stands in.
  static TweenStore& Current();
  // Points the factories at a store no runtime owns (tests, benchmarks) until
  // reset with nullptr; while set it wins over the runtime's store. A store
  // resets it when it is destroyed while set.
  static void SetCurrent(TweenStore* store);

  // Where the store reports exceptions from user code and warnings.
  Logger& logger() { return m_Logger; }

  // Advances every running tween once.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Kill operations return how many tweens they killed. With complete, each tween
  // is completed first (OnComplete fires), then killed.
  int Kill(TweenId id, bool complete = false);
  int KillTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  // Kills every tween except those whose integer identifier is listed; tweens
  // without an identifier, or with an owner identifier, are killed.
  int KillAll(bool complete, std::span<const int> excludeIds);
  int KillAll(bool complete, std::initializer_list<int> excludeIds) {
    return KillAll(complete, std::span<const int>(excludeIds.begin(), excludeIds.size()));
  }
  bool IsTweening(TweenId id) const;
  bool IsTweeningTarget(const Object* target) const;
  // Tweens alive (not killed), playing or not.
  int ActiveCount() const { return m_ActiveCount; }
  // Frees every tween without firing any callback.
  void Clear();

  // Grows the slab to hold at least `capacity` tweens without allocating later.
  void Reserve(std::size_t capacity);
  std::size_t capacity() const { return m_Chunks.size() * k_ChunkSize; }

  // For kind authors (see TweenSlot.h). Spawn makes a playing tween with the
  // default options; the kind's factory then fills the slot.
  Tween Spawn(const TweenKind& kind, Object* target, float duration);
  // The slot of a live tween of this store, or nullptr.
  TweenSlot* SlotOf(const Tween& tween);
  // The cold data of a live tween of this store, or nullptr.
  TweenColdSlot* ColdOf(const Tween& tween) { return SlotOf(tween) != nullptr ? &ColdAt(tween.m_Index) : nullptr; }
  // The kind of a live tween of this store, or nullptr.
  const TweenKind* KindOf(const Tween& tween) { return SlotOf(tween) != nullptr ? &KindAt(tween.m_Index) : nullptr; }
  // Gives a live tween an item of T's side pool and returns it.
  template <class T>
  T& AttachSide(const Tween& tween) {
    TweenSidePool<T>& pool = SidePool<T>();
    TweenColdSlot& cold = ColdAt(tween.m_Index);
    cold.side = pool.Acquire();
    T& item = pool[cold.side];
    SlotAt(tween.m_Index).sideData = &item;
    return item;
  }
  // A kind's `release` for side data of type T.
  template <class T>
  static void ReleaseSide(std::uint32_t side, TweenStore& store) {
    store.SidePool<T>().Release(side);
  }
  // For kinds that drive other tweens (sequences), from their apply, rewind or
  // killed step (so inside a pass). A nested child (TweenFlag::Nested) is moved
  // only by its parent; none of these touches a child whose target is gone: that
  // child is killed instead, and later calls skip its dead handle.
  //
  // Moves a nested tween to `time` seconds into it (its delay excluded, loops
  // included, clamped to its length): reads its start value first if it has not
  // started (OnStart), applies the value there (OnUpdate), and on reaching the end
  // completes it (the kind's complete step, then OnComplete) unless it already
  // is complete. It is never auto-killed: its parent owns it.
  void DriveNested(const Tween& child, float time);
  // Puts a nested tween back on its start value, playing and not complete,
  // without firing callbacks; one that never started is left alone.
  void RewindNested(const Tween& child);
  // Kills a nested tween (its parent is being killed); OnKill fires.
  void KillNested(const Tween& child);

  template <class T>
  TweenSidePool<T>& SidePool() {
    const std::size_t index = TweenSidePoolBase::TypeIndex<T>();
    if (index >= m_SidePools.size()) m_SidePools.resize(index + 1);
    if (!m_SidePools[index]) m_SidePools[index] = std::make_unique<TweenSidePool<T>>();
    return static_cast<TweenSidePool<T>&>(*m_SidePools[index]);
  }

 private:
  friend class Tween;

  static constexpr std::uint32_t k_ChunkShift = 10;
  static constexpr std::uint32_t k_ChunkSize = 1u << k_ChunkShift;
  static constexpr std::uint32_t k_ChunkMask = k_ChunkSize - 1;

  struct Callbacks {
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    TweenCallback onKill;
  };
  // A chunk's slots are constructed when the store first hands them out
  // (AcquireSlot), not when the chunk is made: a chunk is memory reserved, and
  // a page of it is touched only once a tween lives there, so the runtime's
  // store, made at start-up with room for a thousand tweens, costs the few it
  // holds. The unions leave the arrays unconstructed; the store constructs and
  // destroys each slot below m_Used.
  struct Chunk {
    Chunk() {}   // NOLINT: on purpose, constructs no slot
    ~Chunk() {}  // NOLINT: the store destroys the slots it constructed
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    union {
      TweenSlot slots[k_ChunkSize];
    };
    union {
      TweenWarmSlot warm[k_ChunkSize];
    };
    union {
      TweenColdSlot cold[k_ChunkSize];
    };
    union {
      Callbacks callbacks[k_ChunkSize];
    };
  };
  using CallbackMember = TweenCallback Callbacks::*;

  // Brackets every operation that may run callbacks: bumps the pass counter (for
  // the skip-new-tweens rule) and frees killed slots when the outermost one ends.
  class Pass {
   public:
    explicit Pass(TweenStore& store);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    std::uint32_t serial() const { return m_Serial; }

   private:
    TweenStore& m_Store;
    std::uint32_t m_Serial;
  };

  TweenSlot& SlotAt(std::uint32_t index) { return m_Chunks[index >> k_ChunkShift]->slots[index & k_ChunkMask]; }
  const TweenSlot& SlotAt(std::uint32_t index) const {
    return m_Chunks[index >> k_ChunkShift]->slots[index & k_ChunkMask];
  }
  TweenColdSlot& ColdAt(std::uint32_t index) { return m_Chunks[index >> k_ChunkShift]->cold[index & k_ChunkMask]; }
  const TweenColdSlot& ColdAt(std::uint32_t index) const {
    return m_Chunks[index >> k_ChunkShift]->cold[index & k_ChunkMask];
  }
  Callbacks& CallbacksAt(std::uint32_t index) { return m_Chunks[index >> k_ChunkShift]->callbacks[index & k_ChunkMask]; }
  TweenWarmSlot& WarmAt(std::uint32_t index) { return m_Chunks[index >> k_ChunkShift]->warm[index & k_ChunkMask]; }
  const TweenWarmSlot& WarmAt(std::uint32_t index) const {
    return m_Chunks[index >> k_ChunkShift]->warm[index & k_ChunkMask];
  }
  const TweenKind& KindAt(std::uint32_t index) const { return *WarmAt(index).kind; }
  const TweenSlot* Live(const Tween& tween) const;
  static bool BornBefore(const TweenColdSlot& cold, std::uint32_t pass) {
    return static_cast<std::int32_t>(cold.birth - pass) < 0;
  }

  std::uint32_t AcquireSlot();
  void AddChunk();
  // Constructs, and destroys, the values of a slot index below m_Used.
  void ConstructSlot(std::uint32_t index);
  void DestroySlot(std::uint32_t index);
  void Release(std::uint32_t index);
  void Sweep();

  // The steps of a tween's life; each returns false when a callback changed the
  // tween, so the caller stops working on it.
  void Step(std::uint32_t index, TweenSlot& slot, float deltaTime);
  static bool StepPlain(TweenSlot& slot, float deltaTime);
  void StepOther(std::uint32_t index, TweenSlot& slot, float deltaTime, std::uint32_t pass);
  bool StepInLoop(std::uint32_t index, TweenSlot& slot, float deltaTime);
  bool Begin(std::uint32_t index, TweenSlot& slot);
  bool ApplyAndNotify(std::uint32_t index, TweenSlot& slot, Object* target);
  void Finish(std::uint32_t index, TweenSlot& slot);
  bool Fire(std::uint32_t index, TweenSlot& slot, CallbackMember which, std::uint32_t flag);
  // Resolves the target into `target`; kills the tween and returns false if the
  // target it had is gone.
  bool ResolveTarget(std::uint32_t index, TweenSlot& slot, Object*& target);

  // The controls behind Tween's methods and the kill operations.
  void KillSlot(std::uint32_t index, TweenSlot& slot);
  void CompleteSlot(std::uint32_t index, TweenSlot& slot);
  void GotoSlot(std::uint32_t index, TweenSlot& slot, float time, bool andPlay);
  void RestartSlot(std::uint32_t index, TweenSlot& slot, bool includeDelay);
  void SetCallback(std::uint32_t index, TweenSlot& slot, CallbackMember which, std::uint32_t flag,
                   TweenCallback callback);
  // Kills (completing first, if asked) every tween alive when called that matches
  // (match sees the index and the slot).
  template <class Match>
  int KillWhere(bool complete, Match match);

  Logger m_OwnLogger;  // used unless the store was given a logger
  Logger& m_Logger;
  std::thread::id m_OwnerThread = std::this_thread::get_id();
  std::vector<std::unique_ptr<Chunk>> m_Chunks;  // slots below m_Used constructed
  std::vector<std::unique_ptr<TweenSidePoolBase>> m_SidePools;
  std::vector<std::uint32_t> m_KillList;  // reserved to capacity: never allocates
  std::uint32_t m_Used = 0;               // slots ever handed out; the pass walks these
  std::uint32_t m_FreeHead = k_NoSide;
  std::uint32_t m_Serial = 0;
  int m_Depth = 0;
  int m_ActiveCount = 0;
};

}  // namespace Engine
