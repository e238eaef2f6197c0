#pragma once
// The data of one tween, as the store keeps it, and the descriptor of a tween
// kind. Kind authors (and the store) use this file; game code uses Tween and the
// factories in Tweens.h.
//
// Adding a kind is a local change, in one .cpp file:
//   1. Write `capture`, which reads the current value from the target into
//      slot.from (and, for a relative tween, turns the offset in slot.to into an
//      end value), and `apply`, which writes the value at an eased progress to the
//      target. Progress is 0 at the start value and 1 at the end value; it leaves
//      [0, 1] for overshooting curves and grows past 1 with incremental loops.
//   2. Define one `static const TweenKind` with those functions.
//   3. Write a factory that calls TweenStore::Spawn(kind, target, duration) and
//      fills slot.to (and any extra parameters) through TweenStore::SlotOf().
// Values of up to four floats each fit in from/to. Spare lanes hold parameters
// (a punch's vibrato and elasticity go in from[3]/to[3]). Data of variable size
// (a path's points, a sequence's children, callbacks to get and set a value)
// goes in a side pool: TweenStore::AttachSide<T>(tween) takes an item (its
// index in the cold slot's `side`, its address in slot.sideData, read back with
// slot.Side<T>()), and the kind's `release` (TweenStore::ReleaseSide<T>) gives it
// back when the tween is freed.
//
// Kinds that own other tweens (sequences, TweenSequence.cpp) list their children
// in side data. A child carries TweenFlag::Nested: the store's pass and its
// store-wide kills skip it and its handle ignores controls; the parent's apply
// moves it with TweenStore::DriveNested, its `rewind` puts it back with
// TweenStore::RewindNested, and its `killed` kills it with TweenStore::KillNested.
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace Engine {

class TweenStore;
struct TweenSlot;

using TweenCallback = std::function<void()>;

// How a tween repeats: from the start each time, back and forth, or each loop
// continuing from where the previous one ended.
enum class LoopType : unsigned char { Restart, Yoyo, Incremental };

// How the store's pass writes a running tween's value: through the kind's apply,
// or, for kinds whose value lives at slot.sideData (a float or a Vector3 written
// in place), directly, with no call (apply still does the same, for the other
// steps of the tween's life).
enum class TweenWrite : unsigned char { ByApply, Float, Vector3 };

struct TweenKind {
  // Reads the start value from the target (called once, when the tween starts).
  void (*capture)(TweenSlot& slot, Object* target, TweenStore& store);
  // Writes the value at `progress` to the target.
  void (*apply)(TweenSlot& slot, Object* target, float progress, TweenStore& store);
  // Runs when the tween completes, before OnComplete; nullptr for most kinds.
  void (*complete)(TweenSlot& slot, TweenStore& store);
  // Frees the kind's side data (the item at `side` of its pool); nullptr when it
  // has none.
  void (*release)(std::uint32_t side, TweenStore& store);
  // True when the kind's target is the object it writes to (apply casts it), so
  // SetTarget must not replace it. Kinds driven by callbacks leave it false.
  bool ownsTarget;
  // Runs when the tween is killed, before its OnKill (a sequence kills its
  // children here); nullptr for most kinds.
  void (*killed)(TweenSlot& slot, TweenStore& store) = nullptr;
  // Runs in place of applying progress 0 when the tween is restarted or rewound
  // by its parent, and fires nothing (a sequence rewinds its children, last
  // first); nullptr: apply at the start.
  void (*rewind)(TweenSlot& slot, Object* target, TweenStore& store) = nullptr;
  TweenWrite write = TweenWrite::ByApply;
};

namespace TweenFlag {
enum : std::uint32_t {
  Alive = 1u << 0,        // the slot holds a tween
  KillPending = 1u << 1,  // killed; freed at the end of the current pass
  Playing = 1u << 2,
  Started = 1u << 3,      // the delay has run out and the start value is read
  Complete = 1u << 4,
  Relative = 1u << 5,
  AutoKill = 1u << 6,
  Unscaled = 1u << 7,     // advances with unscaled time
  HasTarget = 1u << 8,    // `target` was set; a target that turns absent kills the tween
  Nested = 1u << 9,       // driven by a parent (a sequence), not by the store's pass
  HasOnStart = 1u << 10,
  HasOnUpdate = 1u << 11,
  HasOnComplete = 1u << 12,
  HasOnKill = 1u << 13,
  // The delay may not have run out (set with it, cleared by the step that finds
  // it over): the pass leaves such a tween to the full step, which reads the
  // delay from the cold slot.
  Delaying = 1u << 14,
  // Made while a store operation was walking the store: the pass compares its
  // birth (in the cold slot) with its own and skips it if it is newer. Cleared
  // by the first top-level pass that finds it older.
  BornInPass = 1u << 15,
  InPlace = 1u << 16,  // the kind writes the value at slot.sideData (slot.write is Float or Vector3)
};
}  // namespace TweenFlag

inline constexpr std::uint32_t k_NoSide = 0xffffffffu;

// Hot data of a tween: what a running tween's update reads and writes, packed
// into 64 bytes (one cache line) so a pass over the store streams through as
// little memory as it can. Its kind and target, which the pass reads only for
// tweens with a target or written through their kind's apply, live apart in
// TweenWarmSlot (16 bytes, four to a cache line); what a running tween does not
// read every frame (delay, loop count, side pool index, pass of birth,
// generation, identifier) in TweenColdSlot; callbacks apart too.
struct alignas(64) TweenSlot {
  std::uint32_t flags = 0;
  std::uint32_t version = 0;     // bumped by every control call, so a pass notices a callback changed the tween
  float position = 0;            // time into the current loop, 0..duration
  float duration = 0;            // of one loop
  std::int32_t completedLoops = 0;
  Ease ease = k_DefaultEase;
  LoopType loopType = LoopType::Restart;
  TweenWrite write = TweenWrite::ByApply;  // the kind's, kept here so the pass need not read the kind
  // The side pool item of the tween (items never move), so apply needs no lookup;
  // a kind without side data may keep a pointer of its own here (the value a
  // tween writes in place).
  void* sideData = nullptr;
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};

  bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
  template <class T>
  T& Side() const { return *static_cast<T*>(sideData); }
};
static_assert(sizeof(TweenSlot) == 64, "a slot's hot data should stay one cache line");

// The kind and target of a tween, beside its slot.
struct TweenWarmSlot {
  const TweenKind* kind = nullptr;
  Ref<Object> target;
};

// Cold data of a tween, beside its slot: read when a tween starts, loops or
// ends, or is found by a handle or a kill.
struct TweenColdSlot {
  std::uint32_t generation = 0;  // bumped when the slot is freed; handles compare it
  std::uint32_t birth = 0;       // store pass counter when created (see TweenStore)
  std::uint32_t side = k_NoSide; // index into the kind's side pool; the free-list link while the slot is free
  std::int32_t loops = 1;        // -1 repeats forever
  float delay = 0;
  float delayElapsed = 0;
  TweenId id;
};

}  // namespace Engine
