/*
 * Enters the audio asset and components in the registry under their scene data names.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/core/Registry.h"

namespace Engine {

void RegisterAudioTypes() {
  Registry& r = Registry::Get();
  r.Asset<AudioClip>("AudioClip");
  r.Component<AudioSource>("AudioSource");
  r.Component<AudioListener>("AudioListener");
}

}  // namespace Engine
