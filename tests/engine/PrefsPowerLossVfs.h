#pragma once
// A disk that can lose power, for SQLite: while an instance is alive it is the
// process's default SQLite file system, forwarding every call to the real one
// and keeping each file's bytes as they were at its last sync that went
// through. A file that existed before it was first opened counts as synced as
// it was; a file created since and never synced has nothing kept.
//
// PowerLoss() writes into a folder what the disk would hold after the power
// went: each file of the store's folder as last synced, nothing written since,
// no file that was never synced. Folder entries are not modelled (a synced
// file is there, a deleted one stays deleted).
//   PowerLossVfs disk;                         // before the store opens
//   store.SetInt("Coins", 3); store.Save();
//   disk.PowerLoss(folder, survived);          // open a store on survived/...
#include <filesystem>
#include <string>

class PowerLossVfs {
 public:
  PowerLossVfs();
  ~PowerLossVfs();
  PowerLossVfs(const PowerLossVfs&) = delete;
  PowerLossVfs& operator=(const PowerLossVfs&) = delete;

  // Copies the kept bytes of every file in `folder` into `into`, same names.
  void PowerLoss(const std::filesystem::path& folder, const std::filesystem::path& into) const;
  // The power goes at the next write to the file at `path`, and that one
  // write reaches the disk (the worst case: it lands, while nothing else
  // unsynced does). From then on PowerLoss() writes what the disk held at
  // that moment, whatever happens after.
  void LosePowerAtNextWriteTo(const std::filesystem::path& path);
  // Whether the power went at an armed write.
  bool powerWentAtAWrite() const;
  // While on, every sync fails with an I/O error and keeps nothing.
  void FailSyncs(bool fail);
  // Syncs that went through for the file at `path`, since this disk was made.
  int SyncsOf(const std::filesystem::path& path) const;
};
