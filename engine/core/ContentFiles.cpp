/*
 * Keeps each file's parsed JSON and hands it out again while the file's stamp shows no change.
 * Read asks StillHolds first; failing that, it reads the text again and parses it only if it may
 * differ.
 */
#include "engine/core/ContentFiles.h"

#include <chrono>
#include <utility>

#include "engine/core/ContentLimits.h"

namespace Engine {
// The file system's times are of the wall clock.
std::int64_t ContentFileCache::SettledBefore(std::chrono::nanoseconds settled) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() -
         settled.count();
}

ContentFileCache::TextRead ContentFileCache::ReadText(const std::filesystem::path& file,
                                                      std::chrono::nanoseconds settled) {
  // Taken before the read, so the time spent reading does not count towards settling.
  const std::int64_t settledBy = SettledBefore(settled);
  TextRead read;
  read.text = ReadContentText(file, &read.stamp);
  read.settled = IsSettled(read.stamp, settledBy);
  return read;
}

bool ContentFileCache::StillHolds(const std::filesystem::path& file, const TextRead& read) {
  ContentFileStamp now;
  // An unsettled read is never reused on its stamp alone; Read then compares the text.
  return read.settled && StampContentFile(file, now) && now == read.stamp;
}

std::shared_ptr<const Json> ContentFileCache::Read(const std::filesystem::path& file) {
  const std::string key = file.lexically_normal().string();
  auto kept = m_Files.find(key);
  if (kept != m_Files.end() && StillHolds(file, kept->second.read)) return kept->second.value;
  try {
    TextRead read = ReadText(file, m_Settled);
    ++m_FileReads;
    // A settled entry has dropped its text, leaving nothing to compare, so it is parsed again.
    if (kept == m_Files.end() || kept->second.read.settled || kept->second.read.text != read.text) {
      Json value = ParseContent(read.text, file.string());
      kept = m_Files.insert_or_assign(key, Entry{}).first;
      // A new value, not a change to the old one: callers still holding the earlier pointer keep
      // their data.
      kept->second.value = std::make_shared<const Json>(std::move(value));
    }
    Entry& entry = kept->second;
    if (read.settled) read.text.clear();
    entry.read = std::move(read);
    return entry.value;
  } catch (...) {
    // After a failed read or parse no old value remains to be handed out.
    m_Files.erase(key);
    throw;
  }
}

}  // namespace Engine
