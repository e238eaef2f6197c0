#pragma once
#include <filesystem>
#include <stdexcept>

// The user's data folder for the game ($XDG_DATA_HOME/snug, else ~/.local/share/snug).
std::filesystem::path DefaultDataFolder();

class UnusableDataFolder : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates the folder if needed and checks that files can be written in it;
// throws UnusableDataFolder with a clear message otherwise.
void PrepareDataFolder(const std::filesystem::path& folder);
