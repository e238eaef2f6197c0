#pragma once
// A handle to one tween in a TweenStore: the slot index and the slot's
// generation. Handles are small values; a tween's identity is its handle, never
// its settings. Every method is safe on a dead handle (the tween was killed, its
// slot reused, or the handle is empty): options and controls do nothing and
// queries answer false or 0. A handle must not outlive its store (the runtime's
// store lives as long as its runtime).
//
// A tween added to a sequence belongs to it: the controls (Play, Pause,
// TogglePause, Restart, Goto, Complete, Kill) and the options that would change
// its place on the sequence's timeline (SetDelay, SetLoops, SetUpdate,
// SetAutoKill) do nothing on its handle; the sequence plays, completes and kills
// it. Its ease, identifier, target and callbacks can still be set.
#include <cstdint>

#include "engine/tween/TweenSlot.h"

namespace Engine {

class TweenStore;

class Tween {
 public:
  Tween() = default;

  // Options; each returns the same handle so calls chain after a factory.
  Tween& SetEase(Ease ease);                 // Ease::Unset picks the default (OutQuad)
  Tween& SetDelay(float seconds);            // only before the tween has started
  // loops: -1 repeats forever, 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(int id);
  Tween& SetId(const Object* owner);
  Tween& SetId(TweenId id);
  Tween& SetUpdate(bool unscaledTime);       // true: advance with unscaled time
  Tween& SetRelative(bool relative = true);  // `to` is an offset from the start value; only before the start
  Tween& SetAutoKill(bool autoKill);         // false: a finished tween stays, complete, until killed
  // Ties a callback-driven tween (Tweens::To) to an object: it is then killed once
  // the object is destroyed, and KillTarget finds it. Kinds that write to their
  // own target ignore this.
  Tween& SetTarget(const Object* target);
  Tween& OnStart(TweenCallback callback);
  Tween& OnUpdate(TweenCallback callback);
  Tween& OnComplete(TweenCallback callback);
  Tween& OnKill(TweenCallback callback);

  // Controls.
  Tween& Play();
  Tween& Pause();
  Tween& TogglePause();
  // Back to the start value and playing again; the start value is not read again.
  Tween& Restart(bool includeDelay = true);
  // Moves to `time` seconds into the tween (loops included, delay excluded) and
  // applies the value there; then plays or stays paused. Reaching the end completes it.
  Tween& Goto(float time, bool andPlay = false);
  // Jumps to the end and fires OnComplete, then kills the tween unless auto-kill is
  // off. A tween that loops forever ends at the end of its current loop.
  void Complete();
  // Fires OnKill and frees the tween; with complete, completes it first.
  void Kill(bool complete = false);

  // Queries.
  bool IsActive() const;    // alive (not killed)
  bool IsPlaying() const;   // alive, playing and not complete
  bool IsComplete() const;  // alive and complete (only when auto-kill is off)
  // Seconds played, delay excluded; with loops, across all loops so far.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinite when looping forever).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  TweenId id() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenStore;
  friend class Sequence;
  Tween(TweenStore* store, std::uint32_t index, std::uint32_t generation)
      : m_Store(store), m_Index(index), m_Generation(generation) {}

  TweenSlot* Slot() const;
  // The slot, unless the tween is dead or belongs to a sequence.
  TweenSlot* OwnSlot() const;

  TweenStore* m_Store = nullptr;
  std::uint32_t m_Index = 0;
  std::uint32_t m_Generation = 0;
};

}  // namespace Engine
