#pragma once
// A sound source. Nothing is heard: the source keeps a play position that
// advances with time (see AudioDevice.h) and every sound it starts is written
// to the runtime's AudioLog.
//
// Play starts the clip from its beginning (also when paused or already
// playing). A clip that does not loop stops at its end (position back to 0);
// a looping one wraps around. Muting silences without stopping: the position
// advances, muted or not, and a sound started while muted is recorded as
// muted. PlayOneShot plays a clip once over whatever the source plays, without
// touching its clip or position; isPlaying() is true while the clip or any
// one-shot still sounds and the source is not paused. Stop ends the clip and
// the one-shots; Pause holds them, UnPause goes on.
//
// A source plays only while enabled on an active object: Play and PlayOneShot
// on one that is not log a warning and do nothing, and disabling or
// deactivating it stops it. With playOnAwake it plays its clip whenever it
// becomes enabled and active, the first time included. Play without a clip
// does nothing.
//
// PlayClipAtPoint makes a temporary object "One shot audio" at the position
// with a source playing the clip once, and destroys that object in the frame
// its clip ends.
//
// Scene data:
//   {"type": "AudioSource", "clip": "tap", "volume": 1, "mute": false, "loop": false,
//    "playOnAwake": true}
//   clip: see AudioClip.h
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

namespace Engine {

class AudioDevice;
enum class AudioPlayKind;

class AudioSource : public MonoBehaviour {
 public:
  static constexpr const char* k_TemporaryObjectName = "One shot audio";

  AudioSource();
  ~AudioSource() override;

  AudioClip* clip() const { return m_Clip.get(); }
  // A different clip stops the one playing.
  void setClip(AudioClip* clip);
  // Kept within 0..1.
  float volume() const { return m_Volume; }
  void setVolume(float volume);
  bool mute() const { return m_Mute; }
  void setMute(bool mute) { m_Mute = mute; }
  bool loop() const { return m_Loop; }
  void setLoop(bool loop) { m_Loop = loop; }
  bool playOnAwake() const { return m_PlayOnAwake; }
  void setPlayOnAwake(bool play) { m_PlayOnAwake = play; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);

  bool isPlaying() const;
  bool isPaused() const { return m_Paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(m_Time); }
  // Moves the play position, kept within the clip.
  void setTime(float seconds);
  // One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(m_OneShots.size()); }

  void OnEnable() override;
  void OnDisable() override;

  template <class S>
  static void Describe(S& s) {
    s.Field("clip", &AudioSource::m_Clip);
    s.template Property<float>("volume", [](AudioSource& a, float v) { a.setVolume(v); });
    s.Field("mute", &AudioSource::m_Mute);
    s.Field("loop", &AudioSource::m_Loop);
    s.Field("playOnAwake", &AudioSource::m_PlayOnAwake);
  }

 private:
  friend class AudioDevice;
  struct Voice {
    double remaining;
    std::int64_t startFrame;
  };

  bool CanPlay(const char* what) const;
  void StartClip(AudioPlayKind kind);
  void Record(const AudioClip& clip, float volumeScale, AudioPlayKind kind) const;
  void Advance(double seconds, std::int64_t frame);

  Ref<AudioClip> m_Clip;
  float m_Volume = 1;
  bool m_Mute = false;
  bool m_Loop = false;
  bool m_PlayOnAwake = true;

  bool m_Playing = false;
  bool m_Paused = false;
  double m_Time = 0;
  std::int64_t m_StartFrame = 0;
  std::vector<Voice> m_OneShots;
  bool m_Temporary = false;  // made by PlayClipAtPoint: its object goes when it ends
  AudioDevice* m_Device = nullptr;  // null once the device is gone
  std::size_t m_Slot = 0;           // place in the device's list
};

}  // namespace Engine
