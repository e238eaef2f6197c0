/*
 * Registers a SQLite file system that wraps the default one and shadows on-disk state in memory.
 * Open seeds the shadow with files that already exist, Sync replaces a file's shadow with its
 * current content, Delete drops it, and Write can freeze the whole shadow at an armed moment.
 * PowerLoss then writes the frozen map, or the live one if nothing froze, into a folder. SQLite
 * calls plain functions, so the state sits in globals set up by the constructor and torn down by
 * the destructor: one instance at a time, outliving every connection opened through it.
 */
#include "PrefsPowerLossVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

sqlite3_vfs* g_Real = nullptr;
sqlite3_vfs g_Vfs{};
// Atomic because Sync reads it without taking the disk's lock.
std::atomic<bool> g_FailSyncs{false};

// What the disk holds for good, by the full path SQLite opens the file with.
struct Disk {
  std::mutex lock;
  // Written at open, sync and delete, not by ordinary writes, so unsynced bytes never show up
  // here.
  std::map<std::string, std::string> kept;
  // Not cleared when a file is deleted, so a journal that is deleted and created again goes on
  // counting; tests compare differences.
  std::map<std::string, int> syncs;
  std::string loseAtWriteTo;  // armed: the file whose next write takes the power
  // Empty until the armed write happens; once set, later syncs and deletes still change the live
  // map but no longer what PowerLoss writes.
  std::optional<std::map<std::string, std::string>> atLoss;  // the disk when the power went
};
Disk* g_Disk = nullptr;

// Gives an empty string when the file cannot be opened.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Our file wraps the real VFS's, which lives right behind it in the memory
// SQLite gives us (szOsFile covers both).
struct TrackedFile {
  sqlite3_file base;
  const char* name;  // SQLite keeps it valid until xClose; null for temporary files
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// With 8-byte pointers the wrapper is 8 + 8 = 16 bytes, so the real file starts at a 16-byte
// boundary; another field could break that.
static_assert(sizeof(TrackedFile) % alignof(std::max_align_t) == 0, "the real file behind ours must stay aligned");

TrackedFile* Tracked(sqlite3_file* file) { return reinterpret_cast<TrackedFile*>(file); }
// The real methods cast the pointer to their own file type, so every forwarder must pass this one
// and not the wrapper.
sqlite3_file* Real(sqlite3_file* file) { return Tracked(file)->Real(); }
const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* file) { return RealMethods(file)->xClose(Real(file)); }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return RealMethods(file)->xRead(Real(file), data, amount, offset);
}
// The armed write lands on the kept bytes alone, then the disk is frozen.
void LosePowerAt(const std::string& name, const void* data, int amount, sqlite3_int64 offset) {
  std::lock_guard guard(g_Disk->lock);
  // Only the first matching write counts; later ones find the loss already recorded.
  if (g_Disk->atLoss || g_Disk->loseAtWriteTo != name) return;
  auto disk = g_Disk->kept;
  std::string& bytes = disk[name];
  const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(amount);
  // A write past the kept end leaves a zero-filled gap: with 4096 bytes kept, 4096 more at offset
  // 8192 grow the file to 12288, and bytes 4096 to 8191 are zero.
  if (bytes.size() < end) bytes.resize(end, '\0');
  std::memcpy(bytes.data() + offset, data, static_cast<std::size_t>(amount));
  g_Disk->atLoss = std::move(disk);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (const char* name = Tracked(file)->name) LosePowerAt(name, data, amount, offset);
  // The real write goes ahead even after the simulated loss, so the running store notices nothing
  // and finishes its checkpoint.
  return RealMethods(file)->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return RealMethods(file)->xTruncate(Real(file), size); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return RealMethods(file)->xFileSize(Real(file), size); }

// A sync that went through keeps the file's whole content as it is now.
int Sync(sqlite3_file* file, int flags) {
  // Returns before the real sync, so neither the kept bytes nor the count changes.
  if (g_FailSyncs) return SQLITE_IOERR_FSYNC;
  const int rc = RealMethods(file)->xSync(Real(file), flags);
  const char* name = Tracked(file)->name;
  if (rc != SQLITE_OK || name == nullptr) return rc;
  sqlite3_int64 size = 0;
  if (const int sized = FileSize(file, &size); sized != SQLITE_OK) return sized;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // An empty file is still recorded when synced, so it reappears after a loss as a file of no
  // bytes, unlike one never synced.
  if (size > 0) {
    if (const int read = Read(file, bytes.data(), static_cast<int>(size), 0); read != SQLITE_OK) return read;
  }
  std::lock_guard guard(g_Disk->lock);
  g_Disk->kept[name] = std::move(bytes);
  ++g_Disk->syncs[name];
  return SQLITE_OK;
}

int Lock(sqlite3_file* file, int level) { return RealMethods(file)->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return RealMethods(file)->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return RealMethods(file)->xCheckReservedLock(Real(file), out); }
int FileControl(sqlite3_file* file, int op, void* arg) { return RealMethods(file)->xFileControl(Real(file), op, arg); }
int SectorSize(sqlite3_file* file) { return RealMethods(file)->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return RealMethods(file)->xDeviceCharacteristics(Real(file)); }
// The shared-memory file is opened inside the real file system rather than through Open, so it
// never enters the kept map.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return RealMethods(file)->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return RealMethods(file)->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { RealMethods(file)->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return RealMethods(file)->xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return RealMethods(file)->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return RealMethods(file)->xUnfetch(Real(file), offset, page);
}

// The initialisers are positional and must follow the field order of sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory and fetch methods are present.
const sqlite3_io_methods g_Methods{3,        Close,       Read,     Write,      Truncate,   Sync,
                                   FileSize, Lock,        Unlock,   CheckReservedLock,     FileControl,
                                   SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                   ShmUnmap, Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // The methods pointer starts null, which tells SQLite there is nothing to close if Open returns
  // early below.
  auto* tracked = new (file) TrackedFile{{nullptr}, name};
  if (name != nullptr) {
    std::lock_guard guard(g_Disk->lock);
    // A file that was on the disk before we first saw it counts as synced.
    std::error_code ec;
    // Must run before the real open, which may create the file and make a new one look as if it
    // had been there. A name already kept is left alone, so reopening a file does not turn its
    // unsynced writes into synced ones.
    if (!g_Disk->kept.contains(name) && fs::is_regular_file(name, ec)) g_Disk->kept[name] = ReadFile(name);
  }
  sqlite3_file* real = tracked->Real();
  const int rc = g_Real->xOpen(g_Real, name, real, flags, outFlags);
  if (real->pMethods == nullptr) return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
  if (real->pMethods->iVersion < 3) {
    real->pMethods->xClose(real);
    return SQLITE_CANTOPEN;  // every method is forwarded, so the real file must have them all
  }
  // Set even when the open failed: SQLite then closes our file, which closes the real one.
  file->pMethods = &g_Methods;
  return rc;
}

// A file SQLite deletes is gone for good.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  const int rc = g_Real->xDelete(g_Real, name, syncDir);
  if (rc == SQLITE_OK) {
    std::lock_guard guard(g_Disk->lock);
    // Runs only after a successful delete; a failed one leaves the kept bytes in place.
    g_Disk->kept.erase(name);
  }
  return rc;
}

}  // namespace

PowerLossVfs::PowerLossVfs() {
  // Looked up before ours is registered as the default, since otherwise the wrapper would find and
  // call itself.
  g_Real = sqlite3_vfs_find(nullptr);
  if (g_Real == nullptr) throw std::runtime_error("no default SQLite file system");
  g_Disk = new Disk;
  g_FailSyncs = false;
  // The copy supplies every entry not replaced below, such as path resolution and file existence
  // checks.
  g_Vfs = *g_Real;
  g_Vfs.zName = "snug-power-loss";
  g_Vfs.pNext = nullptr;
  // SQLite allocates this many bytes per file, so it must cover the wrapper plus the real file
  // behind it.
  g_Vfs.szOsFile = static_cast<int>(sizeof(TrackedFile)) + g_Real->szOsFile;
  g_Vfs.xOpen = Open;
  g_Vfs.xDelete = Delete;
  if (sqlite3_vfs_register(&g_Vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the power-loss disk");
}

PowerLossVfs::~PowerLossVfs() {
  sqlite3_vfs_unregister(&g_Vfs);
  // Registering the real one again with the default flag makes it the default for connections
  // opened afterwards.
  sqlite3_vfs_register(g_Real, 1);
  delete g_Disk;
  g_Disk = nullptr;
  g_FailSyncs = false;
}

void PowerLossVfs::FailSyncs(bool fail) { g_FailSyncs = fail; }

int PowerLossVfs::SyncsOf(const std::filesystem::path& path) const {
  std::lock_guard guard(g_Disk->lock);
  // Keys are the full paths SQLite passes to Open, so the path is made absolute and normalised to
  // match.
  const auto it = g_Disk->syncs.find(fs::absolute(path).lexically_normal().string());
  return it == g_Disk->syncs.end() ? 0 : it->second;
}

void PowerLossVfs::LosePowerAtNextWriteTo(const std::filesystem::path& path) {
  std::lock_guard guard(g_Disk->lock);
  g_Disk->loseAtWriteTo = fs::absolute(path).lexically_normal().string();
  // Forgets an earlier loss, so the disk can be armed again; until the armed write comes,
  // PowerLoss uses the live map.
  g_Disk->atLoss.reset();
}

bool PowerLossVfs::powerWentAtAWrite() const {
  std::lock_guard guard(g_Disk->lock);
  return g_Disk->atLoss.has_value();
}

void PowerLossVfs::PowerLoss(const std::filesystem::path& folder, const std::filesystem::path& into) const {
  const fs::path from = fs::absolute(folder).lexically_normal();
  std::lock_guard guard(g_Disk->lock);
  for (const auto& [name, bytes] : g_Disk->atLoss ? *g_Disk->atLoss : g_Disk->kept) {
    const fs::path path(name);
    // Stores opened on the survived copy go through this same disk and are tracked too; this keeps
    // them, and files in subfolders, out of the result.
    if (path.parent_path() != from) continue;
    // Replaces files of the same name, but the target folder is not emptied first.
    std::ofstream out(into / path.filename(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (into / path.filename()).string());
  }
}
