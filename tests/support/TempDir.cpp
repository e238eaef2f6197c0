/*
 * Builds names from prefix, process id and a shared counter, so concurrent test processes get
 * separate folders.
 */
#include "TempDir.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

TempDir::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    m_Path = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // An existing folder yields false, and the next number is tried.
    if (std::filesystem::create_directory(m_Path, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}
