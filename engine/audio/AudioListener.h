#pragma once
// The ears of the scene, usually on the main camera. Its volume and pause
// switch are global to the runtime (static), as game code expects: the volume
// scales every sound, and while paused no source advances.
//
// Scene data: {"type": "AudioListener"}
#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  // Kept within 0..1.
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace Engine
