#pragma once
// The cache file "Trova_SettingsFile.trova" in the persistent data folder: the
// records of the last complete download chain, in the byte form of
// TrovaCacheCodec.h.
//
// Writing goes to a temporary file in the same folder, flushed to disk and
// renamed over the cache, so that a crash at any point leaves the old cache or
// the new one, never a mix. Reading returns null for a missing file; a file
// that does not decode also reads as null and is moved aside (to
// "Trova_SettingsFile.trova.unreadable", replacing an earlier one), so that it
// is reported once and the next chain writes a fresh cache.
#include <filesystem>
#include <functional>
#include <memory>

#include "src/crosspromo/TrovaRecords.h"

namespace Trova {

// The namespace's static cache operations (the game-side bridge component of
// the same name is another class).
class Trova_Ads {
 public:
  static constexpr const char* k_FileName = "Trova_SettingsFile.trova";
  static constexpr const char* k_SetAsideSuffix = ".unreadable";

  // In the current runtime's persistent data folder. Saving throws
  // std::runtime_error when the file cannot be written or renamed.
  static void SaveTrova_DataFile(const Trova_Data& data);
  static std::shared_ptr<Trova_Data> GetData();

  // The same in a given folder. `beforeRename` runs once the temporary file is
  // written and flushed, before it replaces the cache (tests stop a save there).
  static void SaveTrova_DataFile(const Trova_Data& data, const std::filesystem::path& folder,
                                 const std::function<void()>& beforeRename = {});
  static std::shared_ptr<Trova_Data> GetData(const std::filesystem::path& folder);
};

}  // namespace Trova
