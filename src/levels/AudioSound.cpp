/*
 * Plays clips from the bank held by the AudioSound component, handing each to the sound manager
 * after null checks, so a missing bank, clip or manager gives silence. Start begins the music and
 * binds the tap and cash handlers to static game events; OnDestroy unbinds them, because those
 * events can outlive this object.
 */
#include "src/levels/AudioSound.h"

#include "src/levels/LevelLookup.h"
#include "src/shell/GameManager.h"
#include "src/shell/SoundManager.h"
#include "src/shell/StorageManager.h"

using BrevikSDKSlim::GameManagerBase;
using BrevikSDKSlim::SoundManager;

namespace {

void Play(Engine::AudioClip* clip) {
  if (clip == nullptr) return;
  if (SoundManager* sounds = Levels::FindExisting<SoundManager>()) sounds->PlaySFX(clip, 1);
}

}  // namespace

void AudioSound::PlaySFX(Clip AudioSound::*clip) {
  if (AudioSound* bank = Levels::FindExisting<AudioSound>()) Play((bank->*clip).get());
}

void AudioSound::Start() {
  Singleton::Start();
  Subscribe(true);
  if (Engine::AudioClip* music = bgClip.get())
    if (SoundManager* sounds = Levels::FindExisting<SoundManager>()) sounds->PlayMusic(music);
}

void AudioSound::OnDestroy() {
  Singleton::OnDestroy();
  Subscribe(false);
}

// The flag turns a repeated call into a no-op: a second Subscribe(true) returns before a handler
// is added twice. Removal rebuilds both delegates from the same object and method, so the two
// branches must list the same pairs.
void AudioSound::Subscribe(bool on) {
  if (on == m_Subscribed) return;
  m_Subscribed = on;
  const auto cash = Engine::Delegate<int>::Bind(this, &AudioSound::CollectCashSound);
  const auto tap = Engine::Delegate<>::Bind(this, &AudioSound::TapToStart);
  if (on) {
    BrevikSDKSlim::StorageManagerBase::OnCoinsAmountChanged += cash;
    GameManagerBase::OnLevelStarted += tap;
    GameManagerBase::OnLevelFailed += tap;
    GameManagerBase::OnLevelCompleted += tap;
  } else {
    BrevikSDKSlim::StorageManagerBase::OnCoinsAmountChanged -= cash;
    GameManagerBase::OnLevelStarted -= tap;
    GameManagerBase::OnLevelFailed -= tap;
    GameManagerBase::OnLevelCompleted -= tap;
  }
}

void AudioSound::TapToStart() {
  if (!tapToStart) return;
  Play(tapToStart.get());
  Levels::LightHaptic();
}

void AudioSound::CollectCashSound(int) {
  Play(cashCollectSound.get());
  Levels::LightHaptic();
}

void AudioSound::ClickSound() { Play(clickSound.get()); }
