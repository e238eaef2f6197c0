/*
 * Turns caller-supplied names into paths that stay under a root folder, and moves whole files to
 * and from disk. Names pass a character check before JoinInside builds a path from them, while
 * RequireInside looks at the finished path with its links followed. Writing goes through a
 * temporary file and a rename; reading fills a buffer whose size is capped from the start.
 * WriteDurably and ReadBounded take the path as given, so callers run the path checks first.
 */
#include "src/foundation/SerializationFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace BrevikSDKSlim {

namespace fs = std::filesystem;

namespace {

// Reads errno itself, so it has to be called straight after the failing system call, before
// anything else can overwrite the value.
[[noreturn]] void ThrowErrno(const char* what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::system_category()));
}

// Closes a descriptor on every way out.
struct FileDescriptor {
  int fd = -1;
  explicit FileDescriptor(int f) : fd(f) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Closes now, reporting the error (a failed close can mean lost writes).
  void Close(const fs::path& path) {
    const int f = fd;
    // Cleared before the close, so that the destructor does not close the same number a second
    // time when ThrowErrno unwinds.
    fd = -1;
    if (::close(f) != 0) ThrowErrno("close", path);
  }
};

// The path with its links followed as far as it exists, without a trailing
// empty component.
fs::path Resolved(const fs::path& path) {
  fs::path resolved = fs::weakly_canonical(fs::absolute(path));
  // A trailing slash gives an empty last component: "/data/" iterates as "/", "data", "", and the
  // "" would not match "a" when RequireInside compares it with "/data/a".
  if (!resolved.has_filename() && resolved.has_parent_path() && resolved != resolved.root_path())
    resolved = resolved.parent_path();
  return resolved;
}

}  // namespace

bool SerializationFiles::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > k_MaxNameBytes || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    // Bytes of multi-byte UTF-8 characters are 0x80 and up; as signed chars they would be negative
    // and be taken for control characters.
    const auto c = static_cast<unsigned char>(ch);
    return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
  });
}

void SerializationFiles::RequireSafeName(std::string_view name, std::string_view what) {
  if (IsSafeName(name)) return;
  std::string shown;
  for (char ch : name.substr(0, 64)) {
    const auto c = static_cast<unsigned char>(ch);
    shown += c < 0x20 || c == 0x7F ? '?' : ch;
  }
  throw UnsafePathError(std::string(what) + " \"" + shown + (name.size() > 64 ? "..." : "") +
                        "\" is not a plain name inside its folder");
}

void SerializationFiles::RequirePlainPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) throw UnsafePathError("a path holds a NUL character");
}

fs::path SerializationFiles::JoinInside(const fs::path& root, std::string_view folderName, std::string_view fileName) {
  if (!folderName.empty()) RequireSafeName(folderName, "folder name");
  RequireSafeName(fileName, "file name");
  fs::path path = root;
  if (!folderName.empty()) path /= fs::path(std::string(folderName));
  return path / fs::path(std::string(fileName));
}

void SerializationFiles::RequireInside(const fs::path& root, const fs::path& path) {
  const fs::path base = Resolved(root);
  const fs::path target = Resolved(path);
  // Compared component by component, not as text, so "/data2/a" is not inside "/data". The root
  // itself passes, since only the components of base have to be matched.
  const auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  if (b != base.end())
    throw UnsafePathError("\"" + path.string() + "\" leads outside \"" + root.string() + "\"");
}

void SerializationFiles::WriteDurably(const fs::path& path, ByteView data) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string temporary = (folder / ".snug-save-XXXXXX").string();
  // mkstemp fills in the X's in place, so from here on temporary holds the real name. The file
  // shares the target's folder because rename cannot cross file systems.
  FileDescriptor file(::mkstemp(temporary.data()));
  if (file.fd < 0) ThrowErrno("create a temporary file", folder);
  bool renamed = false;
  // Holds references, so it sees renamed change later. Being declared after both variables, it is
  // destroyed before them.
  struct RemoveUnlessRenamed {
    const std::string& name;
    const bool& renamed;
    ~RemoveUnlessRenamed() {
      if (!renamed) ::unlink(name.c_str());
    }
  } cleanup{temporary, renamed};

  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(file.fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("write", temporary);
    }
    written += static_cast<std::size_t>(n);
  }
  // The contents must be on disk before the rename, or a crash could leave the final name on a
  // file with missing data.
  if (::fsync(file.fd) != 0) ThrowErrno("flush", temporary);
  file.Close(temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("replace", path);
  renamed = true;

  // The rename is durable once the folder's entry list is on disk too.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) ThrowErrno("open folder", folder);
  // EINVAL is let pass: it is the answer where a folder cannot be synced.
  if (::fsync(dir.fd) != 0 && errno != EINVAL) ThrowErrno("flush folder", folder);
  dir.Close(folder);
}

std::optional<Bytes> SerializationFiles::ReadBounded(const fs::path& path, std::size_t maxBytes) {
  // Non-blocking, so that a pipe put in the file's place cannot stall the read.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowErrno("open", path);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) ThrowErrno("inspect", path);
  if (S_ISDIR(info.st_mode)) {
    // Opening a folder for reading succeeds, so the error is set by hand for ThrowErrno to pick
    // up.
    errno = EISDIR;
    ThrowErrno("read", path);
  }
  if (!S_ISREG(info.st_mode)) throw SerializationError("\"" + path.string() + "\" is not a regular file");
  const auto announced = static_cast<std::size_t>(info.st_size);
  if (announced > maxBytes)
    throw SerializationError("\"" + path.string() + "\" has " + std::to_string(announced) +
                             " bytes, over the bound of " + std::to_string(maxBytes));

  // Read to the end, which may differ from the announced size if the file is
  // changing; the bound holds either way.
  Bytes out(std::min(announced, maxBytes) + 1);
  // The extra byte in the buffer lets a steady file finish without growing it: 10 bytes fill 10 of
  // 11 places, then the next read returns 0.
  std::size_t total = 0;
  for (;;) {
    if (total == out.size()) {
      if (out.size() > maxBytes) break;
      // Growth stops one byte past the bound, enough to tell "too large" from "just full". With a
      // bound of 10 and 3 announced bytes the size goes 4, 8, 11; filling all 11 ends the loop for
      // the check below.
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(file.fd, out.data() + total, out.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("read", path);
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (total > maxBytes)
    throw SerializationError("\"" + path.string() + "\" grew over the bound of " + std::to_string(maxBytes) + " bytes");
  file.Close(path);
  out.resize(total);
  return out;
}

}  // namespace BrevikSDKSlim
