#include "FailingDiskVfs.h"

#include <sqlite3.h>

#include <stdexcept>

std::atomic<long> FailingDiskVfs::s_WritesLeft{-1};
std::atomic<long> FailingDiskVfs::s_Failed{0};

namespace {

sqlite3_vfs* g_Real = nullptr;
sqlite3_vfs g_Vfs{};

// True when this write is to fail (and counts it).
bool FailThisWrite() {
  long left = FailingDiskVfs::s_WritesLeft.load();
  while (left > 0 && !FailingDiskVfs::s_WritesLeft.compare_exchange_weak(left, left - 1)) {
  }
  if (left != 0) return false;
  ++FailingDiskVfs::s_Failed;
  return true;
}

// The real VFS opens its file in the memory SQLite gives us, so its methods
// work on it unchanged; only the method table is swapped for a copy whose
// write can fail. The real VFS uses a few tables (the database file locks,
// its journals do not), so each gets a slot of its own.
template <int N>
struct Slot {
  static inline const sqlite3_io_methods* real = nullptr;
  static inline sqlite3_io_methods shim{};
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return FailThisWrite() ? SQLITE_FULL : real->xWrite(file, data, amount, offset);
  }
  static bool Take(sqlite3_file* file) {
    if (real == nullptr) {
      real = file->pMethods;
      shim = *real;
      shim.xWrite = Write;
    }
    if (file->pMethods != real) return false;
    file->pMethods = &shim;
    return true;
  }
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = g_Real->xOpen(g_Real, name, file, flags, outFlags);
  if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
  if (Slot<0>::Take(file) || Slot<1>::Take(file) || Slot<2>::Take(file) || Slot<3>::Take(file)) return rc;
  file->pMethods->xClose(file);
  file->pMethods = nullptr;
  return SQLITE_CANTOPEN;  // a fifth kind of file: refuse it rather than let its writes through
}

}  // namespace

FailingDiskVfs::FailingDiskVfs() {
  g_Real = sqlite3_vfs_find(nullptr);
  if (g_Real == nullptr) throw std::runtime_error("no default SQLite file system");
  g_Vfs = *g_Real;
  g_Vfs.zName = "snug-failing-disk";
  g_Vfs.pNext = nullptr;
  g_Vfs.xOpen = Open;
  s_WritesLeft = -1;
  s_Failed = 0;
  if (sqlite3_vfs_register(&g_Vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the failing disk");
}

FailingDiskVfs::~FailingDiskVfs() {
  s_WritesLeft = -1;
  sqlite3_vfs_unregister(&g_Vfs);
  sqlite3_vfs_register(g_Real, 1);
}
