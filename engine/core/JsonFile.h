#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Registry.h"

namespace Engine {

// Reads and parses a content file (a scene, the build list, a settings asset);
// DataError naming the file when it cannot be read, breaks the limits of
// ContentLimits.h (checked before it is parsed) or is not valid JSON.
Json ReadJsonFile(const std::filesystem::path& path);

// What tells one version of a file from another without reading it: which
// file it is, its size and its change times (nanoseconds since the epoch).
struct ContentFileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;  // the status change: any write, rename or change of times moves it
  bool operator==(const ContentFileStamp&) const = default;
};

// The text of a content file, unparsed: the same errors as ReadJsonFile for a
// file that is missing, not a regular file, over the size limit or unreadable.
// With `stamp`, also the stamp of the file as it was opened for the read.
std::string ReadContentText(const std::filesystem::path& path, ContentFileStamp* stamp = nullptr);

// The stamp of the regular file at `path` as it is now; false when there is
// none there (then reading it gives the error).
bool StampContentFile(const std::filesystem::path& path, ContentFileStamp& stamp);

}  // namespace Engine
