#pragma once
// A full disk for SQLite, made on demand: while an instance is alive it is the
// process's default SQLite file system, forwarding every call to the real one
// except writes, which fail with SQLITE_FULL ("database or disk is full") once
// failing is switched on (or after a given number of writes went through).
// Connections opened while it is alive keep it for their whole life.
//   FailingDiskVfs disk;          // before the store opens
//   disk.FailWrites();            // from now on every write fails
#include <atomic>

class FailingDiskVfs {
 public:
  FailingDiskVfs();
  ~FailingDiskVfs();
  FailingDiskVfs(const FailingDiskVfs&) = delete;
  FailingDiskVfs& operator=(const FailingDiskVfs&) = delete;

  // Every write from now on fails.
  void FailWrites() { FailAfter(0); }
  // The next `writes` writes go through, every later one fails.
  void FailAfter(long writes) { s_WritesLeft = writes; }
  // Writes go through again.
  void Heal() { s_WritesLeft = -1; }
  long failedWrites() const { return s_Failed; }

  static std::atomic<long> s_WritesLeft;  // -1: no failing
  static std::atomic<long> s_Failed;
};
