// A session's analytics, as the service journal in its data folder holds them:
// the level and ad events match the printed log one to one, nothing is
// rejected, and the summary counts them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "TempDir.h"
#include "src/analytics/AnalyticsNames.h"
#include "src/crosspromo/CrossPromoNames.h"

namespace {

struct SessionCase {
  int levels;
  std::uint64_t seed;
  double skill;
};

// The events the printed lines announce, in order: each game-loop line with
// its level hook's design event (the analytics numbers levels from 1), and each
// banner shown with its ad event (on the live ad path the adapter reports a
// show on the global channels for banners only; interstitial and rewarded
// results reach them from simulated outcomes alone), and each trip to the
// background and back with the pause and resume events.
std::vector<std::string> ExpectedFromLog(const std::string& log, std::vector<std::string>& progressions) {
  std::vector<std::string> designs;
  std::string shownTitle, shownCampaign;  // of the video interstitial last shown
  std::istringstream lines(log);
  std::string line;
  const auto level = [](const std::string& text) {
    const auto at = text.find("level=") + 6;
    return BrevikSDKSlim::LevelNumberText(std::stoi(text.substr(at)) + 1);
  };
  while (std::getline(lines, line)) {
    const std::string text = line.substr(line.find("] ") + 2);
    if (text.starts_with("OnLevelStarted ")) {
      designs.push_back("LevelStarted:LevelId:" + level(text));
      progressions.push_back("Start " + level(text));
    } else if (text.starts_with("OnLevelCompleted ")) {
      designs.push_back("LevelCompleted:LevelId:" + level(text));
      progressions.push_back("Complete " + level(text));
    } else if (text.starts_with("OnLevelFailedNoContinue ")) {
      designs.push_back("LevelFailed:LevelId:" + level(text));
      progressions.push_back("Fail " + level(text));
    } else if (text.starts_with("OnLevelContinue ")) {
      designs.push_back("LevelContinued:LevelId:" + level(text));
    } else if (text.starts_with("ad shown: banner")) {
      designs.push_back("ad_show:banner:true");
    } else if (text.starts_with("video interstitial shown: ")) {
      // "video interstitial shown: <title> (<campaign>)"
      const auto open = text.rfind(" (");
      shownTitle = BrevikSDKSlim::CrossPromoEventPart(text.substr(26, open - 26));
      shownCampaign = text.substr(open + 2, text.size() - open - 3);
      designs.push_back(shownCampaign + ":Show:" + shownTitle);
    } else if (text.starts_with("video interstitial: store button tapped")) {
      designs.push_back(shownCampaign + ":Click:" + shownTitle);
    } else if (text == "app sent to the background") {
      designs.push_back("OnApplicationPause:True:None");
    } else if (text == "app back in the foreground") {
      designs.push_back("OnApplicationPause:False:None");
    }
  }
  return designs;
}

TEST(ServiceEvents, TheJournalHoldsTheLevelAndAdEventsOfThePrintedLogAndNoRejection) {
  for (const SessionCase r : {SessionCase{5, 4, 1.0}, SessionCase{8, 2, 0.3}}) {
    SCOPED_TRACE(::testing::Message() << r.levels << " levels, seed " << r.seed << ", skill " << r.skill);
    TempDir data;
    PlayOptions options;
    options.levels = r.levels;
    options.seed = r.seed;
    options.skill = r.skill;
    options.dataDir = data.path();
    options.contentDir = SNUG_CONTENT_DIR;
    std::ostringstream out;
    const PlaySummary summary = RunPlaySession(options, out);

    std::vector<std::string> designs, progressions, rejected;
    std::ifstream journal(data.path() / "services.jsonl");
    std::string line;
    while (std::getline(journal, line)) {
      const auto call = nlohmann::json::parse(line);
      if (!call.contains("service")) continue;  // the run's start record
      const auto& args = call["arguments"];
      if (args.contains("accepted") && !args["accepted"].get<bool>()) rejected.push_back(line);
      if (call["service"] != "productAnalytics" || !args.value("accepted", false)) continue;
      if (call["call"] == "DesignEvent") designs.push_back(args["eventId"].get<std::string>());
      if (call["call"] == "ProgressionEvent")
        progressions.push_back(args["status"].get<std::string>() + " " + args["progression01"].get<std::string>());
    }
    std::vector<std::string> expectedProgressions;
    const std::vector<std::string> expected = ExpectedFromLog(out.str(), expectedProgressions);
    // The more-games tiles and the native card report each video they play,
    // which the printed lines do not list one by one.
    std::vector<std::string> announced;
    for (const std::string& d : designs)
      if (!d.starts_with("VideoMoreGames:") && !d.starts_with("VideoNative")) announced.push_back(d);
    EXPECT_EQ(announced, expected) << out.str();
    EXPECT_EQ(progressions, expectedProgressions);
    EXPECT_TRUE(rejected.empty()) << rejected.front();
    if (r.skill < 1) {
      EXPECT_GT(summary.levelsFailed + summary.revives, 0) << "the low skill fails or revives";
    }

    ASSERT_GE(summary.serviceEvents.size(), 2u);
    EXPECT_EQ(summary.serviceEvents[0].service, "productAnalytics");
    EXPECT_EQ(summary.serviceEvents[0].sent, static_cast<int>(designs.size() + progressions.size()));
    const std::string counted = "summary: service events productAnalytics " + std::to_string(summary.serviceEvents[0].sent) +
                                " sent, 0 rejected; attribution 0 sent, 0 rejected\n";
    EXPECT_NE(out.str().find(counted), std::string::npos) << out.str().substr(out.str().rfind("summary: boosters"));
  }
}

}  // namespace
