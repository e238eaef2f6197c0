// The preferences store belongs to one thread, the main thread: in debug and
// sanitizer builds a call from another thread is reported with an error naming
// the call, before it touches anything. Release builds compile the check out,
// and these tests skip themselves there.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OtherThread.h"
#include "TempDir.h"
#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using Engine::PlayerPrefs;
using Engine::PrefsChange;
using Engine::PrefsStore;

class PrefsThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Engine::k_MainThreadChecks) GTEST_SKIP() << "the thread checks are compiled out of this build";
  }

  TempDir m_Dir{"snug-prefs-thread"};
};

TEST_F(PrefsThreadTest, EveryCallFromAnotherThreadIsReportedByNameAndChangesNothing) {
  PrefsStore store(m_Dir / "prefs.sqlite");
  store.SetInt("kept", 1);
  int told = 0;
  const auto listening = store.Listen([&](const PrefsChange&) { ++told; });

  struct Row {
    const char* call;  // what the report names
    std::function<void()> run;
  };
  const std::vector<Row> rows = {
      {"PrefsStore::GetInt", [&] { store.GetInt("kept"); }},
      {"PrefsStore::GetFloat", [&] { store.GetFloat("kept"); }},
      {"PrefsStore::GetString", [&] { store.GetString("kept"); }},
      {"PrefsStore::HasKey", [&] { store.HasKey("kept"); }},
      {"PrefsStore::SetInt", [&] { store.SetInt("kept", 2); }},
      {"PrefsStore::SetFloat", [&] { store.SetFloat("kept", 2.0f); }},
      {"PrefsStore::SetString", [&] { store.SetString("kept", "2"); }},
      {"PrefsStore::DeleteKey", [&] { store.DeleteKey("kept"); }},
      {"PrefsStore::DeleteAll", [&] { store.DeleteAll(); }},
      {"PrefsStore::Save", [&] { store.Save(); }},
      {"PrefsStore::Checkpoint", [&] { store.Checkpoint(); }},
      {"PrefsStore::Listen", [&] { (void)store.Listen([](const PrefsChange&) {}); }},
  };
  for (const Row& row : rows) {
    const std::string report = FromAnotherThread(row.run);
    EXPECT_NE(report.find(row.call), std::string::npos) << row.call << " was not reported: \"" << report << "\"";
  }

  EXPECT_EQ(store.GetInt("kept"), 1);
  EXPECT_EQ(told, 0);
  store.SetInt("kept", 3);  // the owner still may
  EXPECT_EQ(told, 1);
}

// The runtime opens its store on first use, from wherever that is; the store
// still belongs to the runtime's main thread.
TEST_F(PrefsThreadTest, TheRuntimesStoreBelongsToItsMainThread) {
  Engine::RuntimeSettings settings;
  settings.dataDir = m_Dir.path();
  Engine::Runtime runtime(std::move(settings));
  EXPECT_EQ(FromAnotherThread([&] { runtime.prefs(); }), "");

  EXPECT_NE(FromAnotherThread([] { PlayerPrefs::SetInt("k", 1); }).find("PrefsStore::SetInt"), std::string::npos);
  PlayerPrefs::SetInt("k", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

}  // namespace
