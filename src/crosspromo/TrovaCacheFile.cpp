/*
 * Writes the cache so that a crash leaves the old file or the new one under its name, and reads it
 * back. A save encodes, writes a temporary in the same folder, flushes it and renames it over the
 * target. A load returns null when there is no file; one that cannot be read or decoded is
 * reported and renamed out of the way.
 */
#include "src/crosspromo/TrovaCacheFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "src/crosspromo/TrovaCacheCodec.h"

namespace Trova {
namespace {

const std::string k_TempPrefix = std::string(".") + Trova_Ads::k_FileName + ".tmp-";

// Reads errno, which is why callers save it before their cleanup calls and put it back afterwards.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("Trova: cannot write the cache file: " + what + ": " + std::strerror(errno));
}

// Temporary files of saves that a crash cut short.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  // Errors are ignored, as a leftover does not hinder the save. A matching name may also belong to
  // a save in progress, so two saves into one folder must not overlap.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(k_TempPrefix, 0) == 0) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

void Report(const std::string& message) {
  try {
    Engine::Logger::Default().LogError(message);
  } catch (const std::logic_error&) {
    // no logger around (a tool): the result says enough
  }
}

}  // namespace

void Trova_Ads::SaveTrova_DataFile(const Trova_Data& data) { SaveTrova_DataFile(data, Engine::Application::persistentDataPath()); }

std::shared_ptr<Trova_Data> Trova_Ads::GetData() { return GetData(Engine::Application::persistentDataPath()); }

void Trova_Ads::SaveTrova_DataFile(const Trova_Data& data, const std::filesystem::path& folder,
                                   const std::function<void()>& beforeRename) {
  // Comes first so that a RecordError leaves the folder untouched.
  const std::vector<std::uint8_t> bytes = EncodeCache(data);
  RemoveStaleTemporaries(folder);
  // mkstemp replaces the six X's in place, so temp holds the real name afterwards.
  std::string temp = (folder / (k_TempPrefix + "XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail("cannot create a temporary file in " + folder.string());
  std::size_t written = 0;
  while (written < bytes.size()) {
    // One call may take only part: if 4096 of 10000 bytes went out, the next starts at 4096 with
    // 5904 to go.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      Fail("writing " + temp);
    }
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename; otherwise a power cut could leave the target's name on incomplete
  // contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    Fail("flushing " + temp);
  }
  // The temporary is complete here and the old cache still in place. If this throws, the temporary
  // stays until the next save removes it.
  if (beforeRename) beforeRename();
  const std::filesystem::path target = folder / k_FileName;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    Fail("renaming it to " + target.string());
  }
  // Syncing the folder makes the rename itself durable. The new file is already in place, so a
  // failure here is ignored.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::shared_ptr<Trova_Data> Trova_Ads::GetData(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / k_FileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nullptr;

  std::string why;
  std::optional<Trova_Data> data;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = "its size cannot be read";
  } else if (size > k_MaxCacheBytes) {
    why = "the file is larger than the cache allows";
  } else {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty file passes this test with 0 bytes read; DecodeCache then refuses it as shorter
    // than its header.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size()))
      why = "it cannot be read";
    else
      data = DecodeCache(bytes.data(), bytes.size(), &why);
  }
  if (data) return std::make_shared<Trova_Data>(std::move(*data));

  // Set aside, so that it is neither read again nor silently overwritten.
  std::filesystem::path aside = file;
  aside += k_SetAsideSuffix;
  // Success clears ec, so ec picks the ending of the report below. On failure the file stays, and
  // the next load meets it again.
  std::filesystem::rename(file, aside, ec);
  Report("Trova: the cache file " + file.string() + " is unreadable (" + why + ")" +
         (ec ? "; it could not be set aside: " + ec.message() : "; set aside as " + aside.filename().string()));
  return nullptr;
}

}  // namespace Trova
