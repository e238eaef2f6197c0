// The countdown before an interstitial: its numbers in unscaled time, the
// moment it asks for the ad, its switch, a countdown that never shows 1, and
// the ads manager counting it as a full-screen ad that is starting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsInterstitialPreview.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

constexpr double k_Frame = 0.125;  // exact in binary: 4 frames a 0.5 s step

class PreviewTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Engine::GameObject* go = Engine::GameObject::Create("Preview");
    Engine::GameObject* root = Engine::GameObject::Create("Root", go->transform());
    Engine::GameObject* count = Engine::GameObject::Create("Count", root->transform());
    count->AddComponent<Engine::Text>();
    // The root starts hidden, as it is between countdowns, so SetRefs has to find it and the text
    // below it while they are inactive.
    root->SetActive(false);
    preview = go->AddComponent<AdsInterstitialPreview>();
    preview->SetRefs();
  }

  double Now() { return runtime().time().unscaledTime; }
  std::string Shown() const { return preview->CountText->text(); }
  // Times are stored as text with six decimals. The expected values go through the same
  // std::to_string, so both sides round alike.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Now())); }
  AdsInterstitialPreview::Action Noting(const std::string& what) {
    return [this, what] { Note(what); };
  }
  // Frames of k_Frame until `seconds` have passed, noting every number shown.
  void Watch(double seconds) {
    // Starts from the number already on screen, so a countdown begun just before Watch logs its
    // changes but not its first number.
    std::string last = Shown();
    const double until = Now() + seconds;
    while (Now() + 1e-9 < until) {
      Step(k_Frame);
      // Checked after the step, so an action that runs in the same frame is logged before the new
      // number: "show" comes ahead of "0" at 1.5 s.
      if (Shown() != last) Note(last = Shown());
    }
  }

  AdsInterstitialPreview* preview = nullptr;
  std::vector<std::string> log;
};

TEST_F(PreviewTest, SetRefsFindsTheRootAndTheCount) {
  ASSERT_TRUE(preview->Root);
  EXPECT_EQ(preview->Root->name(), "Root");
  ASSERT_TRUE(preview->CountText);
  EXPECT_EQ(preview->CountText->gameObject()->name(), "Count");
}

TEST_F(PreviewTest, StepsEveryHalfSecondOfUnscaledTimeWhileTheGameIsFrozen) {
  // Scaled time stands still from here on, so a countdown that used it would stay at 3.
  Engine::Time::setTimeScale(0);
  const double start = Now();
  preview->Show(Noting("show"), Noting("close"));
  EXPECT_EQ(Shown(), "3");
  EXPECT_TRUE(preview->Root->activeSelf());
  EXPECT_TRUE(preview->IsCountingDown());
  Watch(2.5);
  const auto at = [start](double t) { return std::to_string(start + t); };
  // Each number stands for 0.5 s. The ad is asked for when the 1 has had its time, at 1.5 s; the 0
  // then covers the screen until the close at 2.0 s.
  EXPECT_EQ(log, (std::vector<std::string>{"2@" + at(0.5), "1@" + at(1.0), "show@" + at(1.5), "0@" + at(1.5),
                                           "close@" + at(2.0)}));
  EXPECT_FALSE(preview->Root->activeSelf());
  EXPECT_FALSE(preview->IsCountingDown());
}

TEST_F(PreviewTest, ACountdownThatNeverShowsOneStillAsksForTheAd) {
  // With 0 the number is up before Watch starts, so it is missing from the log, and both actions
  // come when its 0.5 s end. With -2 both run inside Show, at the start time itself.
  for (int steps : {0, -2}) {
    log.clear();
    preview->StepCount = steps;
    const double start = Now();
    preview->Show(Noting("show"), Noting("close"));
    Watch(1.0);
    const std::string end = std::to_string(start + (steps == 0 ? 0.5 : 0.0));
    // 0 shows for one step; below 0 nothing shows and the ad is asked for at once.
    EXPECT_EQ(log, (std::vector<std::string>{"show@" + end, "close@" + end})) << steps;
    EXPECT_FALSE(preview->IsCountingDown());
  }
}

TEST_F(PreviewTest, SwitchedOffOrInactiveItRunsBothActionsAtOnce) {
  preview->IsEnabled = false;
  preview->Show(Noting("show"), Noting("close"));
  // No frame is stepped in between, so both actions must have run inside Show, the ad first and
  // then the close.
  EXPECT_EQ(log, (std::vector<std::string>{"show@" + std::to_string(Now()), "close@" + std::to_string(Now())}));
  EXPECT_FALSE(preview->Root->activeSelf());
  EXPECT_FALSE(preview->IsCountingDown());

  log.clear();
  preview->IsEnabled = true;
  preview->gameObject()->SetActive(false);  // a routine could not run
  // A null close action is allowed: the one log entry is the show action.
  preview->Show(Noting("show"), nullptr);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PreviewTest, CloseRunsTheCloseActionOnceAndKeepsTheShowAction) {
  int closes = 0;
  int shows = 0;
  preview->Show([&] { ++shows; }, [&] { ++closes; });
  preview->Close();
  preview->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(shows, 0);
  EXPECT_FALSE(preview->IsCountingDown());
  // The full countdown would take 2.0 s, so 2.5 s is enough for a routine that was still running
  // to ask for the ad.
  Watch(2.5);
  EXPECT_EQ(shows, 0) << "the countdown stopped";
}

TEST_F(PreviewTest, DisablingItMidwayEndsTheCount) {
  preview->Show(Noting("show"), nullptr);
  Step(k_Frame);
  // Disabling stops the routine before it reaches its end, so the counting state has to be cleared
  // here. The manager treats a running countdown as an open full-screen ad and would otherwise go
  // on refusing new ones.
  preview->setEnabled(false);
  EXPECT_FALSE(preview->IsCountingDown()) << "a stopped countdown must not hold the one-ad rule";
}

class PreviewThroughManagerTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    remote().IsAdsEnabled.setValue(true);
    remote().IsInterstitialEnabled.setValue(true);
    storage();
    Engine::GameObject* go = Engine::GameObject::Create("Ads");
    network = go->AddComponent<FakeNetwork>();
    manager = go->AddComponent<AdsManager>();
    manager->m_MediationNetwork = network;
    // With a preview wired, ShowInterstitial starts the countdown and passes the request to the
    // network from its show action.
    manager->m_InterstitialPreview = preview;
    manager->IsInit = true;
  }
  FakeNetwork* network = nullptr;
  AdsManager* manager = nullptr;
};

TEST_F(PreviewThroughManagerTest, TheInterstitialReachesTheNetworkAtOneAndIsAFullScreenAdMeanwhile) {
  ChannelLog channel;
  manager->ShowInterstitial(channel.Named("shown"), "Level", channel.Named("opened"));
  EXPECT_EQ(network->Count("ShowInterstitial"), 0);
  EXPECT_TRUE(manager->IsFullScreenAdOpen());
  EXPECT_FALSE(manager->IsInterstitialLoaded()) << "no second full-screen ad while the countdown runs";
  manager->ShowInterstitial({}, "Other");
  // 1.25 s is two frames short of the request at 1.5 s; the 0.25 s watched next reaches it.
  Watch(1.25);
  EXPECT_EQ(network->Count("ShowInterstitial"), 0);
  Watch(0.25);
  EXPECT_EQ(network->Count("ShowInterstitial"), 1) << "one request only: the second was refused";
  // The placement shows which request got through: "Level" was opened, and "Other", refused during
  // the countdown, was not queued for later.
  EXPECT_EQ(channel.lines, (std::vector<std::string>{"opened:Level"}));
  Watch(0.5);
  EXPECT_FALSE(manager->IsFullScreenAdOpen());
}

TEST_F(PreviewThroughManagerTest, StepCountZeroStillShowsTheInterstitial) {
  // The request is made when the 0 ends, after 0.5 s, so a countdown without a 1 must not swallow
  // the ad.
  preview->StepCount = 0;
  ChannelLog channel;
  manager->ShowInterstitial({}, "Level", channel.Named("opened"));
  Watch(1.0);
  EXPECT_EQ(network->Count("ShowInterstitial"), 1);
  EXPECT_EQ(channel.lines, (std::vector<std::string>{"opened:Level"}));
}

}  // namespace
