// The adapter's callback paths under load: many ads calling back from several
// worker threads at once while frames run, and runs of the app that end with
// callbacks still on their way. Built to be run under ThreadSanitizer (the
// tsan preset) as well as in the ordinary builds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdsTestKit.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

class ThreadingTest : public AdsFixture {
 protected:
  // Four workers; loads and closes spread over a few frames so that the
  // callbacks of different ads fall due together and are delivered in parallel.
  void Busy() {
    MobileAdsSettings s = QuickSettings(4);
    for (auto& f : s.formats) f.loadDelaySeconds = 0.05;
    s.formats[static_cast<std::size_t>(AdFormat::Interstitial)].closeSeconds = 0.1;
    s.formats[static_cast<std::size_t>(AdFormat::Rewarded)].closeSeconds = 0.15;
    ads().Reset(s);
  }
};

TEST_F(ThreadingTest, ManyAdsCallingBackFromSeveralThreadsPayEveryRewardOnceToItsCaller) {
  Busy();
  AdapterTree tree = AdapterTree::Build(3, 3);
  Step();
  tree.mediation->Init(nullptr);
  PumpFor(1.1);
  Pump(3);

  std::map<std::string, int> paid;  // main thread only
  int rewardedShows = 0;
  int interstitialShows = 0;
  for (int frame = 0; frame < 900; ++frame) {
    // Most frames do not wait for the workers, so hand-offs arrive while
    // frames run; every third one does, which keeps the virtual clock from
    // racing ahead of them.
    if (frame % 3 == 0) Pump();
    else Step();
    for (AdmobInterstitial* i : tree.interstitials) {
      if (!i->IsInterstitialAvailable()) continue;
      auto channel = std::make_shared<InterstitialEvents>();
      i->ShowInterstitial(channel, false);
      ++interstitialShows;
    }
    for (AdmobRewardVideo* r : tree.rewarded) {
      if (!r->IsRewardVideoAvailable()) continue;
      auto channel = std::make_shared<RewardVideoEvents>();
      channel->PlacementId = "show" + std::to_string(rewardedShows++);
      channel->CloseEvent += RewardVideoEvents::RewardVideoClose(
          [&paid](const std::string& placement, bool ok) { paid[placement] += ok ? 1 : 1000; });
      r->ShowRewardVideo(channel, false);
    }
  }
  // Let every show end and every hand-off arrive.
  PumpFor(1);
  Pump(3);
  EXPECT_GT(interstitialShows, 20);
  ASSERT_GE(rewardedShows, 3);
  EXPECT_EQ(paid.size(), static_cast<std::size_t>(rewardedShows));
  for (const auto& [placement, times] : paid) EXPECT_EQ(times, 1) << placement;
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  for (AdmobRewardVideo* r : tree.rewarded) EXPECT_EQ(r->showsOnScreen(), 0u);
  for (AdmobInterstitial* i : tree.interstitials) EXPECT_FALSE(i->isShowing());
}

TEST_F(ThreadingTest, ARunThatEndsWithCallbacksOnTheirWayTouchesNothingAfterwards) {
  for (int run = 0; run < 3; ++run) {
    Busy();
    AdapterTree tree = AdapterTree::Build(2, 2);
    Step();
    tree.mediation->Init(nullptr);
    PumpFor(1.1);
    Pump(3);
    for (AdmobRewardVideo* r : tree.rewarded)
      if (r->IsRewardVideoAvailable()) r->ShowRewardVideo(std::make_shared<RewardVideoEvents>(), false);
    for (AdmobInterstitial* i : tree.interstitials)
      if (i->IsInterstitialAvailable()) i->ShowInterstitial(std::make_shared<InterstitialEvents>(), false);
    for (AdmobInterstitial* i : tree.interstitials) i->Initialize();  // loads in flight
    StepFor(0.12);  // some closes are due and on their way
    Restart();      // the components go first, then the service joins its workers
    Engine::Services::ServiceJournal::Get().Clear();
  }
  // A hand-off that a worker queued while the run was being torn down finds
  // its component gone and does nothing when the next run's queue drains.
  AdapterTree next = AdapterTree::Build(1, 1);
  Step();
  EXPECT_EQ(MainThreadDispatcher::PendingCountForTest(), 0u);
  EXPECT_EQ(Engine::Services::ServiceJournal::Get().calls().size(), 0u) << "no stale hand-off called the service";
}

TEST_F(ThreadingTest, ConsentAndStartUpCompletionsRaceTheAdCallbacksSafely) {
  Busy();
  remote();
  storage();
  Engine::GameObject* root = Engine::GameObject::Create("Managers");
  auto* manager = root->AddComponent<AdsManager>();
  AdapterTree tree = AdapterTree::Build(2, 2);
  tree.root->transform()->SetParent(root->transform());
  manager->m_MediationNetwork = tree.mediation;
  Engine::GameObject::Create("Consent")->AddComponent<ConsentManager>();
  for (int frame = 0; frame < 400; ++frame) {
    if (frame % 5 == 0) Pump();
    else Step();
    if (manager->IsInit && frame % 7 == 0) manager->ShowRewardVideo({}, {}, "race");
    if (manager->IsInit && frame % 11 == 0) manager->ShowInterstitial({}, "race");
  }
  PumpFor(1);
  EXPECT_TRUE(manager->IsInit);
  EXPECT_GE(storage().TotalVideosWatched(), 1);
}

}  // namespace
