#pragma once
// The audio layer in one include, and its registration for scene data.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

// Registers the components "AudioSource" and "AudioListener" and the asset type
// "AudioClip". Called once from the engine's type registration (calling it
// again is harmless).
void RegisterAudioTypes();

}  // namespace Engine
