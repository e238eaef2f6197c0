#pragma once
// The game's sound bank: its sixteen clips, the background music started at
// start, a tap sound with a light haptic on every level start, failure (revive
// offer) and completion, and a cash sound whenever the star total changes.
// Every effect is played through the sound manager's PlaySFX(clip, 1).
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "src/foundation/Singleton.h"

class AudioSound : public BrevikSDKSlim::Singleton<AudioSound> {
 public:
  using Clip = Engine::Ref<Engine::AudioClip>;

  Clip playerClickSound;
  Clip collideSound;
  Clip levelComplSound;
  Clip levelFailSound;
  Clip cashCollectSound;
  Clip tapToStart;
  Clip bgClip;
  Clip clickSound;
  Clip boxHitSound;
  Clip boxMoveSound;
  Clip muzzleSound;
  Clip placeObjectSound;
  Clip freezeTime;
  Clip placeHint;
  Clip shadowShow;
  Clip timerAdd;

  template <class S>
  static void Describe(S& s) {
    Singleton<AudioSound>::Describe(s);
    s.Field("playerClickSound", &AudioSound::playerClickSound);
    s.Field("collideSound", &AudioSound::collideSound);
    s.Field("levelComplSound", &AudioSound::levelComplSound);
    s.Field("levelFailSound", &AudioSound::levelFailSound);
    s.Field("cashCollectSound", &AudioSound::cashCollectSound);
    s.Field("tapToStart", &AudioSound::tapToStart);
    s.Field("bgClip", &AudioSound::bgClip);
    s.Field("clickSound", &AudioSound::clickSound);
    s.Field("boxHitSound", &AudioSound::boxHitSound);
    s.Field("boxMoveSound", &AudioSound::boxMoveSound);
    s.Field("muzzleSound", &AudioSound::muzzleSound);
    s.Field("placeObjectSound", &AudioSound::placeObjectSound);
    s.Field("freezeTime", &AudioSound::freezeTime);
    s.Field("placeHint", &AudioSound::placeHint);
    s.Field("shadowShow", &AudioSound::shadowShow);
    s.Field("timerAdd", &AudioSound::timerAdd);
    s.Method("TapToStart", &AudioSound::TapToStart);
    s.Method("ClickSound", &AudioSound::ClickSound);
    s.Method("ReviveAction", &AudioSound::ReviveAction);
  }

  void Start() override;
  void OnDestroy() override;

  // The tap sound with a light haptic; nothing when the clip is not set.
  void TapToStart();
  // The cash sound with a light haptic; the new total is not used.
  void CollectCashSound(int n);
  void ClickSound();
  void ReviveAction() {}

  // Plays one clip of the bank through the sound manager (PlaySFX(clip, 1));
  // nothing when the bank, the clip or the sound manager is missing.
  static void PlaySFX(Clip AudioSound::*clip);

 private:
  void Subscribe(bool on);
  bool m_Subscribed = false;
};
