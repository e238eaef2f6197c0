// The preferences store when the world gets in its way: another connection
// holding the write lock, a disk that fills up, a second game on the data
// folder. Each failure reaches the owner (counted, with a message naming the
// file and the reason, whatever the log switch says) and loses nothing that
// was saved before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FailingDiskVfs.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Engine::DataFolderInUse;
using Engine::DataFolderLock;
using Engine::PrefsStore;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PrefsStoreFaultsTest : public ::testing::Test {
 protected:
  fs::path StorePath() const { return m_Folder / "prefs.sqlite"; }
  PrefsStore::Reporter Collect() {
    return [this](const std::string& message) { m_Messages.push_back(message); };
  }
  // A store that already holds saved progress, closed again.
  void SaveProgress() {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("GameLaunchCount", 7);
    store.SetString("Room", "kitchen");
    store.Save();
  }
  void ExpectProgressIntact() {
    PrefsStore store(StorePath(), Collect());
    EXPECT_FALSE(store.movedAsideTo().has_value());
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 7);
    EXPECT_EQ(store.GetString("Room"), "kitchen");
    EXPECT_EQ(store.failureCount(), 0);
  }

  TempDir m_Folder{"snug-prefs-faults"};
  std::vector<std::string> m_Messages;
};

// Another process's write transaction on the file (a second game, a backup
// tool): the store waits for it once, then every write fails at once and is
// counted, and writes go through again as soon as the lock is gone.
TEST_F(PrefsStoreFaultsTest, AWriteLockHeldElsewhereFailsEachWriteAndLosesNothingSaved) {
  SaveProgress();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    PrefsStore store(StorePath(), Collect());
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 7);  // reading is not blocked
    store.SetInt("GameLaunchCount", 8);
    store.SetInt("TotalGameWins", 1);
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 8) << "kept in memory for the session";
    ASSERT_EQ(store.failureCount(), 2);
    EXPECT_TRUE(Contains(store.firstFailure(), StorePath().string())) << store.firstFailure();
    EXPECT_TRUE(Contains(store.firstFailure(), "locked")) << store.firstFailure();
    ASSERT_EQ(m_Messages.size(), 2u);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("GameLaunchCount", 9);
    EXPECT_EQ(store.failureCount(), 2);
  }
  sqlite3_close(other);
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetInt("GameLaunchCount"), 9);
  EXPECT_EQ(store.GetString("Room"), "kitchen");
}

// The disk fills up during the session: every write and the save fail with
// the reason, and the file still holds what was saved before.
TEST_F(PrefsStoreFaultsTest, AFullDiskFailsWritesAndSavesAndTheSavedFileSurvives) {
  SaveProgress();
  {
    FailingDiskVfs disk;
    PrefsStore store(StorePath(), Collect());
    disk.FailWrites();
    store.SetInt("GameLaunchCount", 8);
    store.SetString("Room", "attic");
    store.Save();
    EXPECT_GT(disk.failedWrites(), 0);
    EXPECT_GE(store.failureCount(), 2);
    EXPECT_TRUE(Contains(store.firstFailure(), StorePath().string())) << store.firstFailure();
    EXPECT_TRUE(Contains(store.firstFailure(), "disk is full")) << store.firstFailure();
    EXPECT_EQ(m_Messages.size(), static_cast<std::size_t>(store.failureCount()));
    disk.Heal();
  }
  m_Messages.clear();
  ExpectProgressIntact();
}

// Setting the value a key already holds, and saving with nothing new, do no
// disk work; a failing disk shows any that is done. What the store skips must
// never be something the disk lacks: a value whose write failed is written
// again by the same value, and a save after any write syncs again.
TEST_F(PrefsStoreFaultsTest, UnchangedWritesAndSavesSkipTheDiskButNeverWhatItLacks) {
  SaveProgress();
  FailingDiskVfs disk;
  {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("Coins", 3);
    store.Save();
    disk.FailWrites();
    store.SetInt("Coins", 3);
    store.SetInt("GameLaunchCount", 7);  // as loaded from the file
    store.SetString("Room", "kitchen");
    store.Save();
    EXPECT_EQ(disk.failedWrites(), 0) << "nothing changed, so nothing was written";
    EXPECT_EQ(store.failureCount(), 0);

    store.SetInt("Coins", 4);  // fails: kept in memory only
    ASSERT_EQ(store.failureCount(), 1);
    EXPECT_GT(disk.failedWrites(), 0);
    store.Save();  // may fail as well, with nothing new committed
    const int failures = store.failureCount();
    disk.Heal();
    store.SetInt("Coins", 4);  // the same value, but not on disk yet: written now
    store.Save();
    EXPECT_EQ(store.failureCount(), failures);
  }
  PrefsStore store(StorePath(), Collect());
  EXPECT_EQ(store.GetInt("Coins"), 4);
  EXPECT_EQ(store.GetInt("GameLaunchCount"), 7);
  EXPECT_EQ(store.GetString("Room"), "kitchen");
}

// After a save the main file together with its journal holds every value so
// far, also when writes before it were skipped as unchanged; after a
// checkpoint (as at pause and quit) or a close the main file alone does, so a
// copy of just that file is complete.
TEST_F(PrefsStoreFaultsTest, AfterASaveTheFileWithItsJournalHoldsEveryValueAndAfterACheckpointTheFileAlone) {
  auto copyOf = [&](const std::string& name, bool withJournal) {
    const fs::path copy = m_Folder / name;
    fs::copy_file(StorePath(), copy);
    if (withJournal) fs::copy_file(StorePath().string() + "-wal", copy.string() + "-wal");
    return copy;
  };
  auto expectEveryValue = [&](const fs::path& copy, int coins) {
    PrefsStore fromCopy(copy, Collect());
    EXPECT_EQ(fromCopy.GetInt("Coins"), coins) << copy;
    EXPECT_EQ(fromCopy.GetString("Room"), "attic") << copy;
    EXPECT_EQ(fromCopy.GetFloat("Volume"), 0.5f) << copy;
  };
  {
    PrefsStore store(StorePath(), Collect());
    store.SetInt("Coins", 5);
    store.SetString("Room", "attic");
    store.Save();
    store.SetInt("Coins", 5);  // unchanged
    store.SetFloat("Volume", 0.5f);
    store.Save();
    store.Save();  // nothing new
    expectEveryValue(copyOf("saved.sqlite", true), 5);
    store.Checkpoint();
    expectEveryValue(copyOf("checkpointed.sqlite", false), 5);
    store.SetInt("Coins", 6);
    store.Save();
  }
  expectEveryValue(copyOf("closed.sqlite", false), 6);
  EXPECT_TRUE(m_Messages.empty());
}

// The runtime's store reports through the logger even when logging is off,
// as the shipped settings have it.
class RuntimeStoreFailureTest : public RuntimeFixture {};

TEST_F(RuntimeStoreFailureTest, AFailedWriteIsLoggedWithTheLoggerSwitchedOff) {
  FailingDiskVfs disk;
  Restart();  // the new runtime opens its store on the failing disk
  std::vector<std::string> logged;
  runtime().logger().SetSink([&](Engine::LogType, std::string_view line) { logged.emplace_back(line); });
  runtime().logger().setLogEnabled(false);
  runtime().prefs().SetInt("ready", 1);
  ASSERT_TRUE(logged.empty());
  disk.FailWrites();
  runtime().prefs().SetInt("CoinsAmount", 40);
  disk.Heal();
  EXPECT_EQ(runtime().prefs().failureCount(), 1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(Contains(logged[0], "disk is full")) << logged[0];
}

// ---------------------------------------------------------------- one game per folder

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
  TempDir folder("snug-folder-lock");
  {
    DataFolderLock first(folder.path());
    try {
      DataFolderLock second(folder.path());
      FAIL() << "a second lock on the folder was granted";
    } catch (const DataFolderInUse& e) {
      EXPECT_TRUE(Contains(e.what(), folder.path().string())) << e.what();
      EXPECT_TRUE(Contains(e.what(), "process " + std::to_string(::getpid()))) << e.what();
    }
  }
  EXPECT_NO_THROW(DataFolderLock again(folder.path()));
}

// A game that is killed never leaves the folder locked.
TEST(DataFolderLockTest, AKilledHolderReleasesTheFolder) {
  TempDir folder("snug-folder-lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    try {
      DataFolderLock held(folder.path());
      const char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      for (;;) ::pause();
    } catch (...) {
    }
    ::_exit(2);
  }
  ::close(ready[1]);
  char byte = 0;
  const ssize_t got = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  bool refused = false;
  if (got == 1) {
    try {
      DataFolderLock second(folder.path());
    } catch (const DataFolderInUse& e) {
      refused = Contains(e.what(), "process " + std::to_string(child));
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "the child could not take the lock";
  EXPECT_TRUE(refused) << "the folder was not refused while the child held it";
  EXPECT_NO_THROW(DataFolderLock after(folder.path()));
}

}  // namespace
