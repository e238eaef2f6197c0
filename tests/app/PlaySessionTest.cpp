#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlaySession.h"
#include "TempDir.h"

namespace {

PlayOptions Options(const TempDir& data, int levels, std::uint64_t seed = 1, double skill = 1.0) {
  PlayOptions options;
  options.levels = levels;
  options.seed = seed;
  options.skill = skill;
  options.dataDir = data.path();
  options.contentDir = SNUG_CONTENT_DIR;
  return options;
}

TEST(PlaySession, ASecondRunCountsASecondLaunchAndResumesAtTheHighestLevel) {
  TempDir data;
  std::ostringstream first;
  const PlaySummary one = RunPlaySession(Options(data, 3), first);
  std::ostringstream second;
  const PlaySummary two = RunPlaySession(Options(data, 3), second);

  EXPECT_EQ(one.launchCount, 1);
  EXPECT_EQ(two.launchCount, 2);
  EXPECT_EQ(one.firstLevel, 1);
  EXPECT_EQ(two.firstLevel, one.highScoreLevel);
  EXPECT_EQ(one.levelsPlayed, 3);
  EXPECT_EQ(one.levelsCompleted + one.levelsFailed, 3);
  EXPECT_EQ(one.highScoreLevel, 1 + one.levelsCompleted);
  EXPECT_NE(second.str().find("stored GameLaunchCount 1 -> 2"), std::string::npos) << second.str();
  EXPECT_NE(first.str().find("summary: levels played 3"), std::string::npos);
}

TEST(PlaySession, PrintsEveryGameLoopEventOfALevel) {
  TempDir data;
  std::ostringstream out;
  // Levels are played now, not decided by chance: a clumsy player runs out of
  // time often enough to see the failure road and the revive.
  const PlaySummary summary = RunPlaySession(Options(data, 20, 11, 0.25), out);
  ASSERT_GT(summary.levelsCompleted, 0);
  ASSERT_GT(summary.levelsFailed, 0);
  ASSERT_GT(summary.revives, 0);
  const std::string text = out.str();
  for (const char* event : {"OnLevelLoaded", "OnLevelStarted", "OnGameReset", "OnLevelCompleted", "OnLevelFailed ",
                            "OnLevelFailedNoContinue", "OnLevelContinue", "stored TotalGameWins", "stored TotalAttempts",
                            "room 0 ready: Level_0_Instance", "placed ", "missed ", "summary: rooms 0"})
    EXPECT_NE(text.find(event), std::string::npos) << event;
}

TEST(PlaySession, TheSameSeedPlaysTheSameRun) {
  TempDir a;
  TempDir b;
  std::ostringstream outA;
  std::ostringstream outB;
  const PlaySummary one = RunPlaySession(Options(a, 5, 42), outA);
  const PlaySummary two = RunPlaySession(Options(b, 5, 42), outB);
  EXPECT_EQ(one.levelsCompleted, two.levelsCompleted);
  EXPECT_EQ(one.revives, two.revives);
  EXPECT_EQ(one.frames, two.frames);
  EXPECT_EQ(one.screensOpened, two.screensOpened);
  EXPECT_EQ(one.coinsPaid, two.coinsPaid);
}

TEST(PlaySession, AnUnusableDataFolderIsAClearError) {
  TempDir data;
  const auto file = data / "not-a-folder";
  std::ofstream(file) << "x";
  PlayOptions options = Options(data, 1);
  options.dataDir = file;
  std::ostringstream out;
  try {
    RunPlaySession(options, out);
    FAIL() << "expected an error";
  } catch (const PlayError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

TEST(PlaySession, MissingContentIsAClearError) {
  TempDir data;
  TempDir content;
  PlayOptions options = Options(data, 1);
  options.contentDir = content.path();
  std::ostringstream out;
  try {
    RunPlaySession(options, out);
    FAIL() << "expected an error";
  } catch (const PlayError& e) {
    EXPECT_NE(std::string(e.what()).find("GameSettings"), std::string::npos) << e.what();
  }
}

}  // namespace
