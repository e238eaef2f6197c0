#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The process id the holder wrote, or empty when the file holds none.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(got));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  for (char c : pid)
    if (c < '0' || c > '9') return {};
  return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : m_Path(folder / k_FileName) {
  // O_NOFOLLOW: a link planted in the folder cannot send the write elsewhere.
  m_Fd = ::open(m_Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (m_Fd < 0)
    throw std::runtime_error("cannot create the lock file " + Quoted(m_Path) + ": " + std::strerror(errno));
  if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? HolderOf(m_Fd) : std::string();
    ::close(m_Fd);
    m_Fd = -1;
    if (error != EWOULDBLOCK)
      throw std::runtime_error("cannot lock " + Quoted(m_Path) + ": " + std::strerror(error));
    throw DataFolderInUse("the data folder " + Quoted(folder) + " is in use by another running game" +
                          (holder.empty() ? "" : " (process " + holder + ")") +
                          "; only one may use a data folder at a time");
  }
  // Best effort: the id only makes the refusal clearer.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(m_Fd, 0) == 0 && ::pwrite(m_Fd, pid.data(), pid.size(), 0) < 0) {
    // Nothing to do: the lock itself is held.
  }
}

DataFolderLock::~DataFolderLock() {
  if (m_Fd < 0) return;
  ::flock(m_Fd, LOCK_UN);
  ::close(m_Fd);
}

}  // namespace Engine
