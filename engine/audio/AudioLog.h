#pragma once
// Every sound the headless player started, in order (a runtime service), for
// tests and the runner to read. One entry per start of a clip: a Play, a
// PlayOneShot or a PlayClipAtPoint. A muted source still plays (silently) and
// is recorded with muted set; calls that play nothing (no clip, a disabled
// source) are not recorded.
//
// The log keeps the latest entries only (at least k_Kept of them; the oldest
// are dropped in blocks), so a long session's memory stays flat; CountOf still
// counts every start since the runtime began (or since Clear).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Entries kept at least; the log holds up to twice as many before it drops
  // the oldest k_Kept at once.
  static constexpr std::size_t k_Kept = 256;

  explicit AudioLog(Runtime&) {}

  // The latest entries, oldest first.
  const std::vector<AudioPlayEntry>& entries() const { return m_Entries; }
  void Record(AudioPlayEntry entry);
  void Clear();
  // How many starts played the clip of that name, dropped entries included.
  std::size_t CountOf(std::string_view clip) const;
  // Every start recorded, dropped entries included.
  std::size_t recorded() const { return m_Recorded; }

  static const char* KindName(AudioPlayKind kind);
  // One line for the runner: "12.350 Play tap on SFX vol 1x0.5 muted".
  static std::string Format(const AudioPlayEntry& entry);

 private:
  // Transparent lookups, so CountOf takes a string_view without a copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<AudioPlayEntry> m_Entries;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_PlaysByClip;
  std::size_t m_Recorded = 0;
};

}  // namespace Engine
