// The network adapter and its format components against the simulated ads
// service: identifiers, start-up, each format's load, show, reload and failure
// path, the rewarded throttle and reward hand-off, and what the live path
// raises on the channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/ads/AdAudio.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/MobileAdsFormats.h"
#include "src/foundation/GameSettings.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;
using Engine::PlayerPrefs;

// Holds the adapter tree of one test and counts in initialized how often the ready callbacks ran.
// Tests that script the start-up loads must do so before StartAdapter, since outcomes are used up
// in order.
class AdapterTest : public AdsFixture {
 protected:
  // Builds the adapter and starts it: ready at the first poll, 1 s after Init.
  void StartAdapter(int interstitials = 1, int rewarded = 1) {
    tree = AdapterTree::Build(interstitials, rewarded);
    // The adapter has to start before Init is called; this step runs its start.
    Step();
    tree.mediation->Init([this] { ++initialized; });
    // The extra 0.05 s carries the clock past the poll at 1 s; the two pumps after it let the
    // start-up loads report back.
    PumpFor(1.05);
    Pump(2);
  }
  AdmobInterstitial& interstitial(std::size_t i = 0) { return *tree.interstitials.at(i); }
  AdmobRewardVideo& rewarded(std::size_t i = 0) { return *tree.rewarded.at(i); }
  template <class Channel>
  std::shared_ptr<Channel> ChannelFor(ChannelLog& log, const std::string& placement) {
    // Built by hand instead of through ResetCallbacks, so it holds no copy of the global handlers
    // and log hears just this request.
    auto channel = std::make_shared<Channel>();
    channel->PlacementId = placement;
    Listen(*channel, log);
    return channel;
  }

  AdapterTree tree;
  int initialized = 0;
};

// ---------------------------------------------------------------- identifiers and start-up

TEST_F(AdapterTest, StoredIdentifiersWinOverTheSettingsDefaultsUnlessBlank) {
  const auto& defaults = GameSettings::Require().AdsMediation;
  PlayerPrefs::SetString("AndriodBanner", "stored-banner");
  PlayerPrefs::SetString("AndriodInterstitialHigh", "");  // blank: the default is kept
  PlayerPrefs::SetString("IOSRewardedHigh", "stored-ios-rewarded");
  tree = AdapterTree::Build();
  tree.mediation->GetRemoteValues();
  EXPECT_EQ(tree.mediation->AdmobBannerAdUnitIdAndroid, "stored-banner");
  EXPECT_EQ(tree.mediation->AdmobInterstitialAdUnitIdAndroidHigh, defaults.AdmobInterstitialAdUnitIdAndroidHigh);
  // Guards the comparison above: if the default were empty too, a blank stored value would pass as
  // the default.
  EXPECT_FALSE(tree.mediation->AdmobInterstitialAdUnitIdAndroidHigh.empty());
  EXPECT_EQ(tree.mediation->AdmobRewardVideoAdUnitIdIOSHigh, "stored-ios-rewarded");
  EXPECT_EQ(tree.mediation->AdmobAppOpenAdUnitIdIOSLow, defaults.AdmobAppOpenAdUnitIdIOSLow);
  EXPECT_EQ(tree.mediation->AdMobAppIdAndroid, defaults.AdMobAppIdAndroid);

  // Each component reads its own tier of the running platform at each load.
  EXPECT_EQ(tree.banner->BannerAdUnitId(), "stored-banner");
  EXPECT_EQ(interstitial().InterstitialAdUnitId(), defaults.AdmobInterstitialAdUnitIdAndroidHigh);
  // The platform changes after the keys were read and nothing is read again. The ids of both
  // platforms are already held, and the component picks one when it is asked.
  runtime().application().platform = Engine::RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(rewarded().RewardVideoAdUnitId(), "stored-ios-rewarded");
}

// The bridge's event after the adapter's start is read once; a later one is
// not (every read ends the subscription), and Init reads the keys again.
TEST_F(AdapterTest, TheBridgesEventIsReadOnlyBetweenStartAndInit) {
  tree = AdapterTree::Build();
  PlayerPrefs::SetString("AndriodBanner", "before-start");
  Trova_Ads::OnTrovaInit.Raise();  // before the adapter's start: missed
  EXPECT_NE(tree.mediation->AdmobBannerAdUnitIdAndroid, "before-start");
  Step();  // the adapter starts and listens
  PlayerPrefs::SetString("AndriodBanner", "copied");
  Trova_Ads::OnTrovaInit.Raise();
  EXPECT_EQ(tree.mediation->AdmobBannerAdUnitIdAndroid, "copied");
  PlayerPrefs::SetString("AndriodBanner", "copied-later");
  Trova_Ads::OnTrovaInit.Raise();  // no longer listening
  EXPECT_EQ(tree.mediation->AdmobBannerAdUnitIdAndroid, "copied");
  tree.mediation->Init({});
  EXPECT_EQ(tree.mediation->AdmobBannerAdUnitIdAndroid, "copied-later");
  // A destroyed adapter is off the event.
  runtime().Destroy(tree.root);
  Step();
  Trova_Ads::OnTrovaInit.Raise();
}

TEST_F(AdapterTest, ReadyReachesTheCallerAtThePollAfterTheServiceCompletes) {
  // The service completes at 1.5 s, between the polls at 1 s and 2 s, so the callbacks are due at
  // the second poll and not at the completion itself.
  ads().ScriptInitialization(1.5, true);
  tree = AdapterTree::Build();
  Step();
  tree.mediation->Init([this] { ++initialized; });
  // The first callback adds 1 and this one adds 10, so 11 means that each ran once; 12 or 21 would
  // show a repeat.
  tree.mediation->Init([this] { initialized += 10; });  // a second start only adds its callback
  EXPECT_EQ(ads().initializeCalls(), 1);
  PumpFor(1.05);
  EXPECT_EQ(initialized, 0) << "first poll: the service is not ready yet";
  EXPECT_FALSE(tree.mediation->IsInit());
  PumpFor(1.0);
  EXPECT_EQ(initialized, 11) << "the poll after the completion reports ready, once per callback";
  EXPECT_TRUE(tree.mediation->IsInit());
  PumpFor(3);
  EXPECT_EQ(initialized, 11);
  // Init was called twice, yet each format is set up once.
  EXPECT_EQ(JournalCount("CreateBannerView"), 1u);
  EXPECT_EQ(JournalCount("LoadInterstitial"), 1u);
  EXPECT_EQ(JournalCount("LoadRewarded"), 1u);
}

TEST_F(AdapterTest, AServiceThatNeverCompletesKeepsThePollRunning) {
  ads().ScriptInitialization(0, false);
  tree = AdapterTree::Build();
  Step();
  tree.mediation->Init([this] { ++initialized; });
  PumpFor(5);
  EXPECT_EQ(initialized, 0);
  // Five polls have found the service not ready, and the next one is still scheduled: there is no
  // time limit after which the adapter gives up.
  EXPECT_TRUE(tree.mediation->IsInvoking("WaitForSdkInitializedEvent"));
  EXPECT_EQ(JournalCount("LoadInterstitial"), 0u);
}

TEST_F(AdapterTest, AccessorsOfAnAdapterWithoutComponentsAreNull) {
  tree = AdapterTree::Build(0, 0);
  EXPECT_EQ(tree.mediation->Interstitial(), nullptr);
  EXPECT_EQ(tree.mediation->RewardVideo(), nullptr);
  EXPECT_FALSE(tree.mediation->IsInterstitialAvailable());
  ChannelLog log;
  // With no component to take the request, the channel hears nothing at all, not even a failure.
  tree.mediation->ShowInterstitial(ChannelFor<InterstitialEvents>(log, "x"), false);
  EXPECT_TRUE(log.lines.empty());
}

// ---------------------------------------------------------------- interstitial

TEST_F(AdapterTest, InterstitialShowsRaisesOnlyOpenedAndReloadsOnceAfterTheClose) {
  StartAdapter();
  ASSERT_TRUE(interstitial().IsInterstitialAvailable());
  // Start-up has already loaded an ad, so loads are compared with this count and not with zero.
  const std::size_t loadsBefore = JournalCount("LoadInterstitial");
  ChannelLog log;
  tree.mediation->ShowInterstitial(ChannelFor<InterstitialEvents>(log, "LevelEnd"), false);
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:LevelEnd"});
  EXPECT_FALSE(AppOpenAdController::IsOtherAdsClosed);

  // Questions asked while it is on screen load the next ad; they do not destroy this one.
  EXPECT_FALSE(interstitial().IsInterstitialAvailable());
  EXPECT_FALSE(interstitial().IsInterstitialAvailable());
  EXPECT_TRUE(interstitial().isShowing());
  EXPECT_EQ(JournalCount("LoadInterstitial"), loadsBefore + 1) << "one load at a time";
  // Lets the next ad arrive while the first is still on screen, which is why the close below has
  // nothing to load.
  Pump(2);

  PumpFor(1.1);  // closes after 1 s
  Pump(2);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_FALSE(interstitial().isShowing());
  EXPECT_EQ(JournalCount("LoadInterstitial"), loadsBefore + 1) << "an ad was already loaded: no second load";
  EXPECT_TRUE(interstitial().IsInterstitialAvailable());
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:LevelEnd"}) << "the live path raises nothing more";
}

// Nothing asks for an ad during this show, unlike in the test above, so no next ad is waiting and
// the close itself has to start the load.
TEST_F(AdapterTest, EachCloseStartsExactlyOneLoad) {
  StartAdapter();
  ChannelLog log;
  tree.mediation->ShowInterstitial(ChannelFor<InterstitialEvents>(log, "a"), false);
  const std::size_t loadsBefore = JournalCount("LoadInterstitial");
  PumpFor(1.1);
  Pump(2);
  EXPECT_EQ(JournalCount("LoadInterstitial"), loadsBefore + 1);
  EXPECT_EQ(JournalCount("Destroy"), 1u) << "the shown ad is released once";
  EXPECT_TRUE(interstitial().IsInterstitialAvailable());
}

TEST_F(AdapterTest, InterstitialShowFailureAndNoFillRaiseNothingAndLoadAgain) {
  StartAdapter();
  // Both outcomes are scripted after start-up, so the first ad did fill. The failed show uses this
  // one, and the reload that follows uses the no-fill.
  ads().ScriptShows(AdFormat::Interstitial, {ShowOutcome{false, 6, "The ad could not be shown."}});
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{false, 3, "No fill.", 0}});
  ChannelLog log;
  tree.mediation->ShowInterstitial(ChannelFor<InterstitialEvents>(log, "a"), false);
  // Opened is raised by the show call itself, before the outcome is known, so the caller hears it
  // even for a show that then fails.
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:a"});
  Pump(3);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed) << "a failure to open sets the flag back";
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:a"});
  EXPECT_FALSE(interstitial().isLoading()) << "the reload came back with no fill";
  // Counted after the failed reload; three seconds without a question must leave it unchanged.
  const std::size_t loads = JournalCount("LoadInterstitial");
  PumpFor(3);
  EXPECT_EQ(JournalCount("LoadInterstitial"), loads) << "no timer retries a failed load";
  EXPECT_FALSE(interstitial().IsInterstitialAvailable());  // the next question loads
  EXPECT_EQ(JournalCount("LoadInterstitial"), loads + 1);
  Pump(2);
  EXPECT_TRUE(interstitial().IsInterstitialAvailable());
}

TEST_F(AdapterTest, ShowWithNothingLoadedRaisesNothingAndStartsOneLoad) {
  // Scripted before StartAdapter, so it is the start-up load that gets no fill and the show finds
  // nothing to present.
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{false, 3, "No fill.", 0}});
  StartAdapter();
  const std::size_t loads = JournalCount("LoadInterstitial");
  ChannelLog log;
  interstitial().ShowInterstitial(ChannelFor<InterstitialEvents>(log, "a"), false);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(JournalCount("LoadInterstitial"), loads + 1);
  ASSERT_NE(interstitial().channel(), nullptr) << "the request's channel is kept";
  // The request was not shown, but its channel stays with the component, so this outcome is raised
  // with placement "a" and not on the global handlers.
  interstitial().SimulateShownSuccessAndClose();
  Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shown:a", "closed:a"})) << "a later outcome reaches that caller";
  log.lines.clear();

  interstitial().ShowInterstitial(ChannelFor<InterstitialEvents>(log, "dummy"), true);
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:dummy"}) << "a dummy show only reports Opened";
}

TEST_F(AdapterTest, AvailabilityAndShowWalkTheSameListInOrder) {
  // The first (High) component gets no fill; the second (Low) one fills.
  // Its next load gets no fill either.
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{false, 3, "No fill.", 0}, LoadOutcome{true},
                                             LoadOutcome{false, 3, "No fill.", 0}});
  StartAdapter(2, 1);
  const std::size_t loads = JournalCount("LoadInterstitial");
  // The walk asks the first component, which has no ad and starts a load, then gets its yes from
  // the second.
  EXPECT_TRUE(tree.mediation->IsInterstitialAvailable());
  EXPECT_EQ(JournalCount("LoadInterstitial"), loads + 1) << "the first component was asked and loads again";
  // Lets the third scripted outcome arrive, so the first component is still empty when the show
  // walks the list and the second one is used.
  Pump(2);
  ChannelLog log;
  tree.mediation->ShowInterstitial(ChannelFor<InterstitialEvents>(log, "walk"), false);
  EXPECT_EQ(log.lines, std::vector<std::string>{"opened:walk"}) << "available, then shown";
  EXPECT_TRUE(interstitial(1).isShowing());
  // The accessor gives the first component of the list, even while the second is the one showing.
  EXPECT_EQ(tree.mediation->Interstitial(), &interstitial(0));
}

TEST_F(AdapterTest, SimulatedShownAndClosedGoThroughTheQueueToTheGlobalHandlers) {
  // The adapter is never initialized here, so the component holds neither an ad nor a request's
  // channel and its outcome goes to the global handlers.
  tree = AdapterTree::Build();
  ChannelLog log;
  GlobalListener<InterstitialEvents> listen(AdsManagerBase::InterstitialEventsGlobal, log);
  std::vector<std::string> audio;
  // The hooks are shared beyond this test, so the old ones are kept and put back below.
  const auto mute = AdAudio::MuteHook;
  const auto restore = AdAudio::RestoreHook;
  AdAudio::MuteHook = [&] { audio.push_back("mute"); };
  AdAudio::RestoreHook = [&] { audio.push_back("restore"); };
  interstitial().SimulateShownSuccessAndClose();
  EXPECT_TRUE(log.lines.empty()) << "handed to the main-thread queue";
  EXPECT_EQ(JournalCount("LoadInterstitial"), 0u) << "no ad held: no load";
  Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shown:None", "closed:None"}));
  EXPECT_EQ(audio, (std::vector<std::string>{"mute", "restore"}));
  AdAudio::MuteHook = mute;
  AdAudio::RestoreHook = restore;

  // Without the dispatcher there is no queue to hand the outcome to, and the call throws instead
  // of raising the events on the spot.
  runtime().DestroyImmediate(tree.root->GetComponent<MainThreadDispatcher>());
  EXPECT_THROW(interstitial().SimulateShownSuccessAndClose(), std::runtime_error);
}

TEST_F(AdapterTest, ALoadThatCompletesAfterTheComponentIsGoneIsReleased) {
  StartAdapter();
  // The last value delays the load by 0.5 s, which leaves time to destroy the component while its
  // load is still pending.
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{true, 0, "", 0.5}});
  interstitial().Initialize();  // destroys the loaded ad, loads again
  runtime().Destroy(interstitial().gameObject());
  Step();
  // Taken after the step, so the ad that Initialize released is already counted and the one more
  // expected below is the late ad.
  const std::size_t destroys = JournalCount("Destroy");
  PumpFor(0.6);
  Pump(2);
  EXPECT_EQ(JournalCount("Destroy"), destroys + 1) << "the late ad is destroyed, nothing else is touched";
}

// ---------------------------------------------------------------- rewarded

TEST_F(AdapterTest, RewardedLoadsAreThrottledToOnePerTenSecondsOfRealTime) {
  // With no fill the component never holds an ad, so each question below would start a load if the
  // throttle let it.
  ads().ScriptLoads(AdFormat::Rewarded, {LoadOutcome{false, 3, "No fill.", 0}, LoadOutcome{false, 3, "No fill.", 0},
                                         LoadOutcome{false, 3, "No fill.", 0}});
  StartAdapter();  // the start-up load happens at about 1 s and gets no fill
  ASSERT_EQ(JournalCount("LoadRewarded"), 1u);
  Engine::Time::setTimeScale(0);  // the game is paused; the throttle runs on real time
  // The questions come 2, 5 and 8 s after StartAdapter, all within ten seconds of the start-up
  // load. The 2.1 s that follow bring the total to about 10.1 s.
  for (double t : {2.0, 3.0, 3.0}) {
    PumpFor(t);
    EXPECT_FALSE(rewarded().IsRewardVideoAvailable());
  }
  EXPECT_EQ(JournalCount("LoadRewarded"), 1u) << "8 s after the last request";
  PumpFor(2.1);
  EXPECT_FALSE(rewarded().IsRewardVideoAvailable());
  EXPECT_EQ(JournalCount("LoadRewarded"), 2u) << "10 s after the last request";
  // The load just made starts a new ten-second window, so asking again at once is refused.
  EXPECT_FALSE(rewarded().IsRewardVideoAvailable());
  EXPECT_EQ(JournalCount("LoadRewarded"), 2u);
}

TEST_F(AdapterTest, ARewardedLoadExactlyTenSecondsAfterTheLastGoesThrough) {
  // Stamps that a float cannot hold exactly: 10.7 as a float reads below
  // 0.7 + 10, which refused the request.
  ads().ScriptLoads(AdFormat::Rewarded, {LoadOutcome{false, 3, "No fill.", 0}, LoadOutcome{false, 3, "No fill.", 0}});
  StartAdapter();
  const std::size_t loads = JournalCount("LoadRewarded");
  // Sets the time of the last request by hand; the next load is allowed ten seconds after it, at
  // 10.7.
  rewarded().delay = 0.7;
  runtime().time().realtimeSinceStartup = 10.699;
  EXPECT_FALSE(rewarded().IsRewardVideoAvailable());
  EXPECT_EQ(JournalCount("LoadRewarded"), loads) << "inside the 10 s window";
  // The time is set to the stamp plus ten, so the limit itself is tested and not a moment past it.
  runtime().time().realtimeSinceStartup = 0.7 + 10.0;
  EXPECT_FALSE(rewarded().IsRewardVideoAvailable());
  EXPECT_EQ(JournalCount("LoadRewarded"), loads + 1) << "exactly 10 s later";
}

TEST_F(AdapterTest, TheRewardReachesItsChannelInTheFrameAfterItIsEarned) {
  StartAdapter();
  ChannelLog log;
  ASSERT_TRUE(rewarded().IsRewardVideoAvailable());
  rewarded().ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "Revive"), false);
  EXPECT_FALSE(AppOpenAdController::IsOtherAdsClosed);
  PumpFor(1.9);
  EXPECT_TRUE(log.lines.empty());
  // The reward and the close come together at 2 s: the frame that reaches
  // that time hands them to a worker at its end.
  while (ads().delayedCallbackCount() > 0) Step();
  // Waits for the worker. Without it, an empty log could just mean that the callbacks had not run
  // yet.
  ads().FlushCallbacksForTest();
  EXPECT_TRUE(log.lines.empty()) << "delivered on a worker; nothing raised there";
  Step();
  EXPECT_EQ(log.lines, std::vector<std::string>{"closed(true):Revive"});
  PumpFor(1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"closed(true):Revive"}) << "once";
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
}

TEST_F(AdapterTest, ARewardEarnedWhileTheAdIsStillOnScreenIsPaidWhenItCloses) {
  // The ad closes after 3 s and the reward is earned at 1 s. The check at 2 s falls between the
  // two, the one at 3.1 s after both.
  ads().ScriptShows(AdFormat::Rewarded, {ShowOutcome{true, 0, "", true, 3.0, 1.0}});
  StartAdapter();
  ChannelLog log;
  rewarded().ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "Booster_Hint"), false);
  PumpFor(2);
  EXPECT_TRUE(log.lines.empty()) << "earned at 1 s, still on screen";
  PumpFor(1.1);
  Pump();
  EXPECT_EQ(log.lines, std::vector<std::string>{"closed(true):Booster_Hint"});
}

TEST_F(AdapterTest, AVideoClosedWithoutARewardRaisesNothing) {
  std::vector<std::string> audio;
  const auto restore = AdAudio::RestoreHook;
  AdAudio::RestoreHook = [&] { audio.push_back("restore"); };
  // This video closes after 1 s without a reward.
  ads().ScriptShows(AdFormat::Rewarded, {ShowOutcome{true, 0, "", false, 1.0}});
  StartAdapter();
  ChannelLog log;
  int opened = 0;
  Engine::Delegate<> onOpen([&] { ++opened; });
  rewarded().OnAdOpeningEvent += onOpen;
  rewarded().ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "x"), false);
  PumpFor(1.2);
  Pump(2);
  // The caller isn't told of a close without a reward: no closed(false) is raised. What does
  // happen is on the component's side: its own opening event, the flag and the sound.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_EQ(audio, std::vector<std::string>{"restore"});
  AdAudio::RestoreHook = restore;

  // An interstitial's dummy show reports Opened; the rewarded one raises nothing, even after the 3
  // s pumped here.
  rewarded().ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "dummy"), true);
  PumpFor(3);
  EXPECT_TRUE(log.lines.empty()) << "a dummy show does nothing";
}

TEST_F(AdapterTest, TwoShowsPayEachRewardToTheCallerThatAskedForIt) {
  StartAdapter(1, 2);
  ChannelLog log;
  ASSERT_TRUE(tree.mediation->IsRewardVideoAvailable());
  tree.mediation->ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "Revive"), false);
  PumpFor(0.5);
  // The first ad is still on screen; the second component shows its own.
  tree.mediation->ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "Booster"), false);
  EXPECT_EQ(rewarded(0).showsOnScreen() + rewarded(1).showsOnScreen(), 2u);
  // The shows began 0.5 s apart and last 2 s each, so this passes both closes. Revive is paid
  // first because its ad closes first.
  PumpFor(3);
  Pump();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"closed(true):Revive", "closed(true):Booster"}));
}

TEST_F(AdapterTest, RewardedShowFailureSetsTheFlagBackAndRaisesTheComponentsOwnEvent) {
  ads().ScriptShows(AdFormat::Rewarded, {ShowOutcome{false, 6, "The ad could not be shown."}});
  StartAdapter();
  int failed = 0;
  Engine::Delegate<> onFail([&] { ++failed; });
  // The component's own event is where a failed show can be noticed; the request's channel stays
  // silent, as the empty log below confirms.
  rewarded().OnAdFailedToShowEvent += onFail;
  ChannelLog log;
  rewarded().ShowRewardVideo(ChannelFor<RewardVideoEvents>(log, "x"), false);
  Pump(2);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(rewarded().showsOnScreen(), 0u);
}

// ---------------------------------------------------------------- banner

TEST_F(AdapterTest, BannerReportsAtEveryCallAndNeverDestroysAViewTwice) {
  StartAdapter();
  ChannelLog log;
  const auto channel = ChannelFor<BannerEvents>(log, "Home");
  auto* banner = tree.banner;
  // Kept so that the view can still be examined after the component has let go of it.
  const auto firstView = banner->bannerView();
  ASSERT_TRUE(firstView) << "created at start-up, not loaded";
  EXPECT_EQ(firstView->loadCount(), 0);

  banner->ShowBanner(channel);
  banner->ShowBanner(channel);
  // ShowBanner loads on each call, even when the banner is already showing.
  EXPECT_EQ(firstView->loadCount(), 2);
  banner->HideBanner();
  EXPECT_FALSE(firstView->visible());
  banner->ShowBanner(channel);
  EXPECT_TRUE(firstView->visible()) << "shown again after a hide";

  banner->DestroyBanner();
  EXPECT_EQ(banner->bannerView(), nullptr);
  banner->HideBanner();     // no view: nothing to hide, still reported
  banner->DestroyBanner();  // no view: nothing to destroy, still reported
  banner->ShowBanner(channel);
  EXPECT_NE(banner->bannerView(), firstView);
  EXPECT_EQ(firstView->destroyCalls(), 1);
  // Each DestroyBanner reports destroyed and then hidden, with or without a view. The calls after
  // the first four lines give destroyed, hidden for the destroy, hidden for the hide, destroyed,
  // hidden for the second destroy, and shown for the new view.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"shown:Home", "shown:Home", "hidden:Home", "shown:Home",
                                                 "destroyed:Home", "hidden:Home", "hidden:Home", "destroyed:Home",
                                                 "hidden:Home", "shown:Home"}));
}

TEST_F(AdapterTest, ABannerThatGetsNoFillIsStillReportedShownAndNothingMore) {
  StartAdapter();
  // Scripted after start-up, which creates the view without loading it, so ShowBanner's own load
  // gets the no-fill.
  ads().ScriptLoads(AdFormat::Banner, {LoadOutcome{false, 3, "No fill.", 0}});
  ChannelLog log;
  tree.banner->ShowBanner(ChannelFor<BannerEvents>(log, "Home"));
  PumpFor(1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"shown:Home"}) << "a failed banner load is not noticed";
}

TEST_F(AdapterTest, ASimulatedBannerFailureBeforeAnyRequestReachesTheGlobalHandlers) {
  tree = AdapterTree::Build();
  // Reads the identifiers without Init, so the banner has an ad unit id but no request has given
  // it a channel.
  tree.mediation->GetRemoteValues();
  ChannelLog log;
  GlobalListener<BannerEvents> listen(AdsManagerBase::BannerEventsGlobal, log);
  tree.banner->SimulateFailedBannerLoad();
  // After the event name and the default placement "None" comes the error's own text: code 100
  // with the ad unit id as its description.
  EXPECT_EQ(log.lines, std::vector<std::string>{"failed:None:100 : " + tree.banner->BannerAdUnitId()});
}

}  // namespace
