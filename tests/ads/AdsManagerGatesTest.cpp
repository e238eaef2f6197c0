// The ads manager's gates over its switches, format by format: a request whose
// gates are closed reaches no adapter and calls no callback; an open one gets
// a channel of its own (global handlers first) and reaches the adapter. Also
// the manager's start-up, its hooks on the global channels and the rewarded
// availability poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "src/crosspromo/VideoInterstitial.h"
#include "engine/core/Time.h"
#include "src/foundation/GameConfig.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

class GatesTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    remote();  // the flush rule runs before the switches are set
    storage();
    Engine::GameObject* go = Engine::GameObject::Create("Ads");
    // The fake shares its game object with the manager, so destroying that object takes both away.
    network = go->AddComponent<FakeNetwork>();
    manager = go->AddComponent<AdsManager>();
    // Mediation is not started here. Tests that only study the gates write IsInit themselves; the
    // others go through StartMediation.
    manager->m_MediationNetwork = network;
  }

  // Starts mediation and lets the fake report ready.
  void StartMediation() {
    // InitMediation reaches the adapter only while the remote ads switch is on, so tests that call
    // this helper without setting it rely on its default.
    manager->InitMediation();
    // A failed ASSERT leaves only this helper, not the test that called it, but it does keep an
    // empty callback from being called.
    ASSERT_TRUE(network->initCallback);
    network->initCallback();
  }

  FakeNetwork* network = nullptr;
  AdsManager* manager = nullptr;
};

struct Switches {
  bool init;
  bool ads;
  bool format;
  bool loaded;
};

std::vector<Switches> AllSwitches() {
  std::vector<Switches> out;
  // Each bit of the number is one switch, lowest first: init, ads, format, loaded. 7 (0111) is
  // every gate open with nothing loaded, 15 (1111) is everything open, and 5 (0101) has the ads
  // switch off.
  for (int bits = 0; bits < 16; ++bits) out.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
  return out;
}

std::string Describe(const Switches& s) {
  // Added to every check in the loops, since a failure would otherwise not tell which of the
  // combinations it belongs to.
  return std::string("init=") + (s.init ? "1" : "0") + " ads=" + (s.ads ? "1" : "0") + " format=" +
         (s.format ? "1" : "0") + " loaded=" + (s.loaded ? "1" : "0");
}

TEST_F(GatesTest, BannerRequestsPassOnlyWithEveryGateOpen) {
  for (const Switches& s : AllSwitches()) {
    // Skipping the upper half leaves the eight combinations of init, ads and format.
    if (s.loaded) continue;  // a banner has no loaded gate
    network->calls.clear();
    manager->IsInit = s.init;
    remote().IsAdsEnabled.setValue(s.ads);
    remote().IsBannerEnabled.setValue(s.format);
    ChannelLog log;
    manager->ShowBanner(log.Named("shown"), "Home", log.Named("hidden"), log.Failed(), log.Named("destroyed"));
    manager->HideBanner();
    manager->DestroyBanner();
    const bool open = s.init && s.ads && s.format;
    EXPECT_EQ(network->Called("ShowBanner"), open) << Describe(s);
    // The fake raises Shown inside ShowBanner but only records hide and destroy, so "hidden" and
    // "destroyed" are not expected even though handlers for them were passed.
    EXPECT_EQ(log.lines, open ? std::vector<std::string>{"shown:Home"} : std::vector<std::string>{}) << Describe(s);
    // Hide and destroy need only the started adapter.
    EXPECT_EQ(network->Called("HideBanner"), s.init) << Describe(s);
    EXPECT_EQ(network->Called("DestroyBanner"), s.init) << Describe(s);
  }
}

TEST_F(GatesTest, InterstitialRequestsPassOnlyWithEveryGateOpenAndFallBackWhenNothingIsLoaded) {
  for (const Switches& s : AllSwitches()) {
    network->calls.clear();
    manager->IsInit = s.init;
    network->interstitialAvailable = s.loaded;
    remote().IsAdsEnabled.setValue(s.ads);
    remote().IsInterstitialEnabled.setValue(s.format);
    // The fallback is reached through a shared instance whose counter runs on across the
    // combinations, so only the difference is compared.
    const int fallbacksBefore = VideoInterstitial::Instance().showRequests();
    ChannelLog log;
    // The first callback is for Shown and the last for Opened. The fake raises only Opened, so
    // "shown" would appear in the log only if the manager raised it itself.
    manager->ShowInterstitial(log.Named("shown"), "LevelEnd", log.Named("opened"));
    const bool open = s.init && s.ads && s.format;
    EXPECT_EQ(network->Called("ShowInterstitial"), open && s.loaded) << Describe(s);
    EXPECT_EQ(log.lines, open && s.loaded ? std::vector<std::string>{"opened:LevelEnd"} : std::vector<std::string>{})
        << Describe(s);
    // Only combination 7 gets here with 1: the request is let through, the network has nothing, so
    // the fallback is asked once and a load is requested for next time.
    EXPECT_EQ(VideoInterstitial::Instance().showRequests() - fallbacksBefore, open && !s.loaded ? 1 : 0)
        << Describe(s);
    EXPECT_EQ(network->Called("LoadInterstitial"), open && !s.loaded) << Describe(s);
    if (!open) {
      // The fake also records availability questions, so an empty list shows that a closed gate
      // stops the request before the adapter is even asked.
      EXPECT_TRUE(network->calls.empty()) << Describe(s);
    }
  }
}

TEST_F(GatesTest, RewardedRequestsPassOnlyWithEveryGateOpenAndAnAdLoaded) {
  for (const Switches& s : AllSwitches()) {
    network->calls.clear();
    manager->IsInit = s.init;
    network->rewardAvailable = s.loaded;
    remote().IsAdsEnabled.setValue(s.ads);
    remote().IsRewardVideosEnabled.setValue(s.format);
    int success = 0;
    int fail = 0;
    manager->ShowRewardVideo([&] { ++success; }, [&] { ++fail; }, "Booster_Hint");
    const bool open = s.init && s.ads && s.format;
    EXPECT_EQ(network->Called("ShowRewardVideo"), open && s.loaded) << Describe(s);
    // The fake raises only a close with true, so the success action is driven by the flag of the
    // close and not by a separate success event.
    EXPECT_EQ(success, open && s.loaded ? 1 : 0) << Describe(s);
    EXPECT_EQ(fail, 0) << "a refused request calls neither action: " << Describe(s);
    if (!open) {
      EXPECT_TRUE(network->calls.empty()) << Describe(s);
    }
  }
}

TEST_F(GatesTest, LoadedGatesIgnoreTheFormatSwitchAndHonourTheDummyAdsSwitch) {
  manager->IsInit = true;
  remote().IsAdsEnabled.setValue(true);
  // The format's own switch is off and the answer is still yes: this question looks at the
  // network, while the switch matters when an ad is requested.
  remote().IsInterstitialEnabled.setValue(false);
  network->interstitialAvailable = true;
  EXPECT_TRUE(manager->IsInterstitialLoaded());
  network->interstitialAvailable = false;
  EXPECT_FALSE(manager->IsInterstitialLoaded());

  // A debug build with the dummy-ads switch on reads loaded without asking the network.
  runtime().application().isDebugBuild = true;
  GameConfig::Require().AdsMediation.SetForceUseDummyAdsOnDevice(true);
  // Taking the start flag away as well shows that the dummy answer comes before the init gate.
  manager->IsInit = false;
  // The two questions above were recorded by the fake and would spoil the check for an empty list.
  network->calls.clear();
  EXPECT_TRUE(manager->IsInterstitialLoaded());
  EXPECT_TRUE(manager->IsRewardVideoLoaded());
  EXPECT_TRUE(network->calls.empty());
  // This fixture has no TearDown of its own that restores the switch, so the test turns it off
  // itself.
  GameConfig::Require().AdsMediation.SetForceUseDummyAdsOnDevice(false);
}

TEST_F(GatesTest, MediationStartsOnceAndTheFirstBannerAndLoadFollowAfterTheDelay) {
  remote().IsAdsEnabled.setValue(true);
  int initialized = 0;
  Engine::Delegate<> onInit([&] { ++initialized; });
  AdsManagerBase::OnAdsMediationInitialized += onInit;
  manager->InitMediation();
  // The second call comes while the first is still waiting for its callback, so the guard cannot
  // rest on IsInit; it has to remember the call itself.
  manager->InitMediation();
  EXPECT_EQ(std::count(network->calls.begin(), network->calls.end(), "Init"), 1);
  EXPECT_FALSE(manager->IsInit);
  network->initCallback();
  EXPECT_TRUE(manager->IsInit);
  EXPECT_EQ(initialized, 1);
  AdsManagerBase::OnAdsMediationInitialized -= onInit;

  network->calls.clear();
  // The checks stand on both sides of a one-second delay: nothing at 0.9 s, both requests by 1.1
  // s.
  StepFor(0.9);
  EXPECT_FALSE(network->Called("ShowBanner"));
  StepFor(0.2);
  EXPECT_TRUE(network->Called("ShowBanner"));
  EXPECT_TRUE(network->Called("LoadInterstitial"));
  EXPECT_EQ(manager->lastBannerChannel()->PlacementId, "None");
}

TEST_F(GatesTest, MediationDoesNotStartWithTheRemoteAdsSwitchOff) {
  remote().IsAdsEnabled.setValue(false);
  manager->InitMediation();
  EXPECT_FALSE(network->Called("Init"));
  // A refused start is not remembered as a call, so it does not use up the single start.
  EXPECT_FALSE(manager->wasInitMediationCalled());
}

TEST_F(GatesTest, GlobalHooksCountWatchedAdsRestartTheCoolDownAndLeaveWithTheManager) {
  // Two different values, so the counter shows which of the two cool-downs was started.
  remote().InterstitialCoolDown.setValue(30);
  remote().RewardVideoCoolDown.setValue(12);
  StartMediation();
  // Zeroed after the start, so that any later value must come from one of the hooks.
  storage().InterstitialCoolDownCounter = 0;

  // A live interstitial reports only Opened: nothing is counted.
  manager->ShowInterstitial({}, "None");
  EXPECT_EQ(storage().TotalInterstitialsWatched(), 0);
  EXPECT_EQ(storage().InterstitialCoolDownCounter, 0);
  // Shown (as the simulation reports it) counts and restarts the cool-down.
  manager->lastInterstitialChannel()->OnShownSuccess();
  EXPECT_EQ(storage().TotalInterstitialsWatched(), 1);
  EXPECT_EQ(storage().InterstitialCoolDownCounter, 30);

  manager->ShowRewardVideo({}, {}, "Revive");  // the fake closes it with success
  EXPECT_EQ(storage().TotalVideosWatched(), 1);
  // The rewarded value replaces the 30 set before, although it is shorter.
  EXPECT_EQ(storage().InterstitialCoolDownCounter, 12);
  EXPECT_TRUE(manager->isRewardVideoShownOnThisLevel());
  network->lastRewardChannel->OnClosed(false);
  EXPECT_EQ(storage().TotalVideosWatched(), 1) << "only a success counts";

  // Once the manager is gone, a channel copied before still raises safely and
  // the global channels hold none of its hooks.
  const auto channel = network->lastRewardChannel;
  const std::size_t before = AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Count();
  // The fake network goes with this object, so the channel was copied out first and neither
  // pointer is used afterwards.
  runtime().DestroyImmediate(manager->gameObject());
  EXPECT_EQ(AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Count(), before - 1);
  channel->OnClosed(true);
  EXPECT_EQ(AdsManagerBase::BannerEventsGlobal.ShownEvent.Count(), 0u);
  EXPECT_EQ(AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Count(), 0u);
}

TEST_F(GatesTest, AvailabilityIsPolledEveryTwoSecondsOfScaledTime) {
  StartMediation();
  std::vector<bool> reports;
  Engine::Delegate<bool> listener([&](bool v) { reports.push_back(v); });
  AdsManagerBase::OnRewardVideoAvailabilityChange += listener;
  // Set after the start, so the change has to be found by the poll. The steps of 1.9 and 0.2 s
  // then stand on both sides of its two-second mark.
  network->rewardAvailable = true;
  StepFor(1.9);
  EXPECT_TRUE(reports.empty());
  StepFor(0.2);
  EXPECT_EQ(reports, std::vector<bool>{true});
  StepFor(4);
  EXPECT_EQ(reports, std::vector<bool>{true}) << "only changes are reported";
  network->rewardAvailable = false;
  Engine::Time::setTimeScale(0);
  // Five seconds would hold two polls at normal speed, and the value has already changed, so a
  // poll on real time would add a report here.
  StepFor(5);
  EXPECT_EQ(reports, std::vector<bool>{true}) << "the poll stands still at time scale 0";
  Engine::Time::setTimeScale(1);
  StepFor(2.1);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  AdsManagerBase::OnRewardVideoAvailabilityChange -= listener;
}

TEST_F(GatesTest, EachRequestGetsItsOwnChannelSoAnEarlierAdKeepsItsCaller) {
  StartMediation();
  ChannelLog log;
  manager->ShowRewardVideo({}, "Revive", {}, log.Closed("revive"), {});
  // Copied because the fake keeps only the channel of its latest request; the next one replaces
  // it.
  const auto first = network->lastRewardChannel;
  manager->ShowRewardVideo({}, "None", {}, log.Closed("hint"), {});
  const auto second = network->lastRewardChannel;
  ASSERT_NE(first, second);
  // The fake closed both ads as soon as they were shown, so each caller is already in the log
  // once.
  log.lines.clear();
  first->OnClosed(true);
  EXPECT_EQ(log.lines, std::vector<std::string>{"revive(true):Revive"})
      << "the first ad's reward reaches the first caller only";
  log.lines.clear();
  second->OnClosed(true);
  EXPECT_EQ(log.lines, std::vector<std::string>{"hint(true):Revive"}) << "placement None keeps the previous one";
}

}  // namespace
