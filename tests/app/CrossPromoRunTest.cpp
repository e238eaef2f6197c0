// The runner runs the cross-promotion chain beside the game from the shipped
// settings, offline from the content folder's copy of the server, and prints
// one line when it ends; a broken copy fails the chain and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <fstream>

#include <nlohmann/json.hpp>

#include "CrossPromoCounts.h"
#include "PlaySession.h"
#include "TempDir.h"

namespace {

PlayOptions Options(const TempDir& data, const std::filesystem::path& content) {
  PlayOptions options;
  options.levels = 3;
  options.seed = 4;
  options.dataDir = data.path();
  options.contentDir = content;
  return options;
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(CrossPromoRun, TheChainRunsOfflineAndPrintsItsCompletionOnce) {
  TempDir data;
  std::ostringstream out;
  RunPlaySession(Options(data, SNUG_CONTENT_DIR), out);
  EXPECT_EQ(CountOf(out.str(), "cross-promotion ready: 4 apps, 4 creatives of each kind (targeted 3, more games 3)\n"), 1)
      << out.str();
  EXPECT_EQ(CountOf(out.str(), "cross-promotion ready") + CountOf(out.str(), "cross-promotion failed"), 1);
  EXPECT_TRUE(std::filesystem::exists(data / "Trova_SettingsFile.trova"));
}

TEST(CrossPromoRun, AFailedChainIsReportedAndTheGamePlaysTheSame) {
  TempDir content;
  std::filesystem::copy(SNUG_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "crosspromo/AppsData/AppsList.txt");
  TempDir broken, intact;
  std::ostringstream failed, whole;
  RunPlaySession(Options(broken, content.path()), failed);
  RunPlaySession(Options(intact, SNUG_CONTENT_DIR), whole);
  EXPECT_EQ(CountOf(failed.str(), "cross-promotion failed: Could not download file: AppsList"), 1) << failed.str();
  EXPECT_FALSE(std::filesystem::exists(broken / "Trova_SettingsFile.trova"));
  // Without the client's creatives no view shows, and the levels play on.
  EXPECT_EQ(CountOf(failed.str(), "] video interstitial shown: "), 0);
  EXPECT_EQ(CountOf(failed.str(), "] more-games panel opened: "), 0);
  EXPECT_NE(failed.str().find("summary: cross-promotion impressions 0, clicks 0\n"), std::string::npos);
  EXPECT_NE(failed.str().find("summary: levels played 3 "), std::string::npos);
  EXPECT_NE(whole.str().find("summary: levels played 3 "), std::string::npos);
}

// A whole ten-level session: the network has no interstitial at a paced
// level load, and the video interstitial shows in its place, is watched to its
// end and closed; its show reaches the journal and the summary counts it.
TEST(CrossPromoRun, TenLevelsShowTheVideoInterstitialAsTheFallback) {
  TempDir data;
  PlayOptions options = Options(data, SNUG_CONTENT_DIR);
  options.levels = 10;
  options.seed = 1;
  std::ostringstream out;
  const PlaySummary summary = RunPlaySession(options, out);
  const int shown = CountOf(out.str(), "] video interstitial shown: ");
  EXPECT_GE(shown, 1) << out.str();
  EXPECT_EQ(CountOf(out.str(), "] video interstitial closed after "), shown);
  // The more-games tiles and the native card count too.
  EXPECT_GE(summary.crossPromo.impressions, shown);
  EXPECT_NE(out.str().find("summary: cross-promotion impressions " + std::to_string(summary.crossPromo.impressions) +
                           ", clicks " + std::to_string(summary.crossPromo.clicks) + "\n"),
            std::string::npos);

  std::ifstream journal(data / "services.jsonl");
  std::string line;
  int showEvents = 0, bannerDestroys = 0;
  while (std::getline(journal, line)) {
    const auto call = nlohmann::json::parse(line);
    if (!call.contains("service")) continue;
    if (call["call"] == "DesignEvent") {
      const std::string id = call["arguments"]["eventId"];
      if (id.starts_with("VideoInterstitial") && id.find(":Show:") != std::string::npos) ++showEvents;
    }
    if (call["service"] == "mobileAds" && call["call"] == "BannerDestroy") ++bannerDestroys;
  }
  EXPECT_EQ(showEvents, shown);
  EXPECT_GE(bannerDestroys, shown) << "the banner goes while the overlay shows";
}

TEST(CrossPromoCountsTest, ShowsAndTapsOfEachViewAreCounted) {
  const auto design = [](const std::string& id) {
    Engine::Services::ServiceCall call;
    call.service = "productAnalytics";
    call.call = "DesignEvent";
    call.arguments = {{"eventId", id}};
    return call;
  };
  std::vector<Engine::Services::ServiceCall> calls = {
      design("VideoInterstitial0:Show:Shelf_Sort"), design("VideoInterstitial0:Click:Shelf_Sort"),
      design("VideoNative2:Show:Garden_Pop"),       design("VideoMoreGames:Tidy_Tiles1:Show"),
      design("VideoMoreGames:Tidy_Tiles1:Click"),   design("LevelStarted:LevelId:02"),
      design("VideoInterstitial0:Show"),  // not a view's event
  };
  Engine::Services::ServiceCall other;
  other.service = "attribution";
  other.call = "RecordCrossPromoteImpression";
  calls.push_back(other);
  const CrossPromoCounts counts = CountCrossPromotion(calls);
  EXPECT_EQ(counts.impressions, 3);
  EXPECT_EQ(counts.clicks, 2);
  EXPECT_EQ(CrossPromoText(counts), "cross-promotion impressions 3, clicks 2");
}

}  // namespace
