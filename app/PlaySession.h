#pragma once
// One headless run of the game: boots the game scene on a data folder, drives
// levels through the game loop on the virtual clock as fast as it can, and prints
// one line per game-loop event and stored-counter change, then a summary.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>

struct PlayOptions {
  int levels = 3;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
};

struct PlaySummary {
  int levelsPlayed = 0;
  int levelsCompleted = 0;
  int levelsFailed = 0;
  int revives = 0;
  int launchCount = 0;
  int firstLevel = 0;  // the level the run resumed at
  int currentLevel = 0;
  int highScoreLevel = 0;
  std::int64_t frames = 0;
  double simulatedSeconds = 0;
  double wallSeconds = 0;
};

// A run that cannot start (missing content, unusable data folder).
class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

PlaySummary RunPlaySession(const PlayOptions& options, std::ostream& out);
