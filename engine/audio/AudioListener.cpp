/*
 * Forwards the static volume and pause calls to the current runtime's AudioDevice, which holds the
 * values, so all listeners share them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace Engine {

float AudioListener::volume() { return AudioDevice::current().listenerVolume(); }
void AudioListener::setVolume(float volume) { AudioDevice::current().setListenerVolume(volume); }
bool AudioListener::pause() { return AudioDevice::current().listenerPaused(); }
void AudioListener::setPause(bool paused) { AudioDevice::current().setListenerPaused(paused); }

}  // namespace Engine
