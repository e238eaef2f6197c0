// The ad overlays: the seconds countdown, the app-open cover (which ends when
// the ad closes, or soon when no ad came up) and the ad break, one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/ui/Text.h"
#include "src/ads/ForcedAd.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

// An eighth of a second is exact in binary, so eight frames make precisely one second and the
// countdown test can compare the action's time with 4.0.
constexpr double k_Frame = 0.125;

class ForcedAdTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Engine::GameObject* go = Engine::GameObject::Create("ForcedAd");
    Engine::GameObject* countDown = Engine::GameObject::Create("CountDown", go->transform());
    Engine::GameObject* label = Engine::GameObject::Create("ADCountDown", countDown->transform());
    Engine::GameObject::Create("TXT_CountDown", label->transform())->AddComponent<Engine::Text>();
    Engine::GameObject::Create("AppOpen", go->transform());
    Engine::GameObject::Create("AdBreak", go->transform());
    overlay = go->AddComponent<ForcedAd>();
    // The child objects must exist by now: OnValidate fills the holders by finding them under the
    // overlay, and the loop below goes through those holders.
    overlay->OnValidate();
    for (AdHolder* panel : {&overlay->CountDown, &overlay->AppOpen, &overlay->AdBreak})
      panel->holder->gameObject()->SetActive(false);
  }
  double Now() { return runtime().time().time; }
  bool Active(const AdHolder& panel) const { return panel.holder->gameObject()->activeSelf(); }
  // Steps whole frames until at least `seconds` have passed. The 1e-9 keeps rounding in Now() from
  // adding a frame: Frames(1.0) is 8 steps.
  void Frames(double seconds) {
    const double until = Now() + seconds;
    while (Now() + 1e-9 < until) Step(k_Frame);
  }

  ForcedAd* overlay = nullptr;
};

TEST_F(ForcedAdTest, ValidateFindsThePanelsAndTheLabel) {
  EXPECT_EQ(overlay->CountDown.holder->gameObject()->name(), "CountDown");
  ASSERT_TRUE(overlay->CountDown.txtCountDown);
  EXPECT_EQ(overlay->CountDown.totalTime, 3);
  EXPECT_EQ(overlay->AppOpen.holder->gameObject()->name(), "AppOpen");
  EXPECT_EQ(overlay->AdBreak.holder->gameObject()->name(), "AdBreak");
}

TEST_F(ForcedAdTest, CountdownReadsThreeToZeroThenRunsTheActionOnce) {
  std::vector<std::string> seen;
  double ranAt = -1;
  int runs = 0;
  const double start = Now();
  overlay->StartCounter([&] {
    ++runs;
    ranAt = Now() - start;
  });
  // The 100 tells the two actions apart: a total of 101 would mean the refused one ran too, a
  // total of 2 that the first ran twice.
  overlay->StartCounter([&] { runs += 100; });  // busy: ignored
  EXPECT_TRUE(Active(overlay->CountDown));
  // 50 frames are 6.25 s, well past the end at 4 s, so a second run would be counted. The label is
  // read before each step, which catches the opening "3", and repeats are dropped.
  for (int i = 0; i < 50; ++i) {
    const std::string& text = overlay->CountDown.txtCountDown->text();
    if (seen.empty() || seen.back() != text) seen.push_back(text);
    Step(k_Frame);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"AD IN \n3 SEC", "AD IN \n2 SEC", "AD IN \n1 SEC", "AD IN \n0 SEC"}));
  EXPECT_EQ(runs, 1);
  // The numbers 3, 2, 1 and 0 each stand for a full second, so a totalTime of 3 runs the action
  // after 4 s.
  EXPECT_DOUBLE_EQ(ranAt, 4.0);
  EXPECT_FALSE(Active(overlay->CountDown));
  EXPECT_FALSE(overlay->IsBusy());
}

TEST_F(ForcedAdTest, TheAppOpenCoverWaitsForTheClose) {
  overlay->AppOpen.totalTime = 1;
  // A leftover "closed" from an earlier ad: if it were not cleared, the cover would take it for
  // the close of this one.
  overlay->isAppOpenClosed = true;
  overlay->ShowAppOpenAd([] { AppOpenAdController::IsOtherAdsClosed = false; });  // an ad came up
  Frames(1.0);
  EXPECT_FALSE(overlay->isAppOpenClosed) << "cleared before the action";
  Frames(5.0);
  EXPECT_TRUE(Active(overlay->AppOpen)) << "the ad is still up";
  overlay->isAppOpenClosed = true;
  AppOpenAdController::IsOtherAdsClosed = true;
  Step(k_Frame);
  EXPECT_FALSE(Active(overlay->AppOpen));
}

TEST_F(ForcedAdTest, TheAppOpenCoverEndsSoonWhenNoAdCameUp) {
  int runs = 0;
  // totalTime is left as it is here, and the action runs within the first frame. It leaves
  // IsOtherAdsClosed alone, which is how the cover sees that no ad came up.
  overlay->ShowAppOpenAd([&] { ++runs; });
  Step(k_Frame);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Active(overlay->AppOpen));
  Frames(ForcedAd::k_AppOpenCoverGraceSeconds + 2 * k_Frame);
  EXPECT_FALSE(Active(overlay->AppOpen)) << "no ad, no close: the cover must not stay for good";
}

TEST_F(ForcedAdTest, AnAdBreakNeedsALoadedInterstitialAndHoldsOnAfterItsAction) {
  int runs = 0;
  overlay->ShowAdBreak([&] { ++runs; });
  EXPECT_FALSE(overlay->IsBusy()) << "no ads manager: nothing is loaded";

  remote().IsAdsEnabled.setValue(true);
  storage();
  Engine::GameObject* ads = Engine::GameObject::Create("Ads");
  auto* network = ads->AddComponent<FakeNetwork>();
  auto* manager = ads->AddComponent<AdsManager>();
  manager->m_MediationNetwork = network;
  manager->IsInit = true;
  overlay->AdBreak.totalTime = 2;
  overlay->ShowAdBreak([&] { ++runs; });
  EXPECT_TRUE(Active(overlay->AdBreak));
  // The action is due after totalTime, 2 s; the extra frame leaves room for the step in which it
  // runs.
  Frames(2.0 + k_Frame);
  EXPECT_EQ(runs, 1);
  overlay->ShowAdBreak([&] { runs += 100; });
  EXPECT_TRUE(overlay->IsBusy()) << "the action stays pending for 1.5 s";
  Frames(1.5);
  EXPECT_FALSE(overlay->IsBusy());
  EXPECT_FALSE(Active(overlay->AdBreak));
  EXPECT_EQ(runs, 1);
}

TEST_F(ForcedAdTest, ResumingHidesEveryPanel) {
  overlay->StartCounter([] {});
  // Going into the pause must leave the panel up; the hiding belongs to the resume, the call with
  // false.
  overlay->OnApplicationPause(true);
  EXPECT_TRUE(Active(overlay->CountDown));
  overlay->OnApplicationPause(false);
  EXPECT_FALSE(Active(overlay->CountDown));
}

}  // namespace
