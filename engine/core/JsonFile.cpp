#include "engine/core/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/ContentLimits.h"

namespace Engine {
namespace {

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

ContentFileStamp StampOf(const struct stat& info) {
  const auto nanoseconds = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

}  // namespace

bool StampContentFile(const std::filesystem::path& path, ContentFileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp = StampOf(info);
  return true;
}

std::string ReadContentText(const std::filesystem::path& path, ContentFileStamp* stamp) {
  const std::string source = path.string();
  // One open and one stat answer what the file is; the size is judged before
  // anything is read, so an oversized file costs nothing. Non-blocking, so a
  // pipe put in a file's place cannot hold the reader (it is refused below).
  const FileCloser in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw DataError(source + ": no such file");
    throw DataError("cannot read " + source);
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) throw DataError("cannot read " + source);
  if (!S_ISREG(info.st_mode)) throw DataError(source + ": not a regular file");
  CheckContentSize(static_cast<std::size_t>(info.st_size), source);
  if (stamp != nullptr) *stamp = StampOf(info);
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataError("cannot read " + source + ": a read failed");
    if (n == 0) break;  // shorter than it was a moment ago
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

Json ReadJsonFile(const std::filesystem::path& path) { return ParseContent(ReadContentText(path), path.string()); }

}  // namespace Engine
