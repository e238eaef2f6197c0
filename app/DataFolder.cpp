#include "DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/prefs/DataFolderLock.h"

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "snug";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "snug";
  return std::filesystem::current_path() / "snug-data";
}

void PrepareDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) throw UnusableDataFolder("the data folder path is empty");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    throw UnusableDataFolder("the data folder " + folder.string() + " is not a folder and cannot be created");
  // The probe is the lock file the run opens next, created here if it is not
  // there yet: a folder that takes a new file passes, and no probe file is
  // written and removed on every start. A link planted in its place is left
  // for the lock to refuse.
  const auto probe = folder / Engine::DataFolderLock::k_FileName;
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno != ELOOP) throw UnusableDataFolder("the data folder " + folder.string() + " is not writable");
}
