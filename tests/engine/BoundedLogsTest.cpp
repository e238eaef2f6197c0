// The in-memory logs of a long session stay bounded: the service journal and
// the audio play log keep their latest entries, while their totals (the
// services' verdicts, the plays of a clip) count everything; the journal file
// still gets every line, each readable as soon as it is recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceJournal.h"

namespace {

using Engine::AudioLog;
using Engine::AudioPlayEntry;
using Engine::Services::ServiceJournal;

// Opens the file anew on each call, so it sees only what has really reached it. A half-written
// line makes parse throw and fails the test; a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class BoundedLogsTest : public ::testing::Test {
 protected:
  // A member of the fixture, so each test starts with a new runtime and with empty logs.
  Engine::Runtime runtime{Engine::RuntimeSettings{}};
  ServiceJournal& journal() { return runtime.Service<ServiceJournal>(); }
  AudioLog& audio() { return runtime.Service<AudioLog>(); }
};

TEST_F(BoundedLogsTest, TheJournalKeepsTheLatestCallsAndTalliesEveryVerdict) {
  // Several times the kept window, so old calls must be dropped repeatedly, plus a few so that the
  // count is no whole number of windows.
  constexpr int k_Calls = static_cast<int>(ServiceJournal::k_KeptCalls) * 5 + 7;
  for (int i = 0; i < k_Calls; ++i) {
    if (i % 10 == 0) journal().Record("haptics", "Play", {{"index", i}});  // no verdict: not tallied
    else journal().Record(i % 3 == 0 ? "attribution" : "productAnalytics", "Event", {{"index", i}, {"accepted", i % 4 != 0}});
  }
  const auto& calls = journal().calls();
  EXPECT_GE(calls.size(), ServiceJournal::k_KeptCalls);
  // The size may float between one and two windows, which leaves the journal free to drop old
  // calls in batches instead of one at each record.
  EXPECT_LE(calls.size(), 2 * ServiceJournal::k_KeptCalls);
  // The kept ones are the latest, in order.
  for (std::size_t i = 0; i < calls.size(); ++i)
    ASSERT_EQ(calls[i].arguments["index"], k_Calls - static_cast<int>(calls.size()) + static_cast<int>(i));

  // The expected totals are worked out again with the same rules as the recording loop, in which i
  // = 1 is accepted for productAnalytics, 4 rejected for it, 3 accepted for attribution and 12
  // rejected for it. The tens are skipped in both loops.
  int accepted[2] = {0, 0}, rejected[2] = {0, 0};  // productAnalytics, attribution
  for (int i = 0; i < k_Calls; ++i) {
    if (i % 10 == 0) continue;
    const int service = i % 3 == 0 ? 1 : 0;
    (i % 4 != 0 ? accepted : rejected)[service]++;
  }
  const auto& verdicts = journal().verdicts();
  ASSERT_EQ(verdicts.size(), 2u);
  // Call 0 carries no verdict and call 1 goes to productAnalytics, so that service comes first.
  EXPECT_EQ(verdicts[0].service, "productAnalytics");  // the first to record a verdict
  EXPECT_EQ(verdicts[0].accepted, accepted[0]);
  EXPECT_EQ(verdicts[0].rejected, rejected[0]);
  EXPECT_EQ(verdicts[1].service, "attribution");
  EXPECT_EQ(verdicts[1].accepted, accepted[1]);
  EXPECT_EQ(verdicts[1].rejected, rejected[1]);

  journal().Clear();
  EXPECT_TRUE(journal().calls().empty());
  EXPECT_TRUE(journal().verdicts().empty());
}

TEST_F(BoundedLogsTest, TheListenerSeesEveryCallPastTheKeptWindow) {
  constexpr int k_Calls = static_cast<int>(ServiceJournal::k_KeptCalls) * 3 + 1;
  std::vector<int> seen;
  journal().SetListener([&](const Engine::Services::ServiceCall& call) { seen.push_back(call.arguments["index"]); });
  for (int i = 0; i < k_Calls; ++i) journal().Record("haptics", "Play", {{"index", i}});
  // The listener writes to a local vector by reference, so it must be taken off before the vector
  // goes out of scope. The next call proves that it is gone.
  journal().SetListener({});
  journal().Record("haptics", "Play", {{"index", k_Calls}});
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(k_Calls)) << "every call once, none after the listener went";
  // ASSERT stops at the first mismatch; a single lost call would otherwise report a failure for
  // each index after it.
  for (int i = 0; i < k_Calls; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST_F(BoundedLogsTest, TheJournalFileGetsEveryLineAtOnceAndFollowsAFolderChange) {
  TempDir first("snug-journal"), second("snug-journal");
  journal().SetFolder(first.path());
  journal().BeginRun({{"seed", 4}});
  constexpr int k_Calls = static_cast<int>(ServiceJournal::k_KeptCalls) * 3;
  for (int i = 0; i < k_Calls; ++i) {
    journal().Record("haptics", "Play", {{"index", i}});
    if (i % 500 == 0) {  // readable while the run goes on
      const auto lines = ReadLines(first / ServiceJournal::k_FileName);
      // The run's opening line plus calls 0 to i make i + 2 lines: 502 when i is 500. The whole
      // file is read each time, hence only every 500th call.
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(i) + 2);
      EXPECT_EQ(lines.back()["arguments"]["index"], i);
    }
  }
  const auto lines = ReadLines(first / ServiceJournal::k_FileName);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(k_Calls) + 1) << "the file keeps every call, not just the kept ones";
  EXPECT_EQ(lines.front()["record"], ServiceJournal::k_RunStart);
  EXPECT_EQ(lines.back()["arguments"]["index"], k_Calls - 1);

  journal().SetFolder(second.path());
  journal().Record("haptics", "Vibrate");
  EXPECT_EQ(ReadLines(first / ServiceJournal::k_FileName).size(), lines.size());
  const auto moved = ReadLines(second / ServiceJournal::k_FileName);
  // Changing the folder neither copies old lines nor repeats the run's opening line, so the new
  // file holds just this call.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0]["call"], "Vibrate");

  // A folder that cannot hold the file writes nothing and breaks nothing; the
  // journal writes again once it has a usable folder.
  journal().SetFolder(second / "missing");
  journal().Record("haptics", "Play");
  journal().SetFolder(second.path());
  journal().Record("haptics", "Play");
  // "Vibrate" and the last "Play". The call recorded while the folder was unusable is dropped, not
  // written later.
  EXPECT_EQ(ReadLines(second / ServiceJournal::k_FileName).size(), 2u);
  // The journal lives in the fixture and outlasts both TempDir locals, so it is taken off their
  // folders before they go.
  journal().SetFolder({});
}

TEST_F(BoundedLogsTest, TheAudioLogKeepsTheLatestPlaysAndCountsEveryOne) {
  constexpr int k_Plays = static_cast<int>(AudioLog::k_Kept) * 4 + 3;
  for (int i = 0; i < k_Plays; ++i) {
    AudioPlayEntry entry;
    entry.frame = i;
    entry.clip = i % 3 == 0 ? "coin" : "tap";
    entry.source = "SFX";
    audio().Record(entry);
  }
  const auto& entries = audio().entries();
  EXPECT_GE(entries.size(), AudioLog::k_Kept);
  EXPECT_LE(entries.size(), 2 * AudioLog::k_Kept);
  EXPECT_EQ(entries.back().frame, k_Plays - 1);
  // The frames are consecutive, so the oldest kept one follows from the size alone. A gap or a
  // wrong drop would shift it.
  EXPECT_EQ(entries.front().frame, k_Plays - static_cast<int>(entries.size()));
  EXPECT_EQ(audio().recorded(), static_cast<std::size_t>(k_Plays));
  // Every third play from 0 on is a coin, which is k_Plays / 3 rounded up: 7 plays would give (7 +
  // 2) / 3 = 3, at 0, 3 and 6. The tap count is the rest.
  EXPECT_EQ(audio().CountOf("coin"), static_cast<std::size_t>((k_Plays + 2) / 3));
  EXPECT_EQ(audio().CountOf("tap"), static_cast<std::size_t>(k_Plays - (k_Plays + 2) / 3));
  EXPECT_EQ(audio().CountOf("none"), 0u);

  audio().Clear();
  EXPECT_TRUE(audio().entries().empty());
  // Clear resets the running totals along with the kept entries.
  EXPECT_EQ(audio().CountOf("coin"), 0u);
}

}  // namespace
