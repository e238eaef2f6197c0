#pragma once
// One running game per data folder. Two processes writing one preferences
// store interleave their counters (each reads, steps and writes back its own
// view), so the second to start is refused instead.
//
// The lock is an advisory lock (flock) on "<folder>/instance.lock", held for
// the lock object's life. The system drops it when the process ends, however it
// ends, so a killed game never leaves the folder locked. The file holds the
// holder's process id, which the refusal quotes.
//   Engine::DataFolderLock lock(dataDir);  // throws DataFolderInUse when another process holds it
#include <filesystem>
#include <stdexcept>

namespace Engine {

class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr const char* k_FileName = "instance.lock";

  // Takes the folder's lock without waiting. Throws DataFolderInUse naming the
  // folder (and the holder's process id, when it wrote one) when another open
  // lock holds it, std::runtime_error when the lock file cannot be made.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
  int m_Fd = -1;
};

}  // namespace Engine
