/*
 * Reads files whole and replaces files through a temporary sibling. Both writers get the temporary
 * from CreateTempBeside, fill it, flush it, rename it over the destination and then flush the
 * folder; Publish does this for bytes in memory, while CopyFileAtomically runs its own sequence
 * around the library's copy. The order matters: a rename before the flush could leave the final
 * name on incomplete data after a crash. Failures up to the rename surface as EditorStepError.
 */
#include "src/editor/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "src/editor/EditorErrors.h"

namespace BrevikSDKSlim {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& i_Path) { return "\"" + i_Path.string() + "\""; }

// A name beside the destination that no other writer picks: the destination's
// name, a dot and a random suffix, created exclusively.
struct TempFile {
  fs::path path;
  // -1 when there is no open descriptor, which tells the cleanup in Publish not to close one.
  int fd = -1;
};

// The temporary sits in the destination's own folder because a rename cannot cross file systems.
// For "a.xml" a candidate looks like "a.xml.tmp-123456789".
TempFile CreateTempBeside(const fs::path& i_Dest) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path candidate = i_Dest;
    candidate += ".tmp-" + std::to_string(random() % 1000000000ull);
    // O_EXCL makes the open fail when the name exists; only that failure leads to another random
    // suffix, for at most 16 tries. The process's umask can narrow the 0644.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return {candidate, fd};
    if (errno != EEXIST)
      throw EditorStepError("cannot create a temporary file beside " + Quoted(i_Dest) + ": " + std::strerror(errno));
  }
  throw EditorStepError("cannot create a temporary file beside " + Quoted(i_Dest));
}

// write may take fewer bytes than offered: if it accepts 4 of 10, done becomes 4 and the next call
// offers the remaining 6. A call interrupted by a signal is repeated, and empty input makes no
// call.
void WriteAll(int i_Fd, std::string_view i_Bytes) {
  std::size_t done = 0;
  while (done < i_Bytes.size()) {
    const ssize_t n = ::write(i_Fd, i_Bytes.data() + done, i_Bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "write");
    }
    done += static_cast<std::size_t>(n);
  }
}

// Flushes the folder so the rename itself survives a crash.
void SyncFolder(const fs::path& i_Folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(i_Folder.empty() ? "." : i_Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Ignored because the rename has already happened: throwing would report a failed write for a
  // file that has been replaced.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Publish(TempFile& io_Temp, const fs::path& i_Dest, std::string_view i_Bytes, fs::perms i_Perms, bool i_SetPerms) {
  try {
    WriteAll(io_Temp.fd, i_Bytes);
    // Set on the descriptor before the rename, so the file never appears under its final name with
    // other permissions; unlike the mode given to open, these bits are not cut by the umask.
    if (i_SetPerms && ::fchmod(io_Temp.fd, static_cast<mode_t>(i_Perms)) != 0)
      throw std::system_error(errno, std::generic_category(), "chmod");
    if (::fsync(io_Temp.fd) != 0) throw std::system_error(errno, std::generic_category(), "fsync");
    const int fd = io_Temp.fd;
    // Cleared before close is called, so a failing close does not make the handler close the same
    // number again.
    io_Temp.fd = -1;
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "close");
    fs::rename(io_Temp.path, i_Dest);
  } catch (const std::exception& e) {
    if (io_Temp.fd >= 0) ::close(io_Temp.fd);
    std::error_code ignored;
    // The error_code form does not throw, so a failed removal cannot hide the original error.
    fs::remove(io_Temp.path, ignored);
    throw EditorStepError("cannot write " + Quoted(i_Dest) + ": " + e.what());
  }
  SyncFolder(i_Dest.parent_path());
}

}  // namespace

std::string ReadWholeFile(const fs::path& i_File, std::size_t i_MaxBytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(i_File, ec);
  if (!fs::exists(status)) throw EditorStepError("there is no file " + Quoted(i_File));
  if (!fs::is_regular_file(status)) throw EditorStepError(Quoted(i_File) + " is not a regular file");
  const std::uintmax_t size = fs::file_size(i_File, ec);
  if (ec) throw EditorStepError("cannot read " + Quoted(i_File) + ": " + ec.message());
  // Checked before the buffer is allocated; a file of exactly i_MaxBytes passes.
  if (size > i_MaxBytes)
    throw EditorStepError(Quoted(i_File) + " is larger than " + std::to_string(i_MaxBytes) + " bytes");
  std::ifstream in(i_File, std::ios::binary);
  if (!in) throw EditorStepError("cannot open " + Quoted(i_File));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A short read means the file shrank after its size was taken, and a byte left over means it
  // grew. An empty file passes both tests and gives an empty string.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()) || in.peek() != std::ifstream::traits_type::eof())
    throw EditorStepError("cannot read " + Quoted(i_File) + ": it changed while being read");
  return bytes;
}

void WriteFileAtomically(const fs::path& i_File, std::string_view i_Bytes) {
  TempFile temp = CreateTempBeside(i_File);
  // Keep the permissions of a file being replaced.
  std::error_code ec;
  const fs::file_status old = fs::status(i_File, ec);
  const bool keepPerms = !ec && fs::is_regular_file(old);
  // With no regular file to replace, the temporary keeps the mode it was created with.
  Publish(temp, i_File, i_Bytes, keepPerms ? old.permissions() : fs::perms::none, keepPerms);
}

void CopyFileAtomically(const fs::path& i_Source, const fs::path& i_Dest) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(i_Source, ec)))
    throw EditorStepError(Quoted(i_Source) + " is not a regular file");
  // Created here only to claim the name. The copy opens it again by path and needs
  // overwrite_existing because the file is already there.
  TempFile temp = CreateTempBeside(i_Dest);
  ::close(temp.fd);
  temp.fd = -1;
  try {
    // The library copies without reading the whole file into memory.
    fs::copy_file(i_Source, temp.path, fs::copy_options::overwrite_existing);
    // fsync acts on the file and not just on writes made through this descriptor, so opening it
    // read-only is enough to flush what the library copied.
    const int fd = ::open(temp.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open");
    const int synced = ::fsync(fd);
    ::close(fd);
    if (synced != 0) throw std::system_error(errno, std::generic_category(), "fsync");
    fs::rename(temp.path, i_Dest);
  } catch (const std::exception& e) {
    std::error_code ignored;
    fs::remove(temp.path, ignored);
    throw EditorStepError("cannot copy " + Quoted(i_Source) + " to " + Quoted(i_Dest) + ": " + e.what());
  }
  SyncFolder(i_Dest.parent_path());
}

}  // namespace BrevikSDKSlim
