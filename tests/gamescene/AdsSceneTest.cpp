// The game scene end to end: consent, then mediation, the first banner and
// the first loads on the simulated service; a rewarded video paying through
// its channel; an interstitial earned at a level load; only the channel
// events of the live path; and the session log the runner prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/AdsTestKit.h"
#include "src/ads/AdsSessionLog.h"
#include "engine/core/Time.h"
#include "engine/services/AppLifecycle.h"
#include "src/shell/GameManager.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

class AdsSceneTest : public AdsFixture {
 protected:
  // Consent (not required here) lets the 1.5 s poll start mediation; the
  // adapter's poll reports ready a second later; the first banner follows 1 s
  // after that.
  void StartGame() {
    LoadGameScene();
    PumpFor(4.2);
  }
  AdsManager& manager() { return AdsManager::Instance(); }
  static std::size_t Shows(const char* format) {
    std::size_t n = 0;
    for (const auto& c : Engine::Services::ServiceJournal::Get().CallsOf("mobileAds"))
      if (c.call == "Show" && c.arguments["format"] == format) ++n;
    return n;
  }
};

TEST_F(AdsSceneTest, ConsentStartsMediationAndTheFirstBannerAndLoadsFollow) {
  std::vector<std::string> lines;
  LoadGameScene();
  AdsSessionLog session([&](const std::string& line) { lines.push_back(line); });
  std::vector<bool> availability;
  Engine::Delegate<bool> onAvailability([&](bool v) { availability.push_back(v); });
  AdsManagerBase::OnRewardVideoAvailabilityChange += onAvailability;
  PumpFor(2.0);
  EXPECT_FALSE(manager().IsInit) << "mediation started at 1.5 s; the adapter reports at its first poll";
  PumpFor(2.2);
  EXPECT_TRUE(manager().IsInit);
  EXPECT_EQ(ads().initializeCalls(), 1);
  EXPECT_EQ(JournalCount("BannerLoadAd"), 1u);
  EXPECT_TRUE(manager().IsInterstitialLoaded());
  PumpFor(2);
  EXPECT_EQ(availability, std::vector<bool>{true}) << "reported by the 2 s poll";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("ad shown: banner (unit ", 0), 0u) << lines.front();
  AdsManagerBase::OnRewardVideoAvailabilityChange -= onAvailability;
}

TEST_F(AdsSceneTest, ARewardedVideoPaysItsCallerAndIsLogged) {
  StartGame();
  std::vector<std::string> lines;
  AdsSessionLog session([&](const std::string& line) { lines.push_back(line); });
  int success = 0;
  int fail = 0;
  ASSERT_TRUE(manager().IsRewardVideoLoaded());
  manager().ShowRewardVideo([&] { ++success; }, [&] { ++fail; }, "LevelCompleted_ClaimRV");
  PumpFor(2.2);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(storage().TotalVideosWatched(), 1);
  EXPECT_EQ(session.rewardsPaid(), 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("ad shown: rewarded (unit ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("ad closed: rewarded (unit ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "reward paid: LevelCompleted_ClaimRV");
}

// One full-screen ad at a time, whoever asks: while a rewarded video is up
// (or starting), neither an interstitial nor a second video shows, and both
// read as not loaded; once it closes they show again.
TEST_F(AdsSceneTest, NothingFullScreenShowsOverARewardedVideo) {
  StartGame();
  std::vector<std::string> lines;
  AdsSessionLog session([&](const std::string& line) {
    if (line.rfind("ad shown: banner", 0) != 0) lines.push_back(line.substr(0, line.find(" (unit")));
  });
  int rewards = 0;
  ASSERT_TRUE(manager().IsRewardVideoLoaded());
  ASSERT_TRUE(manager().IsInterstitialLoaded());
  manager().ShowRewardVideo([&] { ++rewards; }, {}, "Booster");
  EXPECT_TRUE(manager().IsFullScreenAdOpen()) << "starting";
  manager().ShowRewardVideo([&] { ++rewards; }, {}, "Booster");  // the same frame
  PumpFor(0.5);
  EXPECT_FALSE(manager().IsInterstitialLoaded());
  EXPECT_FALSE(manager().IsRewardVideoLoaded());
  manager().ShowInterstitial({}, "LevelEnd");
  manager().ShowRewardVideo([&] { ++rewards; }, {}, "Booster");
  PumpFor(1);
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 1);
  PumpFor(1);  // the video closes at 2 s
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(storage().TotalVideosWatched(), 1);
  EXPECT_FALSE(manager().IsFullScreenAdOpen());
  ASSERT_TRUE(manager().IsInterstitialLoaded());
  manager().ShowInterstitial({}, "LevelEnd");
  PumpFor(1.5 + 1.5);  // the scene's countdown before the ad, then the ad's 1 s
  EXPECT_EQ(lines, (std::vector<std::string>{"ad shown: rewarded", "ad closed: rewarded", "reward paid: Booster",
                                             "ad shown: interstitial", "ad closed: interstitial"}));
}

TEST_F(AdsSceneTest, TheLivePathRaisesOnlyTheListedChannelEvents) {
  ChannelLog log;
  GlobalListener<BannerEvents> banner(AdsManagerBase::BannerEventsGlobal, log);
  GlobalListener<InterstitialEvents> interstitial(AdsManagerBase::InterstitialEventsGlobal, log);
  GlobalListener<RewardVideoEvents> rewarded(AdsManagerBase::RewardVideoEventsGlobal, log);
  ads().ScriptShows(AdFormat::Rewarded, {ShowOutcome{true, 0, "", true, 1.0}, ShowOutcome{true, 0, "", false, 1.0}});
  StartGame();  // the first banner
  manager().ShowInterstitial({}, "LevelEnd");
  PumpFor(1.5 + 1.5);  // the scene's countdown, then the interstitial closes
  manager().ShowRewardVideo({}, {}, "Revive");
  PumpFor(1.5);
  PumpFor(10);  // the throttle lets the next rewarded load through
  ASSERT_TRUE(manager().IsRewardVideoLoaded());
  manager().ShowRewardVideo({}, {}, "Booster");  // closed without a reward
  PumpFor(1.5);
  manager().HideBanner();
  manager().DestroyBanner();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shown:None", "opened:LevelEnd", "closed(true):Revive", "hidden:None",
                                                 "destroyed:None", "hidden:None"}));
  EXPECT_EQ(storage().TotalInterstitialsWatched(), 0) << "a live interstitial reports only Opened";
}

TEST_F(AdsSceneTest, AnInterstitialIsEarnedAtALevelLoadAndTheStoredAttemptsSurvive) {
  StartGame();
  remote().InterstitialLevelFailedCounter.setValue(1);
  remote().InterstitialCoolDown.setValue(0);  // the level-count pacing (the scene's is time-based)
  storage().InterstitialCoolDownCounter = 0;  // and no cool-down from the start
  GameManager& game = GameManager::Instance();
  game.StartGame();
  game.GameOver(true);  // failed without continue: one attempt of this level
  ASSERT_EQ(storage().CurrentLevelAttempts(), 1);
  const std::size_t before = Shows("interstitial");
  game.ResetGame();  // the level loads again
  PumpFor(1.6);       // the scene's countdown before the interstitial
  EXPECT_EQ(Shows("interstitial"), before + 1);
  EXPECT_EQ(storage().CurrentLevelAttempts(), 1) << "reading the level played does not zero its attempts";
  PumpFor(1.5);
}

// The shipped scene counts down 1.5 s of unscaled time before each
// interstitial, and shows an app-open ad when the app comes back.
TEST_F(AdsSceneTest, TheSceneCountsDownBeforeAnInterstitialAndShowsAppOpenAdsOnTheWayBack) {
  StartGame();
  PumpFor(3);  // the app-open ad has loaded
  ASSERT_TRUE(manager().IsInterstitialLoaded());
  Engine::Time::setTimeScale(0);
  manager().ShowInterstitial({}, "LevelEnd");
  PumpFor(1.4);
  EXPECT_EQ(Shows("interstitial"), 0u);
  PumpFor(0.2);
  EXPECT_EQ(Shows("interstitial"), 1u);
  Engine::Time::setTimeScale(1);
  Engine::Services::BringAppToForeground(runtime());
  Pump(3);
  EXPECT_EQ(Shows("appOpen"), 0u) << "not over the interstitial";
  PumpFor(2);
  Engine::Services::BringAppToForeground(runtime());
  Pump(3);
  EXPECT_EQ(Shows("appOpen"), 1u);
  EXPECT_TRUE(manager().IsFullScreenAdOpen());
  EXPECT_FALSE(manager().IsInterstitialLoaded());
}

TEST_F(AdsSceneTest, ASecondRunStartsCleanWhileTheFirstHadAdsOnScreen) {
  StartGame();
  manager().ShowRewardVideo({}, {}, "Revive");
  manager().ShowInterstitial({}, "LevelEnd");
  Step();
  Restart();
  ads().Reset(QuickSettings());
  StartGame();
  EXPECT_TRUE(manager().IsInit);
  EXPECT_EQ(AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Count(), 1u) << "only the new manager's hook";
}

}  // namespace
