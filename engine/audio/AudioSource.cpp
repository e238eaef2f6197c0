/*
 * Keeps a source's play state without making any sound: the clip's position in m_Time, its
 * m_Playing and m_Paused flags, and a list of one-shot voices beside it. Play, OnEnable and
 * PlayClipAtPoint start the clip through StartClip, while PlayOneShot adds a voice; both routes
 * pass CanPlay first and end in Record, which writes the log entry. Advance then moves the clip
 * and voices on by the frame's time and ends them.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// A clip ends when its position is this close to its length: frame lengths
// added up in floating point rarely land on it exactly.
constexpr double k_EndEpsilon = 1e-6;

}  // namespace

AudioSource::AudioSource() {
  // A source made while no runtime is current joins no device.
  if (Runtime::HasCurrent()) AudioDevice::current().Add(this);
}

AudioSource::~AudioSource() {
  if (m_Device != nullptr) m_Device->Remove(this);
}

void AudioSource::setClip(AudioClip* clip) {
  if (clip == m_Clip.get()) return;
  m_Clip = clip;
  // The position belonged to the old clip. One-shots play on, since each voice carries its own
  // remaining time.
  m_Playing = false;
  m_Time = 0;
}

void AudioSource::setVolume(float volume) {
  // A NaN leaves the volume as it was.
  if (!std::isnan(volume)) m_Volume = Mathf::Clamp01(volume);
}

// Asked before any play state changes, so a refused call leaves the source as it was.
bool AudioSource::CanPlay(const char* what) const {
  if (gameObject() != nullptr && isActiveAndEnabled() && !IsDestroyPending()) return true;
  Logger::Default().LogWarning(std::string(what) + ": the audio source on \"" +
                               (gameObject() != nullptr ? gameObject()->name() : std::string("?")) +
                               "\" is disabled or inactive and cannot play");
  return false;
}

// Needs a game object and a current runtime; callers get past CanPlay first, which rules out a
// missing object.
void AudioSource::Record(const AudioClip& clip, float volumeScale, AudioPlayKind kind) const {
  Runtime& runtime = Runtime::Current();
  AudioPlayEntry entry;
  entry.time = runtime.time().unscaledTime;
  entry.frame = runtime.time().frameCount;
  entry.source = gameObject()->name();
  entry.clip = clip.name();
  entry.volumeScale = volumeScale;
  entry.volume = m_Volume;
  // With no device the listener counts as full volume.
  entry.listenerVolume = m_Device != nullptr ? m_Device->listenerVolume() : 1.0f;
  entry.muted = m_Mute;
  entry.kind = kind;
  entry.position = transform()->position();
  runtime.Service<AudioLog>().Record(std::move(entry));
}

void AudioSource::StartClip(AudioPlayKind kind) {
  const AudioClip* clip = m_Clip.get();
  // The clip is tested first, so Play without one returns without a warning.
  if (clip == nullptr || !CanPlay("Play")) return;
  m_Playing = true;
  m_Paused = false;
  m_Time = 0;
  // Advance skips this frame: a clip started in frame 10 first moves in frame 11.
  m_StartFrame = Runtime::Current().time().frameCount;
  Record(*clip, 1, kind);
}

void AudioSource::Play() { StartClip(AudioPlayKind::Play); }

void AudioSource::Stop() {
  m_Playing = false;
  m_Paused = false;
  m_Time = 0;
  m_OneShots.clear();
}

void AudioSource::Pause() {
  // An idle source does not take the flag, so a later one-shot is not held back by it.
  if (isPlaying()) m_Paused = true;
}

void AudioSource::UnPause() { m_Paused = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    Logger::Default().LogWarning("PlayOneShot was called without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // The voice holds seconds and a start frame, not the clip. Added to a paused source, it waits
  // until UnPause.
  m_OneShots.push_back(Voice{clip->length(), Runtime::Current().time().frameCount});
  Record(*clip, volumeScale, AudioPlayKind::OneShot);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
  if (clip == nullptr) {
    Logger::Default().LogWarning("PlayClipAtPoint was called without a clip");
    return;
  }
  GameObject* holder = GameObject::Create(k_TemporaryObjectName);
  holder->transform()->setPosition(position);
  auto* source = holder->AddComponent<AudioSource>();
  // Set only after AddComponent: should OnEnable run inside that call, it finds no clip, so
  // playOnAwake starts nothing and the sound is logged once, as AtPoint.
  source->m_Clip = clip;
  source->m_Loop = false;
  source->m_Temporary = true;
  source->setVolume(volume);
  source->StartClip(AudioPlayKind::AtPoint);
}

bool AudioSource::isPlaying() const { return !m_Paused && (m_Playing || !m_OneShots.empty()); }

void AudioSource::setTime(float seconds) {
  const AudioClip* clip = m_Clip.get();
  const double length = clip != nullptr ? clip->length() : 0;
  // On a 3 second clip, 5 gives 3 and -1 gives 0; without a clip the result is 0. NaN keeps the
  // position.
  m_Time = std::isnan(seconds) ? m_Time : std::fmax(0.0, std::fmin(static_cast<double>(seconds), length));
}

void AudioSource::OnEnable() {
  if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double seconds, std::int64_t frame) {
  if (IsDestroyPending()) return;
  if (!m_Paused) {
    if (m_Playing && m_StartFrame != frame) {
      const AudioClip* clip = m_Clip.get();
      const double length = clip != nullptr ? clip->length() : 0;
      m_Time += seconds;
      if (clip == nullptr) {
        // Stop clears the one-shots too, so the loop below finds none.
        Stop();
      } else if (m_Time + k_EndEpsilon >= length) {
        if (m_Loop && length > 0) {
          // Keeps the overshoot: in a 2 second clip, 1.9 plus 0.25 gives 2.15, which wraps to
          // 0.15.
          m_Time = std::fmod(m_Time, length);
          // A position just short of the end, such as 1.9999995 of 2, passes the test above but
          // fmod leaves it unchanged, so it is moved to the start here.
          if (m_Time + k_EndEpsilon >= length) m_Time = 0;
        } else if (!m_Loop) {
          m_Playing = false;
          m_Time = 0;
        } else {
          m_Time = 0;  // a looping clip of no length stays at its start
        }
      }
    }
    // Finished one-shots are dropped in place: the list keeps its memory.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_OneShots.size(); ++i) {
      Voice v = m_OneShots[i];
      if (v.startFrame != frame) v.remaining -= seconds;
      // A voice started this frame is kept whatever its length, so even an empty clip counts as
      // playing until the next frame. kept never passes i, so no unread voice is overwritten.
      if (v.remaining > k_EndEpsilon || v.startFrame == frame) m_OneShots[kept++] = v;
    }
    m_OneShots.resize(kept);
  }
  // A paused temporary source keeps its object, as its clip has yet to end.
  if (m_Temporary && !isPlaying() && !m_Paused && gameObject() != nullptr && Runtime::HasCurrent())
    Runtime::Current().Destroy(gameObject());
}

}  // namespace Engine
