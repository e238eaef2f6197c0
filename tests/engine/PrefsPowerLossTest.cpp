// What a save promises when the power goes, shown on a disk that keeps only
// what was synced: every value set before a Save is there after the loss,
// whatever the store's files went through before it (a new file, an empty
// file, a new journal beside a file closed earlier, a journal begun again
// after a checkpoint, automatic checkpoints along the way, a save that could
// not sync), and the values set after the last Save are not, so the disk does
// drop what a save did not make durable. After a Checkpoint the main file
// alone holds every value, with or without writes since the last save.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PrefsPowerLossVfs.h"
#include "TempDir.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Engine::PrefsStore;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What happened to the store before the values under test are written.
struct History {
  const char* name;
  bool closedBefore;  // a store on the file was written and closed first
  int failedSaves;    // what the lead is expected to fail
  std::function<void(PrefsStore&, PowerLossVfs&)> lead;  // run on the open store first
  std::function<void(const fs::path& store)> prepare = {};  // run before any store opens
};
void PrintTo(const History& history, std::ostream* os) { *os << history.name; }

class PrefsPowerLossTest : public ::testing::TestWithParam<History> {
 protected:
  fs::path StorePath() const { return m_Folder / "prefs.sqlite"; }
  PrefsStore::Reporter Collect() {
    return [this](const std::string& message) { m_Messages.push_back(message); };
  }
  // The history, then the values under test, saved or not; the store stays
  // open, as in a device that loses power while the game runs.
  std::unique_ptr<PrefsStore> Play(bool save) {
    if (GetParam().prepare) GetParam().prepare(StorePath());
    if (GetParam().closedBefore) {
      PrefsStore earlier(StorePath(), Collect());
      earlier.SetInt("Earlier", 1);
      earlier.SetString("Gone", "soon");
    }
    auto store = std::make_unique<PrefsStore>(StorePath(), Collect());
    if (GetParam().lead) GetParam().lead(*store, m_Disk);
    store->SetInt("Coins", 40);
    store->SetString("Room", "attic");
    store->SetFloat("Volume", 0.25f);
    store->DeleteKey("Gone");
    if (save) store->Save();
    return store;
  }
  // The store as it opens on what the disk held when the power went.
  std::unique_ptr<PrefsStore> AfterPowerLoss() {
    m_Disk.PowerLoss(m_Folder.path(), m_Survived.path());
    return std::make_unique<PrefsStore>(m_Survived / "prefs.sqlite", Collect());
  }
  // The same with only the main file copied: its journal is left behind.
  std::unique_ptr<PrefsStore> MainFileAloneAfterPowerLoss() {
    m_Disk.PowerLoss(m_Folder.path(), m_Survived.path());
    fs::remove(m_Survived / "prefs.sqlite-wal");
    fs::remove(m_Survived / "prefs.sqlite-shm");
    return std::make_unique<PrefsStore>(m_Survived / "prefs.sqlite", Collect());
  }

  PowerLossVfs m_Disk;  // declared first: every store of a test closes before it goes
  TempDir m_Folder{"snug-prefs-power"};
  TempDir m_Survived{"snug-prefs-survived"};
  std::vector<std::string> m_Messages;
};

TEST_P(PrefsPowerLossTest, EveryValueSetBeforeASaveSurvives) {
  const auto store = Play(true);
  const auto survived = AfterPowerLoss();
  EXPECT_FALSE(survived->movedAsideTo().has_value());
  EXPECT_EQ(survived->GetInt("Coins"), 40);
  EXPECT_EQ(survived->GetString("Room"), "attic");
  EXPECT_EQ(survived->GetFloat("Volume"), 0.25f);
  EXPECT_FALSE(survived->HasKey("Gone"));
  if (GetParam().closedBefore) {
    EXPECT_EQ(survived->GetInt("Earlier"), 1);
  }
  EXPECT_EQ(store->failureCount(), GetParam().failedSaves) << store->firstFailure();
}

TEST_P(PrefsPowerLossTest, WithoutASaveTheLatestValuesAreLost) {
  const auto store = Play(false);
  const auto survived = AfterPowerLoss();
  EXPECT_FALSE(survived->movedAsideTo().has_value());
  EXPECT_FALSE(survived->HasKey("Coins"));
  EXPECT_FALSE(survived->HasKey("Room"));
  if (GetParam().closedBefore) {
    EXPECT_EQ(survived->GetString("Gone"), "soon");
  }
}

TEST_P(PrefsPowerLossTest, AfterASaveAndACheckpointTheMainFileAloneHoldsEveryValue) {
  const auto store = Play(true);
  store->Checkpoint();
  const auto survived = MainFileAloneAfterPowerLoss();
  EXPECT_FALSE(survived->movedAsideTo().has_value());
  EXPECT_EQ(survived->GetInt("Coins"), 40);
  EXPECT_EQ(survived->GetString("Room"), "attic");
  EXPECT_EQ(survived->GetFloat("Volume"), 0.25f);
  EXPECT_FALSE(survived->HasKey("Gone"));
  if (GetParam().closedBefore) {
    EXPECT_EQ(survived->GetInt("Earlier"), 1);
  }
  EXPECT_EQ(store->failureCount(), GetParam().failedSaves) << store->firstFailure();
}

TEST_P(PrefsPowerLossTest, ACheckpointAfterWritesSinceTheSaveLeavesThemInTheMainFileAlone) {
  const auto store = Play(true);
  store->SetInt("Coins", 41);
  store->SetString("Late", "written after the save");
  store->Checkpoint();
  const auto survived = MainFileAloneAfterPowerLoss();
  EXPECT_FALSE(survived->movedAsideTo().has_value());
  EXPECT_EQ(survived->GetInt("Coins"), 41);
  EXPECT_EQ(survived->GetString("Late"), "written after the save");
  EXPECT_EQ(survived->GetString("Room"), "attic");
  EXPECT_EQ(store->failureCount(), GetParam().failedSaves) << store->firstFailure();
}

INSTANTIATE_TEST_SUITE_P(
    Histories, PrefsPowerLossTest,
    ::testing::Values(
        History{"ANewFile", false, 0, {}},
        // A file of no bytes (made by hand, or by a run killed at once) is a new store too.
        History{"AnEmptyFile", false, 0, {},
                [](const fs::path& store) { std::ofstream(store, std::ios::binary).flush(); }},
        History{"AFileClosedBefore", true, 0, {}},
        History{"AfterACheckpoint", true, 0,
                [](PrefsStore& store, PowerLossVfs&) {
                  store.SetInt("Lead", 1);
                  store.Checkpoint();  // the next write begins the journal again
                }},
        // About 2,500 commits, past the 1,000 pages at which SQLite checkpoints
        // on its own, ending short of the next one.
        History{"AcrossAutomaticCheckpoints", false, 0,
                [](PrefsStore& store, PowerLossVfs&) {
                  for (int i = 0; i < 2500; ++i) {
                    store.SetInt("Key" + std::to_string(i % 50), i);
                    if (i % 100 == 0) store.Save();
                  }
                }},
        History{"AfterASaveThatCouldNotSync", true, 1,
                [](PrefsStore& store, PowerLossVfs& disk) {
                  store.SetInt("Lead", 1);
                  disk.FailSyncs(true);
                  store.Save();
                  disk.FailSyncs(false);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A power cut in the middle of a checkpoint's copy into the main file: the
// journal the copy reads must be on the disk before the main file changes,
// whether a save synced it (nothing written since) or the checkpoint does
// (writes since the save), so every value is still there after the cut.
struct CheckpointCut {
  const char* name;
  bool writesSinceTheSave;
};
void PrintTo(const CheckpointCut& cut, std::ostream* os) { *os << cut.name; }

class PrefsCheckpointCutTest : public ::testing::TestWithParam<CheckpointCut> {
 protected:
  fs::path StorePath() const { return m_Folder / "prefs.sqlite"; }

  PowerLossVfs m_Disk;
  TempDir m_Folder{"snug-prefs-power"};
  TempDir m_Survived{"snug-prefs-survived"};
};

TEST_P(PrefsCheckpointCutTest, APowerCutDuringTheCopyKeepsEveryValue) {
  std::vector<std::string> messages;
  PrefsStore store(StorePath(), [&](const std::string& message) { messages.push_back(message); });
  store.SetInt("Coins", 40);
  store.Save();
  if (GetParam().writesSinceTheSave) {
    store.SetInt("Coins", 41);
    // Enough to add pages the journal's earlier commits never held.
    for (int i = 0; i < 20; ++i) store.SetString("Note" + std::to_string(i), std::string(700, 'a' + i % 26));
  }
  m_Disk.LosePowerAtNextWriteTo(StorePath());
  store.Checkpoint();
  ASSERT_TRUE(m_Disk.powerWentAtAWrite()) << "the checkpoint wrote nothing into the main file";

  m_Disk.PowerLoss(m_Folder.path(), m_Survived.path());
  PrefsStore survived(m_Survived / "prefs.sqlite", [&](const std::string& message) { messages.push_back(message); });
  EXPECT_FALSE(survived.movedAsideTo().has_value());
  EXPECT_EQ(survived.GetInt("Coins"), GetParam().writesSinceTheSave ? 41 : 40);
  if (GetParam().writesSinceTheSave) {
    EXPECT_EQ(survived.GetString("Note19"), std::string(700, 't'));
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

INSTANTIATE_TEST_SUITE_P(Cuts, PrefsCheckpointCutTest,
                         ::testing::Values(CheckpointCut{"RightAfterASave", false},
                                           CheckpointCut{"WithWritesSinceTheSave", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot sync is a failure, counted and reported with the file
// and the reason; it leaves the values unsaved, so the next save syncs them
// even with nothing written in between. A checkpoint that cannot sync fails
// the same way.
class PrefsSaveFaultTest : public ::testing::Test {
 protected:
  fs::path StorePath() const { return m_Folder / "prefs.sqlite"; }
  PrefsStore::Reporter Collect() {
    return [this](const std::string& message) { m_Messages.push_back(message); };
  }
  std::unique_ptr<PrefsStore> AfterPowerLoss() {
    m_Disk.PowerLoss(m_Folder.path(), m_Survived.path());
    return std::make_unique<PrefsStore>(m_Survived / "prefs.sqlite", [](const std::string&) {});
  }

  PowerLossVfs m_Disk;
  TempDir m_Folder{"snug-prefs-power"};
  TempDir m_Survived{"snug-prefs-survived"};
  std::vector<std::string> m_Messages;
};

TEST_F(PrefsSaveFaultTest, ASaveThatCannotSyncFailsAndTheNextSaveMakesUpForIt) {
  PrefsStore store(StorePath(), Collect());
  store.SetInt("Coins", 7);
  store.Save();
  store.SetInt("Coins", 8);
  m_Disk.FailSyncs(true);
  store.Save();
  ASSERT_EQ(store.failureCount(), 1);
  EXPECT_TRUE(Contains(store.firstFailure(), StorePath().string())) << store.firstFailure();
  EXPECT_TRUE(Contains(store.firstFailure(), "I/O error")) << store.firstFailure();
  EXPECT_EQ(m_Messages.size(), 1u);
  store.Checkpoint();
  EXPECT_EQ(store.failureCount(), 2);
  EXPECT_EQ(AfterPowerLoss()->GetInt("Coins"), 7) << "a failed save made nothing durable";

  m_Disk.FailSyncs(false);
  store.Save();
  EXPECT_EQ(store.failureCount(), 2);
  EXPECT_EQ(AfterPowerLoss()->GetInt("Coins"), 8);
}

// After the first, a save is one sync of the journal and none of the main
// file; a checkpoint syncs the main file too; with nothing new, neither syncs.
TEST_F(PrefsSaveFaultTest, ASaveSyncsTheJournalOnceAndTheMainFileNot) {
  const fs::path journal = StorePath().string() + "-wal";
  PrefsStore store(StorePath(), Collect());
  store.SetInt("Coins", 1);
  store.Save();
  for (int coins = 2; coins < 6; ++coins) {
    const int journalSyncs = m_Disk.SyncsOf(journal);
    const int mainSyncs = m_Disk.SyncsOf(StorePath());
    store.SetInt("Coins", coins);
    store.SetInt("Level", coins);
    store.Save();
    store.Save();
    EXPECT_EQ(m_Disk.SyncsOf(journal), journalSyncs + 1);
    EXPECT_EQ(m_Disk.SyncsOf(StorePath()), mainSyncs);
  }
  const int mainSyncs = m_Disk.SyncsOf(StorePath());
  store.Checkpoint();
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), mainSyncs + 1);
  const int journalSyncs = m_Disk.SyncsOf(journal);
  store.Checkpoint();
  store.Save();
  EXPECT_EQ(m_Disk.SyncsOf(journal), journalSyncs);
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), mainSyncs + 1);
  EXPECT_TRUE(m_Messages.empty());
}

// A new store writes its first pages without syncing; its first save syncs
// the main file once (the journal depends on its first page) and the journal
// once, and later saves sync the journal alone.
TEST_F(PrefsSaveFaultTest, ANewStoreSyncsNothingUntilItsFirstSave) {
  const fs::path journal = StorePath().string() + "-wal";
  PrefsStore store(StorePath(), Collect());
  store.SetInt("Coins", 1);
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), 0);
  EXPECT_EQ(m_Disk.SyncsOf(journal), 0);
  store.Save();
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), 1);
  EXPECT_EQ(m_Disk.SyncsOf(journal), 1);
  store.SetInt("Coins", 2);
  store.Save();
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), 1);
  EXPECT_EQ(m_Disk.SyncsOf(journal), 2);
  EXPECT_TRUE(m_Messages.empty());
}

// A checkpoint right after a save syncs the main file only: the journal on
// disk is whole already. With writes since the save it syncs the journal too.
TEST_F(PrefsSaveFaultTest, ACheckpointSyncsTheJournalOnlyWhenWritesFollowedTheSave) {
  const fs::path journal = StorePath().string() + "-wal";
  PrefsStore store(StorePath(), Collect());
  struct Step {
    const char* what;
    bool writeAfterTheSave;
    int journalSyncs;
  };
  for (const Step& step : {Step{"right after a save", false, 0}, Step{"with a write since the save", true, 1},
                           Step{"right after a save, again", false, 0}}) {
    SCOPED_TRACE(step.what);
    store.SetInt("Coins", m_Disk.SyncsOf(journal) + 10);
    store.Save();
    if (step.writeAfterTheSave) store.SetInt("Level", m_Disk.SyncsOf(journal));
    const int journalSyncs = m_Disk.SyncsOf(journal);
    const int mainSyncs = m_Disk.SyncsOf(StorePath());
    store.Checkpoint();
    EXPECT_EQ(m_Disk.SyncsOf(journal), journalSyncs + step.journalSyncs);
    EXPECT_EQ(m_Disk.SyncsOf(StorePath()), mainSyncs + 1);
  }
  EXPECT_TRUE(m_Messages.empty());
}

// A checkpoint whose sync of the main file fails is a failure; the next one
// syncs the main file again, after which it alone holds every value.
TEST_F(PrefsSaveFaultTest, ACheckpointThatCannotSyncFailsAndTheNextOneSyncsAgain) {
  PrefsStore store(StorePath(), Collect());
  store.SetInt("Coins", 7);
  store.Save();
  m_Disk.FailSyncs(true);
  store.Checkpoint();
  m_Disk.FailSyncs(false);
  ASSERT_EQ(store.failureCount(), 1);
  EXPECT_TRUE(Contains(store.firstFailure(), StorePath().string())) << store.firstFailure();

  const int mainSyncs = m_Disk.SyncsOf(StorePath());
  store.Checkpoint();
  EXPECT_EQ(store.failureCount(), 1) << store.firstFailure();
  EXPECT_EQ(m_Disk.SyncsOf(StorePath()), mainSyncs + 1);
  m_Disk.PowerLoss(m_Folder.path(), m_Survived.path());
  fs::remove(m_Survived / "prefs.sqlite-wal");
  fs::remove(m_Survived / "prefs.sqlite-shm");
  EXPECT_EQ(PrefsStore(m_Survived / "prefs.sqlite", [](const std::string&) {}).GetInt("Coins"), 7);
}

// After a checkpoint whose main-file sync failed, SQLite counts the copy as
// done and the next write begins the journal again over the saved commits;
// the store syncs the main file before that write, so the saved value is not
// lost with the journal.
TEST_F(PrefsSaveFaultTest, AWriteAfterACheckpointThatCannotSyncKeepsWhatWasSaved) {
  PrefsStore store(StorePath(), Collect());
  store.SetInt("Coins", 7);
  store.Save();
  m_Disk.FailSyncs(true);
  store.Checkpoint();
  m_Disk.FailSyncs(false);
  ASSERT_EQ(store.failureCount(), 1);
  store.SetInt("Coins", 8);  // not saved: the power goes now
  EXPECT_EQ(store.failureCount(), 1) << store.firstFailure();
  EXPECT_EQ(AfterPowerLoss()->GetInt("Coins"), 7);
}

}  // namespace
