#pragma once
// Every sound the headless player started, in order (a runtime service), for
// tests and the runner to read. One entry per start of a clip: a Play, a
// PlayOneShot or a PlayClipAtPoint. A muted source still plays (silently) and
// is recorded with muted set; calls that play nothing (no clip, a disabled
// source) are not recorded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class Runtime;

enum class AudioPlayKind { Play, OneShot, AtPoint };

struct AudioPlayEntry {
  double time = 0;            // unscaled seconds since the runtime started
  std::int64_t frame = 0;     // Time::frameCount when it started
  std::string source;         // the source's object name
  std::string clip;           // the clip's name
  float volumeScale = 1;      // PlayOneShot's and PlayClipAtPoint's scale; 1 for Play
  float volume = 1;           // the source's volume
  float listenerVolume = 1;   // AudioListener::volume()
  bool muted = false;         // the source's mute flag
  AudioPlayKind kind = AudioPlayKind::Play;
  Vector3 position{0, 0, 0};  // the source object's world position

  // What a speaker would give out: 0 when muted, else the three volumes' product.
  float audibleVolume() const { return muted ? 0 : volume * volumeScale * listenerVolume; }
};

class AudioLog {
 public:
  explicit AudioLog(Runtime&) {}

  const std::vector<AudioPlayEntry>& entries() const { return m_Entries; }
  void Record(AudioPlayEntry entry) { m_Entries.push_back(std::move(entry)); }
  void Clear() { m_Entries.clear(); }
  // How many entries played the clip of that name.
  std::size_t CountOf(std::string_view clip) const;

  static const char* KindName(AudioPlayKind kind);
  // One line for the runner: "12.350 Play tap on SFX vol 1x0.5 muted".
  static std::string Format(const AudioPlayEntry& entry);

 private:
  std::vector<AudioPlayEntry> m_Entries;
};

}  // namespace Engine
