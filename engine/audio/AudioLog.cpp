#include "engine/audio/AudioLog.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

std::size_t AudioLog::CountOf(std::string_view clip) const {
  return static_cast<std::size_t>(
      std::count_if(m_Entries.begin(), m_Entries.end(), [&](const AudioPlayEntry& e) { return e.clip == clip; }));
}

const char* AudioLog::KindName(AudioPlayKind kind) {
  switch (kind) {
    case AudioPlayKind::Play: return "Play";
    case AudioPlayKind::OneShot: return "OneShot";
    case AudioPlayKind::AtPoint: return "AtPoint";
  }
  return "?";
}

std::string AudioLog::Format(const AudioPlayEntry& e) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "%.3f", e.time);
  std::string line = numbers;
  line += std::string(" ") + KindName(e.kind) + " " + e.clip + " on " + e.source;
  std::snprintf(numbers, sizeof numbers, " vol %gx%g", static_cast<double>(e.volume), static_cast<double>(e.volumeScale));
  line += numbers;
  if (e.listenerVolume != 1) {
    std::snprintf(numbers, sizeof numbers, " listener %g", static_cast<double>(e.listenerVolume));
    line += numbers;
  }
  if (e.muted) line += " muted";
  return line;
}

}  // namespace Engine
