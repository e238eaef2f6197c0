/*
 * Runs whole play sessions in process and checks them from two sides: the returned summary and the
 * text printed to the stream. Tests start from temporary data folders, and a folder used twice
 * carries the first run's progress into the second. Several tests read the printed lines back, so
 * the wording of the log is part of what they fix. Folders or content that cannot be used must end
 * in an exception whose message names the cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlaySession.h"
#include "TempDir.h"

namespace {

// The defaults let a test name only what it varies. The data folder must outlive the run, so
// callers keep their TempDir in a local variable.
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
  // The same folder is passed again; that is what makes this a second launch and not another first
  // one.
  const PlaySummary two = RunPlaySession(Options(data, 3), second);

  EXPECT_EQ(one.launchCount, 1);
  EXPECT_EQ(two.launchCount, 2);
  EXPECT_EQ(one.firstLevel, 1);
  EXPECT_EQ(two.firstLevel, one.highScoreLevel);
  EXPECT_EQ(one.levelsPlayed, 3);
  EXPECT_EQ(one.levelsCompleted + one.levelsFailed, 3);
  // The highest level starts at 1 and grows by one per completion: with 2 of the 3 levels
  // completed it is 3, and the second run starts at level 3.
  EXPECT_EQ(one.highScoreLevel, 1 + one.levelsCompleted);
  EXPECT_NE(second.str().find("stored GameLaunchCount 1 -> 2"), std::string::npos) << second.str();
  EXPECT_NE(first.str().find("summary: levels played 3"), std::string::npos);
}

TEST(PlaySession, PrintsEveryGameLoopEventOfALevel) {
  TempDir data;
  std::ostringstream out;
  // Levels are played now, not decided by chance: a clumsy player runs out of
  // time often enough to see the failure road and the revive.
  const PlaySummary summary = RunPlaySession(Options(data, 20, 10, 0.25), out);
  // These three are fatal because the event list below needs a completion, a final failure and a
  // revive in the run. If a change in play shifts the outcome, the seed or skill needs choosing
  // again.
  ASSERT_GT(summary.levelsCompleted, 0);
  ASSERT_GT(summary.levelsFailed, 0);
  ASSERT_GT(summary.revives, 0);
  const std::string text = out.str();
  // The space after OnLevelFailed matters: without it the search would also be met by
  // OnLevelFailedNoContinue.
  for (const char* event : {"OnLevelLoaded", "OnLevelStarted", "OnGameReset", "OnLevelCompleted", "OnLevelFailed ",
                            "OnLevelFailedNoContinue", "OnLevelContinue", "stored TotalGameWins", "stored TotalAttempts",
                            "room 0 ready: Level_0_Instance", "placed ", "missed ", "summary: rooms 0"})
    EXPECT_NE(text.find(event), std::string::npos) << event;
}

TEST(PlaySession, TheSameSeedPlaysTheSameRun) {
  // Each run gets its own folder, since a second run on the first one's folder would resume its
  // progress and differ despite the equal seed.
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
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // session tries to use its path as a folder.
  std::ofstream(file) << "x";
  PlayOptions options = Options(data, 1);
  options.dataDir = file;
  std::ostringstream out;
  try {
    RunPlaySession(options, out);
    // FAIL records the failure and returns from the test without throwing, so the catch below sees
    // only what the session threw.
    FAIL() << "expected an error";
  } catch (const PlayError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

// A folder that exists but takes no new file (procfs, whatever the process's
// rights) is refused as bad usage before the run opens anything in it.
TEST(PlaySession, ADataFolderThatTakesNoNewFileIsRefusedAsBadUsage) {
  TempDir data;
  PlayOptions options = Options(data, 1);
  options.dataDir = "/proc/self";
  std::ostringstream out;
  try {
    RunPlaySession(options, out);
    FAIL() << "expected an error";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("/proc/self is not writable"), std::string::npos) << e.what();
  }
  // Nothing was printed, which shows that the refusal came before the first line of the log.
  EXPECT_EQ(out.str(), "");
}

TEST(PlaySession, MissingContentIsAClearError) {
  TempDir data;
  TempDir content;
  PlayOptions options = Options(data, 1);
  // The content folder exists but is empty, so the error has to come from what is looked for
  // inside it; the message must name GameSettings.
  options.contentDir = content.path();
  std::ostringstream out;
  try {
    RunPlaySession(options, out);
    FAIL() << "expected an error";
  } catch (const PlayError& e) {
    EXPECT_NE(std::string(e.what()).find("GameSettings"), std::string::npos) << e.what();
  }
}

// A full-screen ad covers the game: the log never shows one opening over
// another, nor the player touching the game while one is up, and the stars it
// reports paid add up to the stored total.
TEST(PlaySession, NoTouchReachesTheGameUnderAFullScreenAdAndNoAdOpensOverAnother) {
  struct Case {
    std::uint64_t seed;
    double skill;
  };
  // One run with full skill and two with low skill lead the session through different mixes of
  // completions and failures, and so to different moments for ads.
  for (const Case c : {Case{1, 1.0}, Case{2, 0.3}, Case{5, 0.3}}) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", skill " << c.skill);
    TempDir data;
    std::ostringstream out;
    const PlaySummary summary = RunPlaySession(Options(data, 40, c.seed, c.skill), out);
    std::istringstream lines(out.str());
    std::string line;
    std::string open;  // the full-screen ad on the screen, if any
    int fullScreenShows = 0;
    int lastTotal = 0;
    while (std::getline(lines, line)) {
      if (line.starts_with("summary: ")) break;  // a run may end while an ad is up
      // Cuts the line's prefix up to and including the first "] ", so the tests below can match
      // the start of the message.
      const std::string text = line.substr(line.find("] ") + 2);
      // Banner lines are left out because a banner does not cover the game, so touches while it
      // shows are allowed.
      const bool fullScreen = text.find("(unit ") != std::string::npos && text.find("banner") == std::string::npos;
      if (fullScreen && text.starts_with("ad shown: ")) {
        EXPECT_TRUE(open.empty()) << line << " while " << open << " is open";
        // "ad shown: " has 10 characters, so the name starts at 10 and its length is the position
        // of " (unit" less 10. With " (unit" at 15, the name is 5 characters long.
        open = text.substr(10, text.find(" (unit") - 10);
        ++fullScreenShows;
      } else if (fullScreen && text.starts_with("ad closed: ")) {
        // The closing line must name the ad that is open. A close with none open fails too, as the
        // name is then compared with an empty string.
        EXPECT_EQ(text.substr(11, text.find(" (unit") - 11), open) << line;
        open.clear();
      } else if (!open.empty()) {
        for (const char* touch : {"placed ", "missed ", "tapped "})
          EXPECT_EQ(text.find(touch), std::string::npos) << line << " while " << open << " is open";
      }
      // Each payment line carries the running total, so the last one wins: "(total 6" gives 6, as
      // stoi stops at the first character that is not a digit.
      if (const auto at = text.find("stars paid: "); at != std::string::npos && text.find("(total ") != std::string::npos)
        lastTotal = std::stoi(text.substr(text.find("(total ") + 7));
    }
    // Without one full-screen ad in the run, the checks in the loop would pass without having
    // tested anything.
    EXPECT_GT(fullScreenShows, 0);
    // With no payment line lastTotal stays 0, and the summary must then hold 0 as well.
    EXPECT_EQ(lastTotal, summary.coinsTotal);
  }
}

// Content with broken room files: the run plays the rooms that load and names
// the others; with no room that loads it is an error.
TEST(PlaySession, RoomsThatDoNotLoadAreNamedAndTheOthersArePlayed) {
  struct Case {
    std::vector<std::string> broken;
    bool plays;
  };
  const Case cases[] = {
      {{"Kitchen.json"}, true},
      {{"LivingRoom.json", "Kitchen.json", "Bedroom.json", "Bathroom.json", "Study.json"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken.front());
    TempDir data;
    TempDir content;
    // The breaking is done on a copy, so the content the other tests use stays whole.
    std::filesystem::copy(SNUG_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
    // Overwrites the room file with JSON whose array and object are never closed, so parsing it
    // fails.
    for (const std::string& room : c.broken) std::ofstream(content / ("rooms/" + room)) << R"({"objects": [)";
    PlayOptions options = Options(data, 6);
    options.contentDir = content.path();
    std::ostringstream out;
    if (!c.plays) {
      try {
        RunPlaySession(options, out);
        FAIL() << "expected an error";
      } catch (const PlayError& e) {
        EXPECT_NE(std::string(e.what()).find("no level could be played"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("rooms/LivingRoom.json"), std::string::npos) << e.what();
      }
      continue;
    }
    const PlaySummary summary = RunPlaySession(options, out);
    EXPECT_EQ(summary.levelsPlayed, 6);
    // Kitchen is room 1, counted from 0, so that index must not turn up among the rooms played.
    for (int room : summary.rooms) EXPECT_NE(room, 1);
    // Fatal, because the lookup by room index 1 on the next line relies on the entry being there.
    ASSERT_EQ(summary.roomsNotLoaded.size(), 1u);
    EXPECT_NE(summary.roomsNotLoaded.at(1).find("rooms/Kitchen.json"), std::string::npos);
    EXPECT_NE(out.str().find("rooms that did not load 1 (room 1 (Room_1)"), std::string::npos) << out.str();
  }
}

}  // namespace
