#include "src/foundation/SmallExtensions.h"

#include <filesystem>

namespace BrevikSDKSlim {

void FileExtensions::CreateDirectoryIfNotExists(std::string_view folder) {
  if (folder.empty()) return;
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return;
  const std::filesystem::path directory(folder.substr(0, slash));
  if (std::filesystem::exists(directory)) return;
  std::filesystem::create_directories(directory);
}

}  // namespace BrevikSDKSlim
