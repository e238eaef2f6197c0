#pragma once
// The content files a runtime reads as JSON again and again while it starts:
// each settings type's first use lists the assets folder and reads every file
// in it to find its type, the content check reads them once more, and the
// build list is read by the check and by the scene loader. Through this cache
// a file is read and parsed once and then served from memory for as long as
// it is unchanged on disk.
//
//   const auto list = runtime.contentFiles().Read(content / "scenes" / "build.json");
//
// Unchanged means the same file (device and inode), the same size and the same
// change times as at its read, asked of the file system with one stat. That
// only tells versions apart when the times had settled: a file changed within
// the clock's resolution of its read can keep its times, so a file whose
// times are that recent is read again at each use, and parsed again only
// when its bytes differ. A failed read or parse keeps nothing: it fails again,
// with the same message, until the file is mended.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/JsonFile.h"

namespace Engine {

class ContentFileCache {
 public:
  // How much older than a read a file's times must be for its stamp to tell
  // its versions apart: far beyond the clock's resolution and the lag of the
  // times file systems keep.
  static constexpr std::chrono::nanoseconds k_Settled = std::chrono::seconds(2);

  explicit ContentFileCache(std::chrono::nanoseconds settled = k_Settled) : m_Settled(settled) {}

  // The wall-clock time (as the file system keeps it) before which a file's
  // times count as settled, for a read about to begin now.
  static std::int64_t SettledBefore(std::chrono::nanoseconds settled = k_Settled);
  // Whether a stamp taken at a read whose SettledBefore was `by` tells that
  // version from any later one.
  static bool IsSettled(const ContentFileStamp& stamp, std::int64_t by) {
    return stamp.modified <= by && stamp.changed <= by;
  }

  // A file's text with the stamp it was read under, and whether that stamp
  // had settled by the read (so that it tells this version from later ones).
  struct TextRead {
    std::string text;
    ContentFileStamp stamp;
    bool settled = false;
  };
  // The same errors as ReadContentText.
  static TextRead ReadText(const std::filesystem::path& file, std::chrono::nanoseconds settled = k_Settled);
  // Whether the file still holds the version read, told by one stat. Only a
  // settled stamp can tell; for any other the answer is false, and the file's
  // bytes must be compared instead.
  static bool StillHolds(const std::filesystem::path& file, const TextRead& read);

  // The parsed file: the same value and the same errors as ReadJsonFile.
  // Shared, so a value in use stays whole when a read of a changed file
  // replaces it in the cache.
  std::shared_ptr<const Json> Read(const std::filesystem::path& file);

  // How many times a file was read from disk so far (each Read that was not
  // served from memory alone).
  std::size_t fileReads() const { return m_FileReads; }

 private:
  struct Entry {
    TextRead read;  // its text kept only while not settled, to tell a change by the bytes
    std::shared_ptr<const Json> value;
  };
  std::chrono::nanoseconds m_Settled;
  std::unordered_map<std::string, Entry> m_Files;  // by the file's normal path
  std::size_t m_FileReads = 0;
};

}  // namespace Engine
