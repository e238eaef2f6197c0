// What a save promises when the power goes, shown on a disk that keeps only
// what was synced: every value set before a Save is there after the loss,
// whatever the store's files went through before it (a new file, a new journal
// beside a file closed earlier, a journal begun again after a checkpoint,
// automatic checkpoints along the way, a save that could not sync), and the
// values set after the last Save are not, so the disk does drop what a save
// did not make durable.
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(
    Histories, PrefsPowerLossTest,
    ::testing::Values(
        History{"ANewFile", false, 0, {}},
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

}  // namespace
