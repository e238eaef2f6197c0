#include "DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "snug";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "snug";
  return std::filesystem::current_path() / "snug-data";
}

void PrepareDataFolder(const std::filesystem::path& folder) {
  if (folder.empty()) throw UnusableDataFolder("the data folder path is empty");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    throw UnusableDataFolder("the data folder " + folder.string() + " is not a folder and cannot be created");
  const auto probe = folder / ".snug-write-check";
  {
    std::ofstream out(probe);
    if (!out || !(out << "ok")) throw UnusableDataFolder("the data folder " + folder.string() + " is not writable");
  }
  std::filesystem::remove(probe, ec);
}
