// What a program reads of a run: the --json lines, the service journal with
// its runs, the exit codes, and a run stopped by a signal.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "RunnerProcess.h"
#include "TempDir.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Json::parse throws on a line that is not one whole JSON value, a blank line included, so a stray
// line in the text fails the calling test.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(Json::parse(line));  // each line alone is one JSON object
  return lines;
}

// A journal that cannot be opened reads as no lines at all. The callers notice through their
// checks on the number of records or runs, not here.
std::vector<Json> Journal(const fs::path& data) {
  std::ifstream in(data / "services.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  return JsonLines(text.str());
}

// The skill is not set, so these runs use the default of PlayOptions.
PlayOptions Options(const fs::path& data, int levels, std::uint64_t seed) {
  PlayOptions options;
  options.levels = levels;
  options.seed = seed;
  options.dataDir = data;
  options.contentDir = SNUG_CONTENT_DIR;
  return options;
}

TEST(RunnerOutput, JsonLinesCarryTimeFrameAndKindAndTheirLevelEventsMatchTheJournal) {
  TempDir data;
  PlayOptions options = Options(data.path(), 5, 3);
  options.json = true;
  std::ostringstream out;
  const PlaySummary summary = RunPlaySession(options, out);

  const std::vector<Json> lines = JsonLines(out.str());
  // A log this short would make the checks on each line nearly empty, and lines.back() further
  // down needs at least one line.
  ASSERT_GT(lines.size(), 10u);
  std::vector<Json> levelEvents;
  double lastTime = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Json& line = lines[i];
    SCOPED_TRACE(line.dump());
    ASSERT_TRUE(line.is_object());
    ASSERT_TRUE(line["time"].is_number() && line["frame"].is_number_integer() && line["kind"].is_string());
    // Equal times pass, so several lines may carry the same time; only a step backwards fails.
    EXPECT_GE(line["time"].get<double>(), lastTime) << "in time order";
    lastTime = line["time"].get<double>();
    if (line["kind"] == "game-loop") levelEvents.push_back(line);
    // Compares two truths, so it fails both for a summary before the end and for a last line of
    // another kind. With 20 lines, only index 19 may be the summary, and it must be.
    EXPECT_EQ(line["kind"] == "summary", i + 1 == lines.size()) << "the summary is the last object, and only it";
  }
  const Json& last = lines.back();
  EXPECT_EQ(last["levelsPlayed"], 5);
  EXPECT_EQ(last["levelsCompleted"], summary.levelsCompleted);
  EXPECT_EQ(last["starsHeld"], summary.coinsTotal);
  EXPECT_EQ(last["frames"], summary.frames);
  EXPECT_EQ(last["run"], summary.runId);
  int completed = 0;
  // The comparison adds 1 for a completion and 0 for another event.
  for (const Json& e : levelEvents) completed += e["event"] == "OnLevelCompleted";
  EXPECT_EQ(completed, summary.levelsCompleted);

  // The journal holds the same level events, at the same times and frames, in this run.
  std::vector<Json> recorded;
  for (const Json& line : Journal(data.path())) {
    EXPECT_EQ(line["run"], summary.runId);
    EXPECT_TRUE(line["time"].is_number() && line["frame"].is_number_integer()) << line.dump();
    // Records without a service, such as the run's start record, give the empty default here and
    // are passed over, though their run, time and frame were checked above.
    if (line.value("service", "") == "game-loop") recorded.push_back(line);
  }
  // Fatal, since the loop below walks both lists with one index.
  ASSERT_EQ(recorded.size(), levelEvents.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    SCOPED_TRACE(levelEvents[i].dump());
    // The two outputs name things differently: the journal's "call" is the printed "event", and
    // its level sits under "arguments".
    EXPECT_EQ(recorded[i]["call"], levelEvents[i]["event"]);
    EXPECT_EQ(recorded[i]["time"], levelEvents[i]["time"]);
    EXPECT_EQ(recorded[i]["frame"], levelEvents[i]["frame"]);
    EXPECT_EQ(recorded[i]["arguments"]["level"], levelEvents[i]["level"]);
  }
}

TEST(RunnerOutput, TwoRunsOnOneDataFolderSplitByTheirStartRecords) {
  TempDir data;
  std::ostringstream first;
  std::ostringstream second;
  const PlaySummary one = RunPlaySession(Options(data.path(), 2, 7), first);
  const PlaySummary two = RunPlaySession(Options(data.path(), 1, 8), second);
  // The two runs share one journal, and the run id on each record is what ties it to its run;
  // equal ids would make the checks below meaningless.
  ASSERT_NE(one.runId, two.runId);

  std::vector<std::vector<Json>> runs;
  for (const Json& line : Journal(data.path())) {
    // A start record opens a new group and later records join the last one: start, a, b, start, c
    // becomes groups of 3 and 2.
    if (line.value("record", "") == "run-start") runs.emplace_back();
    // Fatal, because back() on the next line needs a group to exist.
    ASSERT_FALSE(runs.empty()) << "the journal begins with a start record";
    runs.back().push_back(line);
  }
  ASSERT_EQ(runs.size(), 2u);
  const PlaySummary* summaries[] = {&one, &two};
  // Seeds and level counts differ between the runs, so start records in the wrong order would
  // show.
  const std::uint64_t seeds[] = {7, 8};
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const Json& start = runs[r].front();
    EXPECT_EQ(start["run"], summaries[r]->runId);
    EXPECT_EQ(start["seed"], seeds[r]);
    EXPECT_EQ(start["options"]["levels"], r == 0 ? 2 : 1);
    EXPECT_EQ(start["frame"], 0);
    EXPECT_GT(runs[r].size(), 1u);
    // A record written under the other run's id, or placed after the wrong start record, fails
    // here.
    for (const Json& line : runs[r]) EXPECT_EQ(line["run"], summaries[r]->runId) << line.dump();
  }
}

TEST(RunnerOutput, ExitCodesFollowTheDocumentedConventions) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* out;  // on standard output
  };
  const Case cases[] = {
      {{}, 0, "Subcommands:"},
      {{"--version"}, 0, "snug 0.1.0"},
      {{"--help"}, 0, "Exit codes: 0 done, 1 the run failed, 2 bad usage or bad content"},
      {{"play", "--help"}, 0, "services.jsonl"},
      {{"play", "--bogus"}, 2, ""},
      {{"play", "--levels", "many"}, 2, ""},
      {{"play", "--levels", "-1"}, 2, ""},
      {{"play", "--skill", "2"}, 2, ""},
      {{"fly"}, 2, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    TempDir dir;
    // Each case runs the real program in its own folder, so one case's output files cannot be
    // taken for another's.
    const RunnerResult result = RunRunner(c.args, dir.path());
    EXPECT_EQ(result.exitCode, c.code) << result.err;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
  }
}

// Stopped by a signal at a frame boundary: the exit code names the signal,
// the summary is printed, and what the run reported storing is in the store.
TEST(RunnerOutput, ASignalEndsTheRunAtAFrameWithTheSummaryAndTheStoreSaved) {
  struct Case {
    int signal;
    int code;
  };
  // The codes follow the shell's convention of 128 plus the signal number: SIGINT is 2 and gives
  // 130, SIGTERM is 15 and gives 143.
  for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
    SCOPED_TRACE(c.signal);
    TempDir dir;
    const fs::path data = dir / "data";
    // The level count is far more than can be played before the signal comes, so the run ends by
    // the signal and not by finishing.
    RunnerProcess runner({"play", "--levels", "100000", "--data", data.string()}, dir.path());
    // Well into the run: a level completed and its stars claimed.
    ASSERT_TRUE(runner.WaitForOutput("the star popup pays", std::chrono::seconds(60))) << runner.err();
    runner.Signal(c.signal);
    // A generous bound for slow builds: this guards against a hang, it measures nothing.
    ASSERT_TRUE(runner.WaitForExit(std::chrono::seconds(20)));
    // The program has to catch the signal and exit by itself: a child killed by the signal would
    // give -1 here.
    EXPECT_EQ(runner.exitCode(), c.code) << runner.err();
    const std::string out = runner.out();
    EXPECT_NE(out.find("summary: levels played "), std::string::npos);
    EXPECT_NE(out.find(c.signal == SIGINT ? "interrupted by SIGINT" : "interrupted by SIGTERM"), std::string::npos);
    EXPECT_EQ(out.back(), '\n') << "the last line is whole";

    // The last value reported for each stored counter is the stored one
    // ("CurrentLevel" is the storage manager's in-memory counter).
    std::map<std::string, int> reported;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      const auto at = line.find("] stored ");
      if (at == std::string::npos) continue;
      // "] stored " has 9 characters, so the words start at the counter's name. "GameLaunchCount 1
      // -> 2" gives that name, 1, the arrow and 2.
      std::istringstream words(line.substr(at + 9));
      std::string name, arrow;
      int before = 0, after = 0;
      words >> name >> before >> arrow >> after;
      // Later lines overwrite earlier ones, which leaves the last reported value of each counter.
      reported[name] = after;
    }
    reported.erase("CurrentLevel");
    // With too few counters read from the log, the comparison with the store would prove little.
    ASSERT_GT(reported.size(), 3u);
    // The store is opened only after the child has ended, so it shows what reached the disk and
    // not what the process still held in memory.
    Engine::PrefsStore store(data / "prefs.sqlite");
    for (const auto& [name, value] : reported) {
      // Checked apart from the value, so a key that was never saved is told from one saved with a
      // wrong number.
      EXPECT_TRUE(store.HasKey(name)) << name;
      EXPECT_EQ(store.GetInt(name), value) << name;
    }
  }
}

}  // namespace
