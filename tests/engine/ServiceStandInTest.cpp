#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"
#include "engine/services/InAppReview.h"
#include "engine/services/ServiceJournal.h"

using namespace Engine::Services;

namespace {

// The runtime member is built before SetUp and destroyed after TearDown, so the journal is reset
// while its runtime exists.
class ServiceStandIns : public ::testing::Test {
 protected:
  void SetUp() override { ServiceJournal::Get().Clear(); }
  void TearDown() override {
    ServiceJournal::Get().Clear();
    // A test's TempDir is a local of its body and is already gone here, so the journal must not
    // keep its path.
    ServiceJournal::Get().SetFolder({});
  }

  // The journal is a runtime's.
  Engine::Runtime runtime{Engine::RuntimeSettings{}};
};

TEST_F(ServiceStandIns, EveryCallIsRecordedInOrderAndWrittenAsJsonLines) {
  TempDir folder;
  ServiceJournal::Get().SetFolder(folder.path());
  Haptics::Play(HapticPreset::LightImpact, false, true);
  Haptics::Vibrate();

  const auto& calls = ServiceJournal::Get().calls();
  // ASSERT, because the lines below index both entries; the read-only argument lookups likewise
  // need their keys to be present.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].call, "Play");
  EXPECT_EQ(calls[0].arguments["kind"], static_cast<int>(HapticPreset::LightImpact));
  EXPECT_EQ(calls[0].arguments["allowVibrationOnLegacyDevices"], true);
  EXPECT_EQ(calls[1].call, "Vibrate");

  // The folder is still set while the file is read, so a line has to reach the disk as its call is
  // made, not at shutdown.
  std::ifstream in(folder / "services.jsonl");
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(nlohmann::json::parse(line)["service"], "haptics");
    ++lines;
  }
  EXPECT_EQ(lines, 2);
}

// A call's line is written without building the object it stands for; it must
// read byte for byte as that object's dump, awkward names and times included.
TEST_F(ServiceStandIns, ACallsLineIsTheDumpOfItsObject) {
  TempDir folder;
  ServiceJournal& journal = ServiceJournal::Get();
  journal.SetFolder(folder.path());
  struct Case {
    std::string service, call;
    nlohmann::json arguments;
    double step;
  };
  // Quotes, backslashes, tabs and newlines need escaping; a raw newline would also split one
  // record into two lines. The steps 1e-7 and 1/3 test how times are printed, and the arguments
  // cover object, array, null and plain number.
  const std::vector<Case> cases = {
      {"haptics", "Play", {{"kind", 3}, {"b", true}}, 1.0 / 60.0},
      {"a \"quoted\"\nname", "caf\u00e9 \\ tab\t", nlohmann::json::array({1, "two", nullptr}), 0.1},
      {"", "", nlohmann::json::object(), 1e-7},
      {"x", "y", nullptr, 12345.678},
      {"x", "y", 2.5, 1.0 / 3.0},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    runtime.Step(c.step);
    // Built after the Step and before Record, so both see the same time and frame. nlohmann::json
    // sorts its keys, so the expected line begins with "arguments" and ends with "time", whatever
    // the order written here.
    expected.push_back(nlohmann::json{{"run", journal.runId()},
                                      {"time", runtime.time().unscaledTime},
                                      {"frame", runtime.time().frameCount},
                                      {"service", c.service},
                                      {"call", c.call},
                                      {"arguments", c.arguments}}
                           .dump());
    journal.Record(c.service, c.call, c.arguments);
  }
  std::ifstream in(folder / "services.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, expected);
}

TEST_F(ServiceStandIns, ReviewFlowAnswersItsScriptedOutcomesOnTheMainThreadInALaterFrame) {
  runtime.setWaitForWorkers(true);
  auto& review = runtime.Service<InAppReview>();
  // One outcome is scripted, and it shows up in the launch: the request below still ends with
  // NoError.
  review.ScriptAnswers({ReviewAnswer::LaunchError});
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->isDone()) << "answered off the calling thread, never inside the call";
  runtime.Step(0.5);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
  ASSERT_TRUE(request->info().has_value());
  auto launch = review.LaunchReviewFlow(*request->info());
  runtime.Step(0.5);
  ASSERT_TRUE(launch->isDone());
  EXPECT_EQ(launch->error(), ReviewErrorCode::ErrorLaunchingFlow);
  // The same information cannot be launched twice.
  auto again = review.LaunchReviewFlow(*request->info());
  runtime.Step(0.5);
  EXPECT_EQ(again->error(), ReviewErrorCode::ErrorLaunchingFlow);
  // Four calls were made on the service, counting ScriptAnswers, so six entries mean that some
  // calls leave more than one.
  EXPECT_EQ(ServiceJournal::Get().CallsOf("review").size(), 6u);
}

}  // namespace
