// A run whose preferences store cannot be written, or whose data folder is
// another game's, ends with a clear error naming the store (the runner prints
// it and exits non-zero), and the progress saved by earlier runs is intact.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>

#include "FailingDiskVfs.h"
#include "PlaySession.h"
#include "TempDir.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PrefsStore.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StoreFaultsRunTest : public ::testing::Test {
 protected:
  PlayOptions Options() const {
    PlayOptions options;
    options.levels = 1;
    options.dataDir = m_Data.path();
    options.contentDir = SNUG_CONTENT_DIR;
    return options;
  }
  std::filesystem::path StorePath() const { return m_Data / "prefs.sqlite"; }

  void SetUp() override {
    std::ostringstream out;
    const PlaySummary first = RunPlaySession(Options(), out);
    ASSERT_EQ(first.launchCount, 1);
    m_HighScoreLevel = first.highScoreLevel;
  }

  // What the first run stored is all there, and nothing was moved aside.
  void ExpectFirstRunIntact() {
    Engine::PrefsStore store(StorePath(), [](const std::string& message) { ADD_FAILURE() << message; });
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 1);
    EXPECT_EQ(store.GetInt("HighScoreLevel"), m_HighScoreLevel);
  }

  // The run's error; empty when it succeeded.
  std::string RunError() {
    std::ostringstream out;
    try {
      RunPlaySession(Options(), out);
    } catch (const PlayError& e) {
      m_Output = out.str();
      return e.what();
    }
    return {};
  }

  TempDir m_Data{"snug-store-faults"};
  int m_HighScoreLevel = 0;
  std::string m_Output;
};

TEST_F(StoreFaultsRunTest, AWriteLockHeldByAnotherProgramFailsTheRunNamingTheStore) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string error = RunError();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(Contains(error, StorePath().string())) << error;
  EXPECT_TRUE(Contains(error, "locked")) << error;
  EXPECT_TRUE(Contains(m_Output, "summary:")) << "the run reports what it played before failing";
  ExpectFirstRunIntact();
}

TEST_F(StoreFaultsRunTest, ASecondGameOnTheDataFolderIsRefusedBeforeItTouchesTheStore) {
  std::string error;
  {
    Engine::DataFolderLock running(m_Data.path());
    error = RunError();
  }
  EXPECT_TRUE(Contains(error, m_Data.path().string())) << error;
  EXPECT_TRUE(Contains(error, "in use by another running game")) << error;
  ExpectFirstRunIntact();
}

TEST_F(StoreFaultsRunTest, AFullDiskFailsTheRunWithTheReason) {
  std::string error;
  {
    FailingDiskVfs disk;
    disk.FailWrites();
    error = RunError();
  }
  EXPECT_TRUE(Contains(error, StorePath().string())) << error;
  EXPECT_TRUE(Contains(error, "disk is full")) << error;
  ExpectFirstRunIntact();
}

}  // namespace
