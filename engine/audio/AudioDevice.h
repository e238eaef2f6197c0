#pragma once
// The headless audio output of one runtime (a runtime service): it knows every
// AudioSource, holds the listener's volume and pause switch, and advances the
// play positions once per frame, after LateUpdate (the AfterLateUpdate frame
// phase), by the frame's unscaled time: sound runs on when the time scale is
// 0, and stands still while the listener is paused. A sound started during a
// frame first advances in the next one, so a clip of length L that starts in
// frame n has played L seconds after the frames that follow it add up to L.
// The advance does not allocate.
#include <cstddef>
#include <vector>

#include "engine/core/Time.h"

namespace Engine {

class AudioSource;
class Runtime;

class AudioDevice {
 public:
  explicit AudioDevice(Runtime& runtime);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The current runtime's device (made on first use).
  static AudioDevice& current();

  // Kept within 0..1.
  float listenerVolume() const { return m_ListenerVolume; }
  void setListenerVolume(float volume);
  bool listenerPaused() const { return m_ListenerPaused; }
  void setListenerPaused(bool paused) { m_ListenerPaused = paused; }

  // The frame step (run by the runtime; public for tools that drive frames themselves).
  void Advance(const TimeState& time);

  // Used by AudioSource.
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

 private:
  std::vector<AudioSource*> m_Sources;
  float m_ListenerVolume = 1;
  bool m_ListenerPaused = false;
  bool m_Advancing = false;
  bool m_HasHoles = false;
};

}  // namespace Engine
