#pragma once
// File handling for the persistence helpers: names from callers become paths
// only after they are checked to be single plain names inside their folder;
// files are replaced durably; files are read with a size bound.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim {

// Raised for a folder or file name that could make a path do something else
// than name an entry inside its folder.
class UnsafePathError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class SerializationFiles {
 public:
  SerializationFiles() = delete;

  static constexpr std::size_t k_MaxNameBytes = 255;

  // A name is accepted when it is one plain entry name: not empty, at most 255
  // bytes, not "." or "..", and free of '/', '\\', NUL and other control
  // characters. ("a..b" is a plain name; only ".." as the whole name climbs.)
  static bool IsSafeName(std::string_view name);
  // Throws UnsafePathError naming `what` ("folder name", "file name") unless
  // IsSafeName.
  static void RequireSafeName(std::string_view name, std::string_view what);
  // A whole path from code must not hold NUL (the system would cut it there).
  static void RequirePlainPath(std::string_view path);

  // root / folderName / fileName, the folder left out when empty. Both names
  // are checked first.
  static std::filesystem::path JoinInside(const std::filesystem::path& root, std::string_view folderName,
                                          std::string_view fileName);
  // Throws UnsafePathError unless `path`, with the links on its existing part
  // followed, lies inside `root` (also with its links followed). So a link
  // planted inside the folder cannot send a save or load elsewhere.
  static void RequireInside(const std::filesystem::path& root, const std::filesystem::path& path);

  // Replaces `path` with `data`: a temporary file in the same folder is written,
  // flushed to disk and renamed over the old file, then the folder is flushed.
  // On failure the old file is left as it was and the temporary file removed;
  // the error (std::filesystem::filesystem_error) reaches the caller.
  static void WriteDurably(const std::filesystem::path& path, ByteView data);
  // The file's bytes; absent when there is no such file (or a part of the path
  // is not a folder). A file over maxBytes is a SerializationError, found
  // before its contents are read; other failures are filesystem errors.
  static std::optional<Bytes> ReadBounded(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace BrevikSDKSlim
