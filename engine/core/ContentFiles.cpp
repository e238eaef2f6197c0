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

std::shared_ptr<const Json> ContentFileCache::Read(const std::filesystem::path& file) {
  const std::string key = file.lexically_normal().string();
  auto kept = m_Files.find(key);
  if (kept != m_Files.end() && kept->second.settled) {
    ContentFileStamp now;
    if (StampContentFile(file, now) && now == kept->second.stamp) return kept->second.value;
  }
  try {
    const std::int64_t settledBy = SettledBefore(m_Settled);
    ContentFileStamp stamp;
    std::string text = ReadContentText(file, &stamp);
    ++m_FileReads;
    const bool settled = IsSettled(stamp, settledBy);
    if (kept == m_Files.end() || kept->second.settled || kept->second.text != text) {
      Json value = ParseContent(text, file.string());
      kept = m_Files.insert_or_assign(key, Entry{}).first;
      kept->second.value = std::make_shared<const Json>(std::move(value));
    }
    Entry& entry = kept->second;
    entry.stamp = stamp;
    entry.settled = settled;
    entry.text = settled ? std::string() : std::move(text);
    return entry.value;
  } catch (...) {
    m_Files.erase(key);
    throw;
  }
}

}  // namespace Engine
