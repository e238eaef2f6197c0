// The headless game end to end: the runner's player stand-in plays rooms
// through touches, and afterwards the stored counters, the room keys and the
// order of the rooms are what the game's rules make of the levels played.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "src/GameTypes.h"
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

int CountOf(const std::map<std::string, int>& counts, const std::string& key) {
  const auto it = counts.find(key);
  return it != counts.end() ? it->second : 0;
}

// A whole session across the five rooms: each first completion pays 3 stars,
// which open the next room (3, 6, then 9 for the study); the bathroom is behind
// a video, so after the study the list comes back and the player opens it
// with one; later completions pay nothing and lead on to the next open room,
// or back to the list after the last.
TEST(PlayThrough, ASkilledPlayerCompletesEveryRoomOpensTheLockedOneWithAVideoAndTheGameStoresIt) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 8, 3, 1.0, &log);
  ASSERT_EQ(summary.levelsCompleted, 8) << log;
  EXPECT_EQ(summary.rooms, (std::vector<int>{0, 1, 2, 4, 3, 4, 0, 1})) << log;
  EXPECT_EQ(summary.roomsUnlockedByVideo, 1);
  const std::vector<std::string> rooms{"LivingRoom", "Kitchen", "Bedroom", "Bathroom", "Study"};
  EXPECT_EQ(summary.roomsCompleted, rooms);
  EXPECT_EQ(summary.roomsUnlocked, rooms);
  // Every item of every room was placed, by a drag or by a hint.
  EXPECT_EQ(summary.itemsPlaced + CountOf(summary.boostersUsed, "Hint"), 3 + 4 + 5 + 5 + 4 + 5 + 3 + 4);

  const Stored stored(data);
  EXPECT_EQ(stored.Int("TotalGameWins"), 8);
  EXPECT_EQ(stored.Int("HighScoreLevel"), 9);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    SCOPED_TRACE(rooms[i]);
    EXPECT_EQ(stored.Int(rooms[i].c_str()), 1);  // completed
    if (i > 0) {
      EXPECT_EQ(stored.Int((rooms[i] + std::to_string(i)).c_str()), 1);  // unlocked
    }
  }
  EXPECT_EQ(stored.Int("Guide"), 1);
  // Each booster: its first charge, plus its video refills, less its uses.
  for (const char* key : {"Hint", "TimerAdd", "FrozenAdd", "ShadowAdd"})
    EXPECT_EQ(stored.Int(key), 1 + CountOf(summary.boosterRefills, key) - CountOf(summary.boostersUsed, key)) << key;
  EXPECT_EQ(summary.coinsPaid, 5 * 3);
  EXPECT_EQ(stored.Int("CoinsAmount", 0), 15);
}

TEST(PlayThrough, AClumsyPlayerFailsAndRevivesAndEveryResetLoadsTheRoomTheRulesName) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 14, 15, 0.2, &log);
  ASSERT_EQ(summary.rooms.size(), 14u);
  ASSERT_EQ(summary.levelOutcomes.size(), 14u);
  EXPECT_GT(summary.levelsFailed, 0) << log;
  EXPECT_GT(summary.levelsCompleted, 0) << log;
  EXPECT_GT(summary.revives, 0) << log;
  EXPECT_GT(summary.dropsMissed, 0);
  EXPECT_EQ(summary.rooms.front(), 0);
  // A failed room is played again; a completed one leads to another.
  for (std::size_t i = 1; i < summary.rooms.size(); ++i) {
    if (summary.levelOutcomes[i - 1]) {
      EXPECT_NE(summary.rooms[i], summary.rooms[i - 1]) << "level " << i;
    } else {
      EXPECT_EQ(summary.rooms[i], summary.rooms[i - 1]) << "level " << i;
    }
  }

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

TEST(PlayThrough, TheResultScreensEndEveryLevelAndTheStarPopupsPayEveryStoredStar) {
  TempDir data;
  std::string log;
  const PlaySummary summary = Play(data, 12, 10, 0.25, &log);
  for (const char* screen : {"Screen_LevelCompleted", "Screen_LevelFailedwithRevive", "Screen_LevelFailed"}) {
    const auto it = summary.screensOpened.find(screen);
    EXPECT_TRUE(it != summary.screensOpened.end() && it->second > 0) << screen << "\n" << log;
  }
  // One completed screen per completion, one failed screen per final failure.
  EXPECT_EQ(summary.screensOpened.at("Screen_LevelCompleted"), summary.levelsCompleted);
  EXPECT_EQ(summary.screensOpened.at("Screen_LevelFailed"), summary.levelsFailed);
  EXPECT_GT(summary.revives, 0) << log;
  // 3 stars for each room's first completion, nothing for a replay.
  EXPECT_EQ(summary.coinsPaid, 3 * static_cast<int>(summary.roomsCompleted.size()));
  EXPECT_EQ(SumOfLines(log, "stars paid: "), summary.coinsPaid);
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
  EXPECT_EQ(second.rooms, (std::vector<int>{2, 4}));  // the first open room not completed yet, then the next
  const Stored stored(data);
  EXPECT_EQ(stored.Int("TotalGameWins"), 4);
}

}  // namespace
