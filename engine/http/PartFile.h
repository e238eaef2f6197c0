#pragma once
// A file download's temporary file beside its target: written as the body
// arrives, flushed to disk and renamed over the target only once the whole
// transfer succeeded, else removed, so a failed or short download never
// replaces what the target held.
#include <filesystem>
#include <string>

namespace Engine::detail {

class PartFile {
 public:
  explicit PartFile(const std::filesystem::path& target);
  ~PartFile();  // removes the temporary unless it was promoted
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool open() const { return m_Fd >= 0; }
  // Why the last step failed (the system's text).
  const std::string& error() const { return m_Error; }

  bool Write(const char* data, std::size_t size);
  // Flushes the bytes to disk, renames the file over the target and flushes
  // the folder, so that a crash leaves either the old target or the new one.
  bool Promote(const std::filesystem::path& target);

 private:
  int m_Fd = -1;
  std::string m_Path;
  std::string m_Error;
};

}  // namespace Engine::detail
