/*
 * Keeps a download in a hidden temporary until Promote puts it in place. m_Fd and m_Path track
 * separately what is left to close and to remove, so the destructor cleans up correctly after a
 * failure at any step.
 */
#include "engine/http/PartFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine::detail {

PartFile::PartFile(const std::filesystem::path& target) {
  // The same folder as the target, so the rename stays within one file system: "saves/a.bin" gives
  // "saves/.a.bin.part-XXXXXX", whose X's mkstemp replaces in place.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
  m_Fd = ::mkstemp(pattern.data());
  if (m_Fd >= 0) m_Path = pattern;
  else m_Error = std::strerror(errno);
}

PartFile::~PartFile() {
  if (m_Fd >= 0) ::close(m_Fd);
  if (!m_Path.empty()) {
    std::error_code ec;
    // The error_code overload does not throw, as a destructor requires.
    std::filesystem::remove(m_Path, ec);
  }
}

bool PartFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked: if 6 of 10 are taken, the loop goes on with the last
    // 4.
    const ssize_t n = ::write(m_Fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_Error = std::strerror(errno);
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PartFile::Promote(const std::filesystem::path& target) {
  // Closed whatever the flush says, so a failed flush leaks no descriptor.
  const bool flushed = ::fsync(m_Fd) == 0;
  // Saved now, since close may overwrite errno.
  const int flushError = errno;
  const bool closed = ::close(m_Fd) == 0;
  m_Fd = -1;
  if (!flushed || !closed) {
    m_Error = std::strerror(flushed ? errno : flushError);
    return false;
  }
  if (::rename(m_Path.c_str(), target.c_str()) != 0) {
    m_Error = std::strerror(errno);
    return false;
  }
  m_Path.clear();
  const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace Engine::detail
