#pragma once
// One headless run of the game: boots the game scene on a data folder and plays
// rooms on the virtual clock as fast as it can. A player stand-in plays each
// room through touches only (PlayerStandIn.h), its first tap starting the level
// through the welcome screen, and presses the result screens' buttons the same
// way: on the completed screen the claim (a rewarded video) or "No Thanks", on
// the revive screen the revive, "No Thanks" or nothing until the countdown
// ends, each by a seeded choice, and the failed screen's tap to restart. The
// screens pay the coins, continue the level and reset the game themselves. The
// session starts a level itself only when no welcome screen takes the first
// tap. It prints one line per game-loop event, stored-counter change, coin
// payment, screen opened, room load and drop, then a summary; it checks that
// the stored coins are those at the start plus what the screens paid.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct PlayOptions {
  int levels = 3;
  std::uint64_t seed = 1;
  // The stand-in's skill, 0..1: 1 plays briskly and rarely misses; low values
  // dawdle and miss drops, so countdowns run out and revives are offered.
  double skill = 1.0;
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
  std::vector<int> rooms;           // the room index of each level played, in order
  std::vector<bool> levelOutcomes;  // per level played: completed (else failed)
  int itemsPlaced = 0;
  int dropsMissed = 0;
  int boxTaps = 0;
  int adsShown = 0;
  int rewardsPaid = 0;
  std::map<std::string, int> screensOpened;  // by screen name: how often it opened
  int coinsAtStart = 0;                      // stored when the run began
  int coinsPaid = 0;                         // what the completed screens paid in this run
  int coinsTotal = 0;                        // stored when the run ended
};

// A run that cannot start (missing content, unusable data folder) or cannot go
// on (a room that does not load, a level that never ends, a result screen that
// never opens or never finishes), or whose stored coins do not add up.
class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

PlaySummary RunPlaySession(const PlayOptions& options, std::ostream& out);
