/*
 * Keeps the list of audio sources and advances each of them once per frame. Every source stores
 * its own index in the list, so Remove needs no search, and Add, Remove and Advance must keep
 * these indices right. Sources may come and go while Advance runs.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace Engine {

AudioDevice::AudioDevice(Runtime& runtime) {
  runtime.AddFrameSystem([this](const TimeState& time) { Advance(time); }, FramePhase::Audio, "audio advance");
}

AudioDevice::~AudioDevice() {
  // Sources can outlive the device, so their back pointers are cleared.
  for (AudioSource* source : m_Sources)
    if (source != nullptr) source->m_Device = nullptr;
}

AudioDevice& AudioDevice::current() { return Runtime::Current().Service<AudioDevice>(); }

void AudioDevice::setListenerVolume(float volume) {
  // NaN leaves the volume as it was, since clamp would let it through; 1.5 becomes 1.
  if (!std::isnan(volume)) m_ListenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioDevice::Add(AudioSource* source) {
  source->m_Device = this;
  source->m_Slot = m_Sources.size();
  m_Sources.push_back(source);
}

void AudioDevice::Remove(AudioSource* source) {
  const std::size_t slot = source->m_Slot;
  source->m_Device = nullptr;
  // Guards against an outdated slot, so that no other source is removed by mistake.
  if (slot >= m_Sources.size() || m_Sources[slot] != source) return;
  if (m_Advancing) {
    // Leaves a hole during an advance: moving the last source into a slot already passed would
    // make it miss this frame.
    m_Sources[slot] = nullptr;
    m_HasHoles = true;
    return;
  }
  // Fills the gap with the last source: removing A from [A, B, C] gives [C, B], with C now in slot
  // 0.
  m_Sources[slot] = m_Sources.back();
  m_Sources[slot]->m_Slot = slot;
  m_Sources.pop_back();
}

void AudioDevice::Advance(const TimeState& time) {
  if (m_ListenerPaused) return;
  m_Advancing = true;
  // The count is fixed beforehand, so sources added during the loop wait for the next frame.
  // Indexing also survives the vector growing.
  const std::size_t count = m_Sources.size();
  for (std::size_t i = 0; i < count; ++i) {
    AudioSource* source = m_Sources[i];
    if (source == nullptr) continue;
    try {
      source->Advance(time.unscaledDeltaTime, time.frameCount);
    } catch (...) {
      // Caught per source, so one that throws does not keep the others from advancing.
      ReportCallbackException("audio advance");
    }
  }
  m_Advancing = false;
  if (m_HasHoles) {
    std::erase(m_Sources, nullptr);
    // Closing the holes shifts later sources down, so every slot is numbered anew.
    for (std::size_t i = 0; i < m_Sources.size(); ++i) m_Sources[i]->m_Slot = i;
    m_HasHoles = false;
  }
}

}  // namespace Engine
