/*
 * Clears the enabled flag on each listed path, keeping the entries.
 */
#include "src/editor/SyncFilePaths.h"

namespace BrevikSDKSlim {

void SyncFilePaths::DisableAllFilesPath() {
  for (FilePath& path : Paths) path.IsEnabled = false;
}

}  // namespace BrevikSDKSlim
