// The simulated ads service on its own: callbacks come from its workers and
// never inside the call, scripted outcomes come first and then a seeded
// default, delays follow the runtime's real time, destroyed ads fall silent,
// the settings file is read and checked, and shutting down joins the workers.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <string>

#include "AdsTestKit.h"
#include "TempDir.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/MobileAdsDelivery.h"

namespace {

using namespace AdsTest;
using namespace Engine::Services;

// Drives the simulated ads service through loads, shows, banner views, initialisation, settings
// and shutdown, and checks what reaches the callbacks. A test makes its calls, then flushes or
// pumps frames, and only then reads what the callbacks wrote, because they run on other threads. A
// flush is enough for an outcome without a delay; a delayed one also needs frames that move real
// time past it. The callbacks capture the test's locals by reference, so delivery has to be over
// before those locals go out of scope. Outcomes are set up with the Script calls or a Reset before
// the call that uses them.
class ServiceTest : public AdsFixture {};

// Collects what one load reported. The call count tells a callback that did not come (0) or came
// twice (2) from the single one expected. A failed load leaves ad null and sets error; a filled
// one does the reverse. The mutex makes the struct non-copyable, so it is handed on by reference.
struct LoadResult {
  std::mutex lock;
  int calls = 0;
  std::shared_ptr<InterstitialAd> ad;
  std::optional<AdError> error;
  std::thread::id thread;
};

// The returned callback keeps a reference to r, so r must live until the load has been delivered.
// The lock covers the write on the worker; tests read the fields without it, which holds only
// after a flush or when nothing is due.
AdLoadCallback<InterstitialAd> Into(LoadResult& r) {
  return [&r](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    std::lock_guard guard(r.lock);
    ++r.calls;
    r.ad = std::move(ad);
    r.error = error;
    r.thread = std::this_thread::get_id();
  };
}

TEST_F(ServiceTest, CallbacksComeFromAWorkerAfterTheCallReturns) {
  std::mutex gate;
  gate.lock();  // the completion cannot finish before the call has returned
  std::atomic<bool> inCall{true};
  std::atomic<bool> sawCallReturned{false};
  std::thread::id callbackThread;
  ads().LoadInterstitial("unit-a", {}, [&](std::shared_ptr<InterstitialAd>, const std::optional<AdError>&) {
    std::lock_guard hold(gate);
    sawCallReturned = !inCall.load();
    callbackThread = std::this_thread::get_id();
  });
  // The flag has to drop before the gate opens, since the callback reads it as soon as it gets the
  // lock. Swapping these two lines would let a correct callback see the call as still running.
  inCall = false;
  gate.unlock();
  // Flushing before the unlock would deadlock: the flush waits for the callback, and the callback
  // waits for the gate. The flush also makes it sound to read callbackThread, which is not atomic.
  ads().FlushCallbacksForTest();
  EXPECT_TRUE(sawCallReturned);
  EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST_F(ServiceTest, ScriptedLoadsComeFirstThenTheSeededDefault) {
  // Outcomes are used up in call order: the first load fails with code 3, the second fills, and
  // the third finds the script empty and falls back to the default.
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{false, 3, "No fill.", 0}, LoadOutcome{true}});
  LoadResult first, second, third;
  ads().LoadInterstitial("unit-a", {}, Into(first));
  ads().LoadInterstitial("unit-a", {}, Into(second));
  ads().LoadInterstitial("unit-a", {}, Into(third));
  ads().FlushCallbacksForTest();
  ASSERT_EQ(first.calls, 1);
  EXPECT_EQ(first.ad, nullptr);
  ASSERT_TRUE(first.error);
  EXPECT_EQ(first.error->code, 3);
  EXPECT_EQ(first.error->ToString(), "3 : No fill.");
  EXPECT_TRUE(second.ad && second.ad->CanShowAd() && !second.error);
  EXPECT_TRUE(third.ad) << "the default network fills";

  // An empty ad-unit identifier is an invalid request, whatever the script says.
  LoadResult blank;
  ads().LoadInterstitial("", {}, Into(blank));
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(blank.error);
  EXPECT_EQ(blank.error->code, static_cast<int>(AdErrorCode::InvalidRequest));
}

TEST_F(ServiceTest, TheSeededDefaultRepeatsForTheSameSeed) {
  // Returns one character per load, '1' for a fill and '0' for none, so two runs compare as
  // strings. The journal is cleared after the reset, so entries of an earlier run are not counted.
  // The fill is read from the journal straight after the calls, without a flush, so no callback is
  // needed and null is passed.
  const auto run = [&](std::uint32_t seed) {
    MobileAdsSettings s = QuickSettings();
    s.seed = seed;
    // At a rate of 0 or 1 every load would end the same way and two seeds could not be told apart.
    s.formats[static_cast<std::size_t>(AdFormat::Interstitial)].fillRate = 0.5;
    ads().Reset(s);
    ServiceJournal::Get().Clear();
    for (int i = 0; i < 40; ++i) ads().LoadInterstitial("unit-a", {}, nullptr);
    std::string fills;
    for (const auto& c : ServiceJournal::Get().CallsOf("mobileAds"))
      if (c.call == "LoadInterstitial") fills += c.arguments["fill"].get<bool>() ? '1' : '0';
    return fills;
  };
  const std::string a = run(11);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a, run(11));
  EXPECT_NE(a, run(12));
  // Both outcomes must turn up among the 40 loads, or the comparisons above could pass on a
  // default that ignores the fill rate.
  EXPECT_NE(a.find('0'), std::string::npos);
  EXPECT_NE(a.find('1'), std::string::npos);
}

TEST_F(ServiceTest, DelaysFollowTheRuntimesRealTimeAndNeedAFrameToComeDue) {
  ads().ScriptLoads(AdFormat::Interstitial, {LoadOutcome{true, 0, "", 0.5}});
  LoadResult r;
  ads().LoadInterstitial("unit-a", {}, Into(r));
  // The flush returns although a callback is still waiting: it does not wait for delayed ones,
  // which stay counted in delayedCallbackCount until a frame finds them due.
  ads().FlushCallbacksForTest();
  EXPECT_EQ(r.calls, 0);
  EXPECT_EQ(ads().delayedCallbackCount(), 1u);
  Engine::Time::setTimeScale(0);  // real time still runs
  // 0.45 s is short of the 0.5 s delay; the later 0.1 s brings the total to 0.55 s. Each StepFor
  // is followed by a flush because a frame only releases the callback, and the worker must finish
  // it before r.calls is read.
  StepFor(0.45);
  ads().FlushCallbacksForTest();
  EXPECT_EQ(r.calls, 0);
  StepFor(0.1);
  ads().FlushCallbacksForTest();
  EXPECT_EQ(r.calls, 1);
}

TEST_F(ServiceTest, AShowOpensThenClosesAndARewardArrivesWithTheClose) {
  std::vector<std::string> events;  // worker side, read after a flush
  std::mutex lock;
  const auto note = [&](std::string e) {
    std::lock_guard guard(lock);
    events.push_back(std::move(e));
  };
  std::shared_ptr<RewardedAd> ad;
  ads().LoadRewarded("unit-r", {}, [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) { ad = a; });
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(ad);
  FullScreenContentEvents e;
  e.onOpened = [&] { note("opened"); };
  e.onImpressionRecorded = [&] { note("impression"); };
  e.onPaid = [&](const AdValue& v) { note("paid " + std::to_string(v.valueMicros)); };
  e.onClosed = [&] { note("closed"); };
  e.onFailedToOpen = [&](const AdError& err) { note("failed " + err.ToString()); };
  ad->SetEvents(e);
  // Set after the load and before the show, yet the event below reports 9000: the paid value is
  // taken from the behaviour in force when the ad is shown.
  ads().behaviour(AdFormat::Rewarded).paidValueMicros = 9000;
  ad->Show([&](const Reward&) { note("reward"); });
  EXPECT_FALSE(ad->CanShowAd()) << "a full-screen ad shows once";
  // The three events without a delay are delivered here. Reward and close wait for the ad's
  // closing time, which the 2.1 s of frames below pass, and the reward comes first of the two.
  ads().FlushCallbacksForTest();
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 9000"}));
  PumpFor(2.1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 9000", "reward", "closed"}));

  // A second show of the same ad fails to open.
  ad->Show(nullptr);
  ads().FlushCallbacksForTest();
  EXPECT_EQ(events.back(), "failed 4 : The ad has already been shown.");
}

TEST_F(ServiceTest, ScriptedShowsFailToOpenOrEndWithoutAReward) {
  // The first show fails to open with code 6. The second opens, earns no reward and closes after
  // 0.5 s, well within the one second pumped below.
  ads().ScriptShows(AdFormat::Rewarded, {ShowOutcome{false, 6, "The ad could not be shown."},
                                         ShowOutcome{true, 0, "", false, 0.5}});
  std::vector<std::shared_ptr<RewardedAd>> loaded;
  std::mutex lock;  // the two ads may call back from two workers at once
  for (int i = 0; i < 2; ++i)
    ads().LoadRewarded("unit-r", {}, [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) {
      std::lock_guard guard(lock);
      loaded.push_back(a);
    });
  ads().FlushCallbacksForTest();
  ASSERT_EQ(loaded.size(), 2u);
  // Which ad comes first in loaded depends on the workers, so the outcomes are counted over both
  // ads and not checked per ad.
  std::atomic<int> rewards{0}, closes{0}, failures{0};
  for (auto& ad : loaded) {
    FullScreenContentEvents e;
    e.onClosed = [&] { ++closes; };
    // A wrong code adds 100, so a total of 1 proves both that one show failed and that it failed
    // with code 6.
    e.onFailedToOpen = [&](const AdError& err) { failures += err.code == 6 ? 1 : 100; };
    ad->SetEvents(e);
    ad->Show([&](const Reward&) { ++rewards; });
  }
  PumpFor(1);
  EXPECT_EQ(failures.load(), 1);
  EXPECT_EQ(closes.load(), 1);
  EXPECT_EQ(rewards.load(), 0);
}

TEST_F(ServiceTest, ADestroyedAdSendsNothingMore) {
  std::shared_ptr<InterstitialAd> ad;
  ads().LoadInterstitial("unit-a", {}, [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>&) { ad = a; });
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(ad);
  std::atomic<int> events{0};
  FullScreenContentEvents e;
  e.onOpened = [&] { ++events; };
  e.onClosed = [&] { ++events; };
  ad->SetEvents(e);
  ad->Show();
  // The opening must be delivered before the destroy; otherwise it could still be pending and the
  // count of 1 would not be certain.
  ads().FlushCallbacksForTest();
  EXPECT_EQ(events.load(), 1) << "opened";
  ad->Destroy();
  ad->Destroy();  // harmless
  PumpFor(2);
  EXPECT_EQ(events.load(), 1) << "no close after the destroy";
  // The second destroy changes nothing but is still journaled, hence 2.
  EXPECT_EQ(JournalCount("Destroy"), 2u);
}

// A full-screen ad covers the game's input from the moment it opens until its
// close reaches the main thread, or until it is destroyed while showing; the
// close listeners hear each one leave.
TEST_F(ServiceTest, AFullScreenAdCoversTheGamesInputWhileItIsOnTheScreen) {
  Engine::InputSystem& input = runtime().Service<Engine::InputSystem>();
  std::vector<std::string> closes;
  const int listener = ads().AddCloseListener(
      [&](AdFormat format, const std::string& unit) { closes.push_back(std::string(ToString(format)) + " " + unit); });
  std::shared_ptr<RewardedAd> rewarded;
  std::shared_ptr<InterstitialAd> interstitial;
  ads().LoadRewarded("unit-r", {}, [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) { rewarded = a; });
  ads().LoadInterstitial("unit-a", {}, [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>&) {
    interstitial = a;
  });
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(rewarded && interstitial);
  EXPECT_FALSE(input.covered()) << "a loaded ad is not on the screen";

  // The cover is checked with no flush or frame in between, so it has to be in place when Show
  // returns and cannot depend on the worker's opened event.
  rewarded->Show(nullptr);
  EXPECT_TRUE(input.covered());
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 1);
  // 1.9 s is just short of the close at 2 s; the next 0.3 s makes 2.2 s.
  PumpFor(1.9);
  EXPECT_TRUE(input.covered());
  PumpFor(0.3);  // closed at 2 s
  EXPECT_FALSE(input.covered());
  EXPECT_EQ(closes, (std::vector<std::string>{"rewarded unit-r"}));

  interstitial->Show();
  EXPECT_TRUE(input.covered());
  // Destroying a showing ad lifts the cover within the call and tells the close listeners, without
  // waiting for a frame.
  interstitial->Destroy();
  EXPECT_FALSE(input.covered());
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 0);
  // Lets the time of the ad's own close go by. The interstitial must still be listed once, so the
  // destroy and the cancelled close do not both report it.
  PumpFor(2);
  EXPECT_FALSE(input.covered());
  EXPECT_EQ(closes, (std::vector<std::string>{"rewarded unit-r", "interstitial unit-a"}));

  // One that fails to open never covers.
  rewarded->Show(nullptr);
  ads().FlushCallbacksForTest();
  EXPECT_FALSE(input.covered());
  // The listener refers to the local vector, while the service belongs to the fixture and outlives
  // the test body, so it is taken off before the vector goes.
  ads().RemoveCloseListener(listener);
}

TEST_F(ServiceTest, BannerViewsLoadShowHideAndDestroy) {
  auto view = ads().CreateBannerView("unit-b", AdSize::AnchoredAdaptivePortrait(AdSize::k_FullWidth),
                                     AdPosition::Bottom);
  // At 320 dpi one density-independent pixel is 320 / 160 = 2 pixels, so the full width is 1080 /
  // 2 = 540.
  EXPECT_EQ(view->size().width, 540) << "1080 pixels at an unreported density of 320 dpi";
  std::atomic<int> loaded{0};
  BannerViewEvents e;
  e.onLoaded = [&] { ++loaded; };
  view->SetEvents(e);
  view->LoadAd({});
  // Hiding right after the load request affects visibility only: onLoaded is still expected once.
  view->Hide();
  EXPECT_FALSE(view->visible());
  view->Show();
  EXPECT_TRUE(view->visible());
  ads().FlushCallbacksForTest();
  EXPECT_EQ(loaded.load(), 1);
  view->Destroy();
  view->LoadAd({});
  ads().FlushCallbacksForTest();
  EXPECT_EQ(loaded.load(), 1) << "a destroyed view loads nothing";
  EXPECT_EQ(view->loadCount(), 1);
}

TEST_F(ServiceTest, InitialisationCompletesOnceReadyAndCanBeScriptedNeverTo) {
  ads().ScriptInitialization(0.3, true);
  std::atomic<int> done{0};
  ads().Initialize([&](const InitializationStatus& s) { done += s.ready ? 1 : 0; });
  // Two steps of 0.2 s straddle the scripted 0.3 s: nothing at 0.2 s, done by 0.4 s.
  PumpFor(0.2);
  EXPECT_EQ(done.load(), 0);
  PumpFor(0.2);
  EXPECT_EQ(done.load(), 1);
  ads().Initialize([&](const InitializationStatus&) { ++done; });
  Pump();
  EXPECT_EQ(done.load(), 2) << "a later start completes at once";

  // The service is already initialised at this point and would complete a new start at once, so it
  // is reset before the outcome that never completes is scripted.
  ads().Reset(QuickSettings());
  ads().ScriptInitialization(0, false);
  ads().Initialize([&](const InitializationStatus&) { ++done; });
  PumpFor(3);
  EXPECT_EQ(done.load(), 2);
}

TEST_F(ServiceTest, SettingsFileIsReadAndBadValuesAreNamed) {
  const MobileAdsSettings shipped = MobileAdsSettings::Load(runtime().contentDir() / MobileAds::k_SettingsFile);
  EXPECT_GE(shipped.workerThreads, 1);
  EXPECT_EQ(shipped.consent.deviceIdHash.size(), 32u);

  // Returns the refusal's message, or an empty string when the settings are accepted. A key is not
  // found in an empty string, so wrongly accepted settings fail the checks below as well.
  const auto bad = [](const nlohmann::json& j) {
    try {
      MobileAdsSettings::FromJson(j);
    } catch (const Engine::DataError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // Differs from the real key fillRate only in its case: a misspelt key is refused by name, not
  // skipped.
  EXPECT_NE(bad({{"formats", {{"interstitial", {{"fillrate", 1}}}}}}).find("fillrate"), std::string::npos);
  EXPECT_NE(bad({{"seed", "seven"}}).find("seed"), std::string::npos);
  EXPECT_NE(bad({{"consent", {{"formOutcome", "maybe"}}}}).find("formOutcome"), std::string::npos);
  EXPECT_NE(bad({{"workerThreads", 0}}).find("workerThreads"), std::string::npos);

  const MobileAdsSettings scripted = MobileAdsSettings::FromJson(
      {{"script", {{"rewarded", {{"loads", {{{"fill", false}, {"errorCode", 2}}}}, {"shows", {{{"rewardEarned", false}}}}}}}}});
  ASSERT_EQ(scripted.scriptedLoads[static_cast<std::size_t>(AdFormat::Rewarded)].size(), 1u);
  EXPECT_EQ(scripted.scriptedLoads[static_cast<std::size_t>(AdFormat::Rewarded)][0].errorCode, 2);
  EXPECT_FALSE(scripted.scriptedShows[static_cast<std::size_t>(AdFormat::Rewarded)][0].rewardEarned);

  TempDir dir("snug-ads-settings");
  std::ofstream(dir / "broken.json") << "{ not json";
  EXPECT_THROW(MobileAdsSettings::Load(dir / "broken.json"), Engine::DataError);
  // A missing file is no error and gives the defaults, while a file that exists but does not parse
  // throws.
  EXPECT_EQ(MobileAdsSettings::Load(dir / "absent.json").workerThreads, MobileAdsSettings::Defaults().workerThreads);
}

TEST_F(ServiceTest, ShuttingDownWithCallbacksPendingJoinsAndDropsThem) {
  // Each posted callback holds its own copy of the shared pointer, so watch expires only once the
  // test's copy and those in all the callbacks are gone.
  auto counter = std::make_shared<std::atomic<int>>(0);
  std::weak_ptr<std::atomic<int>> watch = counter;
  {
    CallbackDelivery delivery(3);
    // Lanes 0 to 29: the 15 even ones have no delay, the 15 odd ones a delay of 5, which a release
    // at time 0 does not reach.
    for (int lane = 0; lane < 30; ++lane)
      delivery.Post(static_cast<std::uint64_t>(lane), 0, lane % 2 == 0 ? 0 : 5, [counter] { ++*counter; });
    EXPECT_EQ(counter->load(), 0) << "nothing runs before a release";
    delivery.ReleaseDue(0);
    delivery.Flush();
    EXPECT_EQ(counter->load(), 15) << "the ones due ran; the delayed ones wait";
    EXPECT_EQ(delivery.delayedCount(), 15u);
  }  // joined here, delayed callbacks dropped
  // Still 15: the destructor discarded the delayed callbacks and did not run them on its way out.
  EXPECT_EQ(counter->load(), 15);
  counter.reset();
  EXPECT_TRUE(watch.expired()) << "dropped callbacks release what they hold";
}

TEST_F(ServiceTest, EveryCallIsJournaled) {
  // Null callbacks are accepted; the journal entries are what counts here.
  ads().Initialize(nullptr);
  ads().LoadRewarded("unit-r", {}, nullptr);
  ads().CreateBannerView("unit-b", AdSize{}, AdPosition::Top)->LoadAd({});
  ads().consent().Update({}, nullptr);
  ads().FlushCallbacksForTest();
  for (const char* call : {"Initialize", "LoadRewarded", "CreateBannerView", "BannerLoadAd", "ConsentUpdate"})
    EXPECT_EQ(JournalCount(call), 1u) << call;
}

TEST_F(ServiceTest, AppOpenAdsAndTheAppStateNotifier) {
  std::shared_ptr<AppOpenAd> ad;
  ads().LoadAppOpen("unit-o", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) { ad = a; });
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(ad && ad->CanShowAd());
  std::atomic<int> closed{0};
  FullScreenContentEvents e;
  e.onClosed = [&] { ++closed; };
  ad->SetEvents(e);
  ad->Show();
  PumpFor(2.1);
  EXPECT_EQ(closed.load(), 1);

  std::mutex lock;
  std::vector<AppState> states;
  const int id = ads().AddAppStateListener([&](AppState s) {
    std::lock_guard guard(lock);
    states.push_back(s);
  });
  ads().NotifyAppState(AppState::Background);
  ads().NotifyAppState(AppState::Foreground);
  // Both changes must be delivered before the listener is removed. The third one comes after the
  // removal and must not show up, so states ends with two entries.
  ads().FlushCallbacksForTest();
  ads().RemoveAppStateListener(id);
  ads().NotifyAppState(AppState::Background);
  ads().FlushCallbacksForTest();
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(ServiceTest, AppOpenLoadsAndShowsFollowTheirScriptOnAWorker) {
  LoadOutcome late;
  late.delaySeconds = 0.5;
  LoadOutcome error{false, static_cast<int>(AdErrorCode::NetworkError), "Network error.", 0};
  // The first load takes the network error, the second the fill that is 0.5 s late: still absent
  // after 0.4 s, there after 0.6 s.
  ads().ScriptLoads(AdFormat::AppOpen, {error, late});
  std::optional<AdError> failed;
  ads().LoadAppOpen("unit-o", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>& e) {
    EXPECT_FALSE(a);
    failed = e;
  });
  ads().FlushCallbacksForTest();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code, static_cast<int>(AdErrorCode::NetworkError));
  EXPECT_EQ(failed->message, "Network error.");

  std::shared_ptr<AppOpenAd> ad;
  ads().LoadAppOpen("unit-o", {}, [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) { ad = a; });
  PumpFor(0.4);
  EXPECT_FALSE(ad) << "the scripted delay";
  PumpFor(0.2);
  ASSERT_TRUE(ad && ad->CanShowAd());

  // The show outcome goes through the settings parser and is not built by hand, so the appOpen
  // script key and its fields are checked too. The clicked flag is what adds the clicked event to
  // the list below.
  const auto json = nlohmann::json::parse(R"({"script": {"appOpen": {"shows": [{"clicked": true, "closeSeconds": 1}]}}})");
  MobileAdsSettings settings = MobileAdsSettings::FromJson(json);
  ads().ScriptShows(AdFormat::AppOpen, settings.scriptedShows[static_cast<std::size_t>(AdFormat::AppOpen)]);
  std::mutex lock;
  std::vector<std::string> events;
  // Starts true and is only ever combined with "and", so a single event on the main thread turns
  // it false for good.
  bool onWorker = true;
  const auto main = std::this_thread::get_id();
  const auto note = [&](const char* what) {
    std::lock_guard guard(lock);
    onWorker = onWorker && std::this_thread::get_id() != main;
    events.push_back(what);
  };
  FullScreenContentEvents e;
  e.onOpened = [&] { note("opened"); };
  e.onImpressionRecorded = [&] { note("impression"); };
  e.onPaid = [&](const AdValue&) { note("paid"); };
  e.onClicked = [&] { note("clicked"); };
  e.onClosed = [&] { note("closed"); };
  ad->SetEvents(e);
  ad->Show();
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 1);
  // 1.1 s passes the scripted close at 1 s, which takes the ad off the screen and sends the last
  // event.
  PumpFor(1.1);
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 0);
  std::lock_guard guard(lock);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));
  EXPECT_TRUE(onWorker);
}

}  // namespace
