/*
 * Records played sounds in a bounded list of recent entries, with play counts per clip beside it,
 * and formats entries as text lines. Trimming the list leaves the counts alone, so CountOf covers
 * every play since the last Clear, including those whose entries are gone.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

void AudioLog::Record(AudioPlayEntry entry) {
  // Dropping a whole block at once keeps the cost of a record constant on average.
  if (m_Entries.size() >= 2 * k_Kept)
    m_Entries.erase(m_Entries.begin(), m_Entries.begin() + static_cast<std::ptrdiff_t>(m_Entries.size() - k_Kept));
  // Looked up by view, so the clip name is copied into the map only at its first play.
  auto counted = m_PlaysByClip.find(std::string_view(entry.clip));
  if (counted == m_PlaysByClip.end()) counted = m_PlaysByClip.emplace(entry.clip, 0).first;
  ++counted->second;
  ++m_Recorded;
  // Must come last, because the move empties the clip name that the count above reads.
  m_Entries.push_back(std::move(entry));
}

void AudioLog::Clear() {
  m_Entries.clear();
  m_PlaysByClip.clear();
  m_Recorded = 0;
}

std::size_t AudioLog::CountOf(std::string_view clip) const {
  const auto it = m_PlaysByClip.find(clip);
  return it != m_PlaysByClip.end() ? it->second : 0;
}

const char* AudioLog::KindName(AudioPlayKind kind) {
  switch (kind) {
    case AudioPlayKind::Play: return "Play";
    case AudioPlayKind::OneShot: return "OneShot";
    case AudioPlayKind::AtPoint: return "AtPoint";
  }
  return "?";
}

// Gives lines such as "1.250 OneShot tap on Door vol 0.8x0.5 listener 0.5 muted"; the listener
// part is left out at full volume.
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
