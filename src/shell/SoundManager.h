#pragma once
// The kit's sound manager: plays the game's sounds through three sources (music,
// game effects, interface effects) and applies the player's two stored mute
// switches to them. Callers pass the clips they want played; the manager holds
// only the three interface clips. It keeps no state of its own: the switches
// live in the preferences store and in the sources' mute flags, brought in
// line at registration and by the two setters.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class SoundManager;

class SoundManagerBase : public Singleton<SoundManager> {
 public:
  Engine::Ref<Engine::AudioSource> MusicSource;         // required
  Engine::Ref<Engine::AudioSource> SFXGameAudioSource;  // required
  Engine::Ref<Engine::AudioSource> SFXUIAudioSource;    // optional
  Engine::Ref<Engine::AudioClip> UIClickSFX;
  Engine::Ref<Engine::AudioClip> popUpEnable;
  Engine::Ref<Engine::AudioClip> popUpDisable;

  template <class S>
  static void Describe(S& s) {
    Singleton<SoundManager>::Describe(s);
    s.Field("MusicSource", &SoundManagerBase::MusicSource);
    s.Field("SFXGameAudioSource", &SoundManagerBase::SFXGameAudioSource);
    s.Field("SFXUIAudioSource", &SoundManagerBase::SFXUIAudioSource);
    s.Field("UIClickSFX", &SoundManagerBase::UIClickSFX);
    s.Field("popUpEnable", &SoundManagerBase::popUpEnable);
    s.Field("popUpDisable", &SoundManagerBase::popUpDisable);
    s.Method("PlayUIClickSound", &SoundManagerBase::PlayUIClickSound);
    s.Method("PlayPopUpEnable", &SoundManagerBase::PlayPopUpEnable);
    s.Method("PlayPopUpDisable", &SoundManagerBase::PlayPopUpDisable);
    s.Method("ToggleMusicMute", &SoundManagerBase::ToggleMusicMute);
    s.Method("ToggleSFXMute", &SoundManagerBase::ToggleSFXMute);
  }

  // The stored switches (through the storage manager).
  bool IsMusicMuted() const;
  void setIsMusicMuted(bool muted);
  bool IsSFXMuted() const;
  void setIsSFXMuted(bool muted);

  void OnAwakeEvent() override;
  void Start() override { Singleton::Start(); }
  void OnDisable() override;

  void OnEnable() override;
  // Music and effects run on across resets.
  virtual void OnGameReset() {}
  virtual void PlayUIClickSound();
  virtual void PlayPopUpEnable();
  virtual void PlayPopUpDisable();
  // Once, on the game-effect source, at that volume scale; nothing for a
  // missing clip or a scale of 0 or less.
  virtual void PlaySFX(Engine::AudioClip* i_AudioClip, float i_VolumeScale);
  // Once, from a temporary source at the position, unless effects are muted.
  virtual void PlayClipAtPoint(Engine::AudioClip* i_AudioClip, Engine::Vector3 pos);
  virtual void PlayMusic(Engine::AudioClip* i_AudioClip);
  virtual void PlayMusic();
  virtual void ToggleMusicMute();
  virtual void SetMusicMute(bool i_IsMute);
  virtual void ToggleSFXMute();
  virtual void SetSFXMute(bool i_IsMute);

  void UpdateAudioSourcesMuteState();

 private:
  void PlayOnInterface(Engine::AudioClip* clip);
  Engine::Delegate<> ResetHandler() { return Engine::Delegate<>::Bind(this, &SoundManagerBase::HandleGameReset); }
  void HandleGameReset() { OnGameReset(); }
  bool m_Subscribed = false;
};

class SoundManager : public SoundManagerBase {};

}  // namespace BrevikSDKSlim
