// The headless game end to end: the runner's player stand-in plays rooms
// through touches, and afterwards the stored counters, the room keys and the
// order of the rooms are what the game's rules make of the levels played.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameTypes.h"
#include "PlaySession.h"
#include "TempDir.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Engine::PlayerPrefs;

PlaySummary Play(const TempDir& data, int levels, std::uint64_t seed, double skill, std::string* log = nullptr) {
  PlayOptions options;
  options.levels = levels;
  options.seed = seed;
  options.skill = skill;
  options.dataDir = data.path();
  options.contentDir = SNUG_CONTENT_DIR;
  std::ostringstream out;
  PlaySummary summary = RunPlaySession(options, out);
  if (log != nullptr) *log = out.str();
  return summary;
}

// The stored values, read by a later run of the app on the same data folder.
class Stored {
 public:
  explicit Stored(const TempDir& data) {
    RegisterGameTypes();
    Engine::RuntimeSettings settings;
    settings.contentDir = SNUG_CONTENT_DIR;
    settings.dataDir = data.path();
    m_Runtime = std::make_unique<Engine::Runtime>(std::move(settings));
  }
  int Int(const char* key, int fallback = -1) const { return PlayerPrefs::GetInt(key, fallback); }
  bool Has(const char* key) const { return PlayerPrefs::HasKey(key); }

 private:
  std::unique_ptr<Engine::Runtime> m_Runtime;
};

// The room after a level: the same one after a failure; after a completion
// the next unlocked one (room 2 needs 3 stars, the stored coins, and every
// completion pays at least 3 before its reset), or, after the last room, the
// first room the player picks again from the list.
int NextRoom(int room, bool completed) {
  if (!completed) return room;
  return (room + 1) % 3;
}

TEST(PlayThrough, ASkilledPlayerCompletesEveryRoomInTurnAndTheGameStoresIt) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 6, 3, 1.0, &log);
  EXPECT_EQ(summary.levelsCompleted, 6) << log;
  EXPECT_EQ(summary.rooms, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(summary.itemsPlaced, 2 * (3 + 4 + 5));  // every item of every room
  EXPECT_GT(summary.boxTaps, summary.itemsPlaced);

  const Stored stored(data);
  EXPECT_EQ(stored.Int("TotalGameWins"), 6);
  EXPECT_EQ(stored.Int("HighScoreLevel"), 7);
  EXPECT_EQ(stored.Int("LivingRoom"), 1);  // completion keys
  EXPECT_EQ(stored.Int("Kitchen"), 1);
  EXPECT_EQ(stored.Int("Kitchen1"), 1);  // room 1 unlocked (it needs no stars)
  EXPECT_EQ(stored.Int("Bedroom"), 1);
  EXPECT_EQ(stored.Int("Bedroom2"), 1);  // room 2 unlocked by the coins paid
  EXPECT_EQ(stored.Int("Guide"), 1);
  EXPECT_EQ(stored.Int("LoadingLevel"), 0);
  for (const char* booster : {"Hint", "TimerAdd", "FrozenAdd", "ShadowAdd"}) EXPECT_EQ(stored.Int(booster), 1) << booster;
  EXPECT_GE(summary.coinsPaid, 6 * 3);
  EXPECT_EQ(stored.Int("CoinsAmount", 0), summary.coinsPaid);
}

TEST(PlayThrough, AClumsyPlayerFailsAndRevivesAndEveryResetLoadsTheRoomTheRulesName) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 14, 7, 0.2, &log);
  ASSERT_EQ(summary.rooms.size(), 14u);
  ASSERT_EQ(summary.levelOutcomes.size(), 14u);
  EXPECT_GT(summary.levelsFailed, 0) << log;
  EXPECT_GT(summary.levelsCompleted, 0) << log;
  EXPECT_GT(summary.revives, 0) << log;
  EXPECT_GT(summary.dropsMissed, 0);
  EXPECT_EQ(summary.rooms.front(), 0);
  for (std::size_t i = 1; i < summary.rooms.size(); ++i)
    EXPECT_EQ(summary.rooms[i], NextRoom(summary.rooms[i - 1], summary.levelOutcomes[i - 1])) << "level " << i;

  const Stored stored(data);
  EXPECT_EQ(stored.Int("TotalGameWins"), summary.levelsCompleted);
  EXPECT_EQ(stored.Int("HighScoreLevel"), 1 + summary.levelsCompleted);
  EXPECT_EQ(stored.Int("Guide", 0), summary.levelsCompleted > 0 ? 1 : 0);
  EXPECT_EQ(stored.Has("LivingRoom"), summary.levelsCompleted > 0);
}

// The sum of N over the log's "<prefix>N" lines.
int SumOfLines(const std::string& log, const std::string& prefix) {
  int sum = 0;
  for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
    sum += std::stoi(log.substr(at + prefix.size()));
  return sum;
}

TEST(PlayThrough, TheResultScreensEndEveryLevelAndTheCompletedOnesPayEveryStoredCoin) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 12, 11, 0.25, &log);
  for (const char* screen : {"Screen_LevelCompleted", "Screen_LevelFailedwithRevive", "Screen_LevelFailed"}) {
    const auto it = summary.screensOpened.find(screen);
    EXPECT_TRUE(it != summary.screensOpened.end() && it->second > 0) << screen << "\n" << log;
  }
  // One completed screen per completion, one failed screen per final failure.
  EXPECT_EQ(summary.screensOpened.at("Screen_LevelCompleted"), summary.levelsCompleted);
  EXPECT_EQ(summary.screensOpened.at("Screen_LevelFailed"), summary.levelsFailed);
  EXPECT_GT(summary.revives, 0) << log;
  // Each completion pays 3 coins, or 3 times a multiplier of 2 to 5 after a video.
  EXPECT_GE(summary.coinsPaid, 3 * summary.levelsCompleted);
  EXPECT_LE(summary.coinsPaid, 15 * summary.levelsCompleted);
  EXPECT_EQ(SumOfLines(log, "coins paid: "), summary.coinsPaid);
  EXPECT_EQ(summary.coinsAtStart, 0);
  EXPECT_EQ(summary.coinsTotal, summary.coinsPaid);
  const Stored stored(data);
  EXPECT_EQ(stored.Int("CoinsAmount", 0), summary.coinsPaid);
}

TEST(PlayThrough, ASecondRunResumesTheStoredProgress) {
  TempDir data;
  const PlaySummary first = Play(data, 2, 5, 1.0);
  ASSERT_EQ(first.levelsCompleted, 2);
  const PlaySummary second = Play(data, 2, 5, 1.0);
  // The guide level is over, the rooms are remembered and the count goes on.
  EXPECT_EQ(second.firstLevel, 3);
  EXPECT_EQ(second.highScoreLevel, 5);
  EXPECT_EQ(second.rooms, (std::vector<int>{0, 1}));
  const Stored stored(data);
  EXPECT_EQ(stored.Int("TotalGameWins"), 4);
}

}  // namespace
