#pragma once
// A sequence: one tween whose timeline plays other tweens and callbacks at set
// times. Make one with Tweens::CreateSequence(); it is a Tween, so every Tween
// option, control and query applies to the sequence as a whole, and the
// re-declared ones below return the Sequence for chaining.
//
// Building (only before the sequence starts, that is before its first update
// after its delay; later calls do nothing):
//   - Append puts a tween at the end of the timeline; Join starts it with the
//     tween added last (appended, joined or inserted); Insert puts it at a time.
//     A tween takes its own delay plus all its loops on the timeline (a tween
//     that loops forever counts one loop). The timeline lasts until the end of its
//     last tween or interval.
//   - AppendInterval lengthens the timeline; PrependInterval moves everything in
//     it later.
//   - AppendCallback calls at the current end; InsertCallback calls at a time. A
//     callback does not lengthen the timeline: one placed past its end is called
//     when the sequence reaches the end, after everything else there.
//   A tween can be added if it is alive, has not started, is not in a sequence
//   and is not this sequence; otherwise the call does nothing and logs a
//   warning. Once added it belongs to the sequence (see Tween.h): its handle's
//   controls do nothing, the store's pass and store-wide kills skip it, and the
//   sequence kills it when the sequence is killed (its OnKill fires before the
//   sequence's). A sequence inside a sequence works the same.
//
// Playing: the sequence's eased progress gives the time on the timeline (the
// default ease of a sequence is Linear; an overshooting ease is clamped to the
// ends). Each update moves the play head from where it was to the new time, in
// timeline order (reverse order when it moves back: Goto back, yoyo loops):
//   - a tween the head reaches reads its start value (OnStart) and is moved to
//     its own time (OnUpdate); one the head passes the end of completes
//     (OnComplete), once per pass; one the head moves back before is put back on
//     its start value without callbacks;
//   - a callback fires whenever the head crosses its time, in either direction;
//     one at time 0 fires when the sequence starts, and again each time a
//     restart loop begins.
// A restart loop plays to the end, then rewinds every tween to its start value
// (last first, no callbacks) and plays on; a yoyo loop plays back; incremental
// loops play as restart loops. Restart() rewinds the same way. Start values are
// read once, the first time the head reaches each tween. A zero-length sequence
// completes on its first update, firing everything in it once.
//
// Callbacks may kill, pause, complete or move the sequence, or anything else:
// the sequence stops its pass as soon as one has changed it. A child whose
// target is destroyed is killed (its OnKill fires) without touching the target,
// and the sequence goes on without it.
#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A handle to an existing sequence (a Tween kept from CreateSequence). Made
  // from any other tween, the building calls (Append ... InsertCallback) do
  // nothing and the rest act on that tween.
  explicit Sequence(const Tween& tween) : Tween(tween) {}

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atTime, TweenCallback callback);

  // Tween's options and controls, returning the sequence.
  Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
  Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(loops, type)); }
  Sequence& SetId(int id) { return Chain(Tween::SetId(id)); }
  Sequence& SetId(const Object* owner) { return Chain(Tween::SetId(owner)); }
  Sequence& SetId(TweenId id) { return Chain(Tween::SetId(id)); }
  Sequence& SetUpdate(bool unscaledTime) { return Chain(Tween::SetUpdate(unscaledTime)); }
  Sequence& SetAutoKill(bool autoKill) { return Chain(Tween::SetAutoKill(autoKill)); }
  Sequence& SetTarget(const Object* target) { return Chain(Tween::SetTarget(target)); }
  Sequence& OnStart(TweenCallback callback) { return Chain(Tween::OnStart(std::move(callback))); }
  Sequence& OnUpdate(TweenCallback callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
  Sequence& OnComplete(TweenCallback callback) { return Chain(Tween::OnComplete(std::move(callback))); }
  Sequence& OnKill(TweenCallback callback) { return Chain(Tween::OnKill(std::move(callback))); }
  Sequence& Play() { return Chain(Tween::Play()); }
  Sequence& Pause() { return Chain(Tween::Pause()); }
  Sequence& TogglePause() { return Chain(Tween::TogglePause()); }
  Sequence& Restart(bool includeDelay = true) { return Chain(Tween::Restart(includeDelay)); }
  Sequence& Goto(float time, bool andPlay = false) { return Chain(Tween::Goto(time, andPlay)); }
  // A sequence has no start value to be relative to.
  Sequence& SetRelative(bool relative = true) = delete;

 private:
  Sequence& Chain(Tween&) { return *this; }
  // The sequence's slot while it can still take children, else nullptr.
  TweenSlot* Building() const;
  // Adds a tween starting at `start` on the timeline.
  void Add(Tween tween, float start);
};

}  // namespace Engine
