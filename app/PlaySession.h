#pragma once
// One headless run of the game: boots the game scene on a data folder and plays
// rooms on the virtual clock as fast as it can. A player stand-in plays each
// room through touches only (PlayerStandIn.h), its first tap starting the level
// through the welcome screen, and presses the result screens' buttons the same
// way: the star popup's claim on the completed screen, on the revive screen
// the revive, "No Thanks" or nothing until the countdown ends (a seeded
// choice), and the failed screen's tap to restart. Now and then, by seed, it
// taps a booster button (a count at 0 asks for a rewarded video). On the room
// list it picks a room not completed yet, open or behind a video, never one
// that failed to load (the run goes on with the others). The screens
// pay the stars, continue the level and reset the game themselves. The
// session starts a level itself only when no welcome screen takes the first
// tap. Now and then, by seed, the player leaves for another app for a frame
// and comes back (AppSwitcher.h), so app-open ads show. It prints one line per game-loop event, stored-counter change, star
// payment, screen opened, room load and drop, then a summary (prose, or JSON
// lines with --json: RunLog.h); it checks that the stored stars are those at
// the start plus what the star popups paid.
//
// Before anything plays it checks the content (ContentCheck.h): a fault in the
// content folder, a scene or a settings asset is a UsageError. Its journal
// lines follow a start record of the run (ServiceJournal.h), and it records the
// game loop's events there too. A stop asked for between frames
// (PlayOptions::stopRequested) ends the run there: the store is saved and the
// summary printed, with PlaySummary::stopSignal set.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CrossPromoCounts.h"
#include "ServiceEventCounts.h"

struct PlayOptions {
  int levels = 3;
  std::uint64_t seed = 1;
  // The stand-in's skill, 0..1: 1 plays briskly and rarely misses; low values
  // dawdle and miss drops, so countdowns run out and revives are offered.
  double skill = 1.0;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  // One JSON object per line (RunLog.h) in place of the prose lines.
  bool json = false;
  // Asked before every frame: a signal number stops the run there (the store
  // saved, the summary printed); 0 goes on. Empty: never stops.
  std::function<int()> stopRequested;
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
  int appOpenAdsShown = 0;    // of the ads shown, the app-open ones
  int foregroundReturns = 0;  // trips to the background and back (AppSwitcher.h)
  std::map<std::string, int> screensOpened;  // by screen name: how often it opened
  // Stars are the stored coin counter: a room pays them through its star popup
  // the first time it is completed.
  int coinsAtStart = 0;  // stored when the run began
  int coinsPaid = 0;     // what the star popups paid in this run
  int coinsTotal = 0;    // stored when the run ended: the stars held
  std::vector<std::string> roomsCompleted;  // room words shown completed at the end
  std::vector<std::string> roomsUnlocked;   // room words shown open at the end
  int roomsUnlockedByVideo = 0;
  std::map<int, std::string> roomsNotLoaded;  // by room index: why it did not load
  std::map<std::string, int> boostersUsed;  // charges spent, by stored key ("Hint", ...)
  std::map<std::string, int> boosterRefills;  // charges given by rewarded videos, by stored key
  std::vector<ServiceEventCount> serviceEvents;  // events the service stand-ins accepted and rejected
  CrossPromoCounts crossPromo;                   // cross-promotion impressions and store taps
  std::string runId;   // the service journal's name of this run
  int stopSignal = 0;  // the signal that stopped the run early, 0 when it ran to its end
};

// The summary as the JSON summary object holds it (RunLog.h).
nlohmann::json SummaryJson(const PlaySummary& summary);

// A run that cannot start (missing content, unusable data folder, a data
// folder another running game holds), whose preferences store failed a write
// or save (thrown after the summary is printed, naming the store and the
// first reason), that cannot
// play a single level (no room on the list loads), that cannot go on (a level
// that never ends, a result screen that never opens or never finishes), or
// whose stored coins do not add up.
class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run refused before anything played: bad content (a fault in the content
// folder, its scenes or its settings assets) or bad usage (an unusable data
// folder). The runner exits 2 for it, 1 for other PlayErrors.
class UsageError : public PlayError {
 public:
  using PlayError::PlayError;
};

PlaySummary RunPlaySession(const PlayOptions& options, std::ostream& out);
