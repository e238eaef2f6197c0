/*
 * Finds the running program's path and, from it, the content folder; what can't be resolved comes
 * back as an empty path or the fallback, not as a filesystem exception.
 */
#include "ContentFolder.h"

#include <system_error>

std::filesystem::path RunningExecutable(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (argv0 == nullptr || *argv0 == '\0') return {};
  self = std::filesystem::canonical(argv0, ec);
  return ec ? std::filesystem::path() : self;
}

std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable,
                                           const std::filesystem::path& installed,
                                           const std::filesystem::path& fallback) {
  if (executable.empty()) return fallback;
  // /opt/bin/snug with ../share/snug/content gives /opt/share/snug/content; the ".." is worked out
  // on the text alone, without following links.
  const std::filesystem::path beside = (executable.parent_path() / installed).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(beside, ec) ? beside : fallback;
}
