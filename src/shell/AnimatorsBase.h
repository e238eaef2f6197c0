#pragma once
// The base of the tween animators: components that drive one property of their
// object with one tween, each kind building its own (AnimatorsTweens.h).
//
// Life cycle:
//   creation   with RandomStartTime, StartTime becomes a random value in
//              [0, 1]; the kind then captures its start state.
//   start      SetRestartAction (a hook that does nothing here).
//   enabled    listens to the game loop's OnGameReset; ResetValues; then
//              StartAnimation when PlayWhenEnabled.
//   disabled   stops listening; StopAnimation.
//   game reset ResetValues, then StartAnimation when PlayWhenEnabled (see
//              the reset rules below).
//
// Reset rules. ResetValues stops the animation (completing its tween) and the
// kinds then write their captured start state back. At a game reset every
// animator does that, unless its identifier in force (FinalID) is one of the
// kit's base exclusions, TweenIDsBase::IdsBase() (-100 and -90). After that
// reset, an animator that plays when enabled and is still active and enabled
// starts again from its start state, so looping decorations run from the same
// place each level; any other one stays stopped on its start state. The game's
// own identifiers (TweenIDs) only spare the tween from the game loop's kill of
// all tweens; an animator carrying one is still reset, and that reset
// completes and kills the tween (before a restart, for one that plays when
// enabled).
//
// Identifiers. FinalID is TweenID when UseTweenID is set, else Id. A tween is
// tagged only when FinalID is not k_NoId, so with the construction defaults
// (Id = k_NoId, UseTweenID off) tweens carry no identifier and the game loop's
// reset kills them.
//
// Scene data (defaults shown; enumerations as integers):
//   {"PlayWhenEnabled": false, "RandomStartTime": false, "StartTime": 0,
//    "UseTweenID": false, "Id": -9999, "TweenID": -80, "Duration": 1,
//    "Ease": 1 (Linear, see engine/tween/Ease.h), "IsRelative": false,
//    "UpdateType": 0, "UpdateFrameIndependant": false,
//    "LoopCount": 0 (-1 forever), "LoopType": 0 (Restart, Yoyo, Incremental)}
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"
#include "src/foundation/TweenIDs.h"

namespace BrevikSDKSlim {

// When a tween would be advanced. The tween store advances every tween in its
// one per-frame pass, so this has no effect; only the unscaled switch
// (UpdateFrameIndependant) changes how a tween runs.
enum class TweenUpdateType { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };

class AnimatorBase : public Engine::MonoBehaviour {
 public:
  // The identifier value meaning "no identifier".
  static constexpr int k_NoId = -9999;

  // The current tween; a dead handle when none.
  Engine::Tween Tween;
  bool PlayWhenEnabled = false;
  bool RandomStartTime = false;
  // Fraction of Duration at which a new tween starts; used only strictly between 0 and 1.
  float StartTime = 0;
  bool UseTweenID = false;
  int Id = k_NoId;
  int TweenID = TweenIDsBase::Default;
  float Duration = 1;
  Engine::Ease Ease = Engine::Ease::Linear;
  bool IsRelative = false;
  // Applied only by Scaler.
  TweenUpdateType UpdateType = TweenUpdateType::Normal;
  bool UpdateFrameIndependant = false;
  // -1 loops forever; 0 and 1 play once.
  int LoopCount = 0;
  Engine::LoopType LoopType = Engine::LoopType::Restart;

  template <class S>
  static void Describe(S& s) {
    s.Field("PlayWhenEnabled", &AnimatorBase::PlayWhenEnabled);
    s.Field("RandomStartTime", &AnimatorBase::RandomStartTime);
    s.Field("StartTime", &AnimatorBase::StartTime);
    s.Field("UseTweenID", &AnimatorBase::UseTweenID);
    s.Field("Id", &AnimatorBase::Id);
    s.Field("TweenID", &AnimatorBase::TweenID);
    s.Field("Duration", &AnimatorBase::Duration);
    s.Field("Ease", &AnimatorBase::Ease);
    s.Field("IsRelative", &AnimatorBase::IsRelative);
    s.Field("UpdateType", &AnimatorBase::UpdateType);
    s.Field("UpdateFrameIndependant", &AnimatorBase::UpdateFrameIndependant);
    s.Field("LoopCount", &AnimatorBase::LoopCount);
    s.Field("LoopType", &AnimatorBase::LoopType);
    s.Method("StartAnimation", &AnimatorBase::StartAnimation);
    s.Method("StopAnimation", &AnimatorBase::StopAnimation);
    s.Method("ResetValues", &AnimatorBase::ResetValues);
  }

  int FinalID() const { return UseTweenID ? TweenID : Id; }
  // Whether the loop settings are in use (LoopCount > 0 or -1).
  bool usingLoops() const { return LoopCount > 0 || LoopCount == -1; }
  // Set while an animation started by StartAnimation has not been stopped.
  bool isPlaying() const { return m_IsPlaying; }

  void Awake() override;
  void Start() override;
  virtual void SetRestartAction() {}
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnGameReset();
  // Stops the animation; each kind then restores its captured start state.
  virtual void ResetValues();
  // Kills the previous tween, completing it, and marks the animator playing;
  // each kind then builds its tween and hands it to Play.
  virtual void StartAnimation();
  // Unmarks the animator and kills its tween, completing it first.
  virtual void StopAnimation();
  // Tags the tween with FinalID, unless the tween is dead or FinalID is k_NoId.
  virtual void SetId(Engine::Tween i_Tween);

 protected:
  // The common end of StartAnimation: ease, relative (when asked and
  // i_MayBeRelative), loops, stored as Tween, tagged, and moved to StartTime.
  void Play(Engine::Tween i_Tween, bool i_MayBeRelative = true);

 private:
  Engine::Delegate<> GameResetListener() { return Engine::Delegate<>::Bind(this, &AnimatorBase::OnGameReset); }

  bool m_IsPlaying = false;
};

}  // namespace BrevikSDKSlim
