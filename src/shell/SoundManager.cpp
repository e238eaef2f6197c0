/*
 * Plays clips through the three referenced sources and keeps their mute flags equal to the stored
 * switches. Setters write the store first, then UpdateAudioSourcesMuteState reads it back and
 * pushes it to the sources. Sounds sent to a source are thus silenced by its flag, while sounds at
 * a point have to ask the store themselves. A missing source is skipped.
 */
#include "src/shell/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "src/shell/GameManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

bool SoundManagerBase::IsMusicMuted() const { return StorageManager::Instance().IsMusicMuted(); }
void SoundManagerBase::setIsMusicMuted(bool muted) { StorageManager::Instance().setIsMusicMuted(muted); }
bool SoundManagerBase::IsSFXMuted() const { return StorageManager::Instance().IsSFXMuted(); }
void SoundManagerBase::setIsSFXMuted(bool muted) { StorageManager::Instance().setIsSFXMuted(muted); }

// The sources know nothing of the stored switches until this first push.
void SoundManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  UpdateAudioSourcesMuteState();
}

// The flag keeps the reset handler from being added twice when enabling repeats without a disable
// between, so one removal is enough.
void SoundManagerBase::OnEnable() {
  if (m_Subscribed) return;
  GameManagerBase::OnGameReset += ResetHandler();
  m_Subscribed = true;
}

void SoundManagerBase::OnDisable() {
  Singleton::OnDisable();
  if (!m_Subscribed) return;
  GameManagerBase::OnGameReset -= ResetHandler();
  m_Subscribed = false;
}

void SoundManagerBase::PlayOnInterface(Engine::AudioClip* clip) {
  if (Engine::AudioSource* source = SFXUIAudioSource.get(); source != nullptr && clip != nullptr)
    source->PlayOneShot(clip, 1);
}

void SoundManagerBase::PlayUIClickSound() { PlayOnInterface(UIClickSFX.get()); }
void SoundManagerBase::PlayPopUpEnable() { PlayOnInterface(popUpEnable.get()); }
void SoundManagerBase::PlayPopUpDisable() { PlayOnInterface(popUpDisable.get()); }

// The mute switch is not tested here because the source's own mute flag covers it.
void SoundManagerBase::PlaySFX(Engine::AudioClip* i_AudioClip, float i_VolumeScale) {
  if (i_VolumeScale <= 0 || i_AudioClip == nullptr) return;
  if (Engine::AudioSource* source = SFXGameAudioSource.get()) source->PlayOneShot(i_AudioClip, i_VolumeScale);
}

// The temporary source is none of the three whose flags are kept in line, so the stored switch is
// read here.
void SoundManagerBase::PlayClipAtPoint(Engine::AudioClip* i_AudioClip, Engine::Vector3 pos) {
  if (IsSFXMuted() || i_AudioClip == nullptr) return;
  Engine::AudioSource::PlayClipAtPoint(i_AudioClip, pos);
}

void SoundManagerBase::PlayMusic(Engine::AudioClip* i_AudioClip) {
  if (Engine::AudioSource* source = MusicSource.get()) source->setClip(i_AudioClip);
  PlayMusic();
}

void SoundManagerBase::PlayMusic() {
  if (Engine::AudioSource* source = MusicSource.get()) source->Play();
}

void SoundManagerBase::ToggleMusicMute() { SetMusicMute(!IsMusicMuted()); }

// The order matters: the update takes its value from the store, so running it first would apply
// the old switch.
void SoundManagerBase::SetMusicMute(bool i_IsMute) {
  setIsMusicMuted(i_IsMute);
  UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute() { SetSFXMute(!IsSFXMuted()); }

void SoundManagerBase::SetSFXMute(bool i_IsMute) {
  setIsSFXMuted(i_IsMute);
  UpdateAudioSourcesMuteState();
}

void SoundManagerBase::UpdateAudioSourcesMuteState() {
  if (Engine::AudioSource* music = MusicSource.get()) music->setMute(IsMusicMuted());
  const bool effectsMuted = IsSFXMuted();
  if (Engine::AudioSource* game = SFXGameAudioSource.get()) game->setMute(effectsMuted);
  if (Engine::AudioSource* ui = SFXUIAudioSource.get()) ui->setMute(effectsMuted);
}

}  // namespace BrevikSDKSlim
