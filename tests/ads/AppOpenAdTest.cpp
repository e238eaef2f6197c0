// The app-open ad controller over the simulated ads service: it loads once
// mediation has started, shows on the return to the foreground only when the
// one-ad rule and the ad's age allow, reloads after a close, never holds two
// ads, and hands every service callback to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/CalendarClock.h"
#include "engine/services/AppLifecycle.h"
#include "src/ads/AdsInterstitialPreview.h"
#include "src/ads/ForcedAd.h"
#include "src/ads/MaxAppOpen.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;
using namespace std::chrono_literals;

// Drives one AppOpenAdController through a scripted ads service and judges it by the service's
// journal, the held ad and the static one-ad flag. The fixture wires a fake network, a manager, an
// adapter and the controller. Tests mark the network ready, pump frames so that worker callbacks
// land, send the app away and back, and compare counts before and after. A table of cases changes
// one condition at a time before the return to the foreground. Ad age follows the calendar clock,
// while polls and closes follow the pumped time, so the two are moved separately.
class AppOpenFixture : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    remote();
    storage();
    Engine::GameObject* ads = Engine::GameObject::Create("Ads");
    ads->AddComponent<MainThreadDispatcher>();
    network = ads->AddComponent<FakeNetwork>();
    manager = ads->AddComponent<AdsManager>();
    manager->m_MediationNetwork = network;
    adapter = Engine::GameObject::Create("Admob")->AddComponent<AdmobMediation>();
    adapter->AdmobAppOpenAdUnitIdAndroidHigh = "app-open-high";
    controller = Engine::GameObject::Create("AppOpen")->AddComponent<AppOpenAdController>();
    controller->admobMediation = adapter;
  }

  // Mediation reports ready and the controller's first load lands.
  void StartMediation() {
    // The flag must be set before the frames run, because the controller polls it. If it is set
    // before the first frame of the scene, the first poll already loads; after a missed poll the
    // load waits for the next one, 5 s later.
    network->ready = true;
    Pump(4);
  }
  // The frames after the event let the show's callbacks cross from the worker to the main thread;
  // state read without them could still be the old one.
  void Foreground() {
    Engine::Services::BringAppToForeground(runtime());
    Pump(2);
  }
  void Background() {
    Engine::Services::SendAppToBackground(runtime());
    Pump(2);
  }
  Engine::CalendarClock& calendar() { return runtime().Service<Engine::CalendarClock>(); }
  // Matches the format as well as the call name, so that a show of another ad format is not
  // counted as an app-open show.
  std::size_t AppOpenShows() const {
    std::size_t n = 0;
    for (const auto& c : Engine::Services::ServiceJournal::Get().calls())
      if (c.service == "mobileAds" && c.call == "Show" && c.arguments.value("format", "") == "appOpen") ++n;
    return n;
  }

  // The runtime owns these components. A pointer is good only while its object lives, so after
  // destroying the controller a test may read just the static flag and the service.
  FakeNetwork* network = nullptr;
  AdsManager* manager = nullptr;
  AdmobMediation* adapter = nullptr;
  AppOpenAdController* controller = nullptr;
};

TEST_F(AppOpenFixture, LoadsOnceMediationStartsShowsOnTheWayBackAndReloadsAfterTheClose) {
  // These frames run with the network not ready, so the first poll misses. That is why the load
  // below needs a further 5 s, unlike in the tests that start mediation at once.
  Pump(3);
  EXPECT_EQ(JournalCount("LoadAppOpen"), 0u) << "mediation has not started";
  StartMediation();
  EXPECT_EQ(JournalCount("LoadAppOpen"), 0u) << "the start is polled every 5 s";
  PumpFor(5);
  ASSERT_EQ(JournalCount("LoadAppOpen"), 1u);
  ASSERT_TRUE(controller->heldAd());
  EXPECT_EQ(controller->heldAd()->adUnitId(), "app-open-high");
  EXPECT_TRUE(controller->isMediationInit);

  Background();
  EXPECT_EQ(AppOpenShows(), 0u) << "going away shows nothing";
  Foreground();
  EXPECT_EQ(AppOpenShows(), 1u);
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 1);
  EXPECT_FALSE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_TRUE(manager->IsFullScreenAdOpen()) << "the app-open ad is a full-screen ad too";
  // Taken while the ad is on screen, because after the close heldAd() gives the reloaded ad and
  // the old one could no longer be checked.
  const auto shown = controller->heldAd();

  PumpFor(2.5);  // the app-open ad closes after 2 s
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 0);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_TRUE(shown->destroyed());
  EXPECT_EQ(JournalCount("LoadAppOpen"), 2u) << "the close loads the next one";
  ASSERT_TRUE(controller->heldAd());
  EXPECT_TRUE(controller->heldAd()->CanShowAd());
  EXPECT_TRUE(ForcedAd::IsInstanceNull()) << "the close made no overlay";
}

// One row of the table: a change made to a controller that already holds a ready ad, and what the
// return to the foreground must then do. In each row exactly one of shows and reloads is true: a
// return that cannot show asks for a new ad instead.
struct ForegroundCase {
  const char* name;
  std::function<void(AppOpenFixture&)> before;  // after the first ad is held
  bool shows;
  bool reloads;
};

// Opens up protected fixture members for the table's lambdas, which are not members of the class.
// They receive the base type, since this class is declared after ForegroundCase, and cast down;
// the cast holds because the table runs only on this class.
class AppOpenForegroundTest : public AppOpenFixture, public ::testing::WithParamInterface<ForegroundCase> {
 public:
  using AppOpenFixture::calendar;
  AdsManager* Manager() { return manager; }
  AppOpenAdController* Controller() { return controller; }
  void Script(bool fill) { ads().ScriptLoads(AdFormat::AppOpen, {LoadOutcome{fill}}); }
};

TEST_P(AppOpenForegroundTest, ShowsOnlyWhenAllowed) {
  const ForegroundCase& c = GetParam();
  // Set before any frame has run, so the first poll loads and 2.5 s is enough to get past the 2 s
  // check.
  network->ready = true;
  Pump(2);
  PumpFor(2.5);  // loaded, and the 2 s check found it ready
  c.before(*this);
  // Counted after the row's change, so that the load NoAdHeld makes itself is not taken for a
  // reload.
  const std::size_t loads = JournalCount("LoadAppOpen");
  Foreground();
  EXPECT_EQ(AppOpenShows(), c.shows ? 1u : 0u);
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), c.shows ? 1 : 0);
  EXPECT_EQ(JournalCount("LoadAppOpen"), loads + (c.reloads ? 1 : 0));
  // The flag is static and the InterstitialOnScreen row leaves it false, which would carry over to
  // later tests in the process. The checks above are EXPECTs, so this line is reached even when
  // one fails.
  AppOpenAdController::IsOtherAdsClosed = true;
}

// The last argument turns each row's name into the test's name, so the names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOpenForegroundTest,
    ::testing::Values(
        ForegroundCase{"FreshAd", [](AppOpenFixture&) {}, true, false},
        ForegroundCase{"OneSecondShortOfFourHours", [](AppOpenFixture& f) {
                         auto& t = static_cast<AppOpenForegroundTest&>(f);
                         // Moving the calendar ages the ad by hours without pumping frames, so no
                         // poll or timer runs in between.
                         t.calendar().Set(t.Controller()->_expireTime - 1s);
                       }, true, false},
        ForegroundCase{"FourHoursOld", [](AppOpenFixture& f) {
                         auto& t = static_cast<AppOpenForegroundTest&>(f);
                         // The expiry instant itself already counts as too old; the row above
                         // stops one second before it.
                         t.calendar().Set(t.Controller()->_expireTime);
                       }, false, true},
        ForegroundCase{"HeldAdTheServiceCannotShow", [](AppOpenFixture& f) {
                         // The controller still holds the ad here, so holding one is not enough:
                         // the ad must also report that it can be shown.
                         static_cast<AppOpenForegroundTest&>(f).Controller()->heldAd()->Destroy();
                       }, false, true},
        ForegroundCase{"InterstitialOnScreen", [](AppOpenFixture&) { AppOpenAdController::IsOtherAdsClosed = false; },
                       false, true},
        ForegroundCase{"InterstitialCountdownRunning", [](AppOpenFixture& f) {
                         auto& t = static_cast<AppOpenForegroundTest&>(f);
                         auto* preview = Engine::GameObject::Create("Preview")->AddComponent<AdsInterstitialPreview>();
                         // The controller is not handed the preview; it is set on the manager. No
                         // ad is on screen yet, so the countdown alone must hold the app-open ad
                         // back.
                         t.Manager()->m_InterstitialPreview = preview;
                         preview->Show();
                       }, false, true},
        ForegroundCase{"NoAdHeld", [](AppOpenFixture& f) {
                         auto& t = static_cast<AppOpenForegroundTest&>(f);
                         // The outcome has to be queued before the load that uses it.
                         t.Script(false);
                         t.Controller()->LoadAd();  // fails: nothing is held
                       }, false, true}),
    [](const ::testing::TestParamInfo<ForegroundCase>& info) { return std::string(info.param.name); });

TEST_F(AppOpenFixture, AnAdCanShowUntilFourHoursAfterItLoaded) {
  const auto loadedAt = calendar().Now();
  StartMediation();
  PumpFor(5);
  ASSERT_TRUE(controller->heldAd());
  // The load lands somewhere within the pumped seconds, not at loadedAt, so the expiry is compared
  // with 6 s of tolerance on either side.
  EXPECT_GE(controller->_expireTime - loadedAt, 4h - 6s);
  EXPECT_LE(controller->_expireTime - loadedAt, 4h + 6s);
  calendar().Set(controller->_expireTime - 1ms);
  EXPECT_TRUE(controller->CanShowAd());
  calendar().Set(controller->_expireTime);
  EXPECT_FALSE(controller->CanShowAd()) << "at 4 hours the ad is too old";
}

TEST_F(AppOpenFixture, TheFirstCheckLoadsAgainEveryFiveSecondsUntilAnAdIsReadyAndNeverShowsIt) {
  // The first two loads use up these failures; the third has no script and fills.
  ads().ScriptLoads(AdFormat::AppOpen, {LoadOutcome{false}, LoadOutcome{false}});
  StartMediation();  // load 1 fails
  PumpFor(2.2);      // the check: load 2 fails
  EXPECT_EQ(JournalCount("LoadAppOpen"), 2u);
  // The check at 2 s failed, so the next comes at about 7 s; 2.2 + 5 = 7.2 s of pumping just
  // passes it.
  PumpFor(5);        // load 3 fills
  EXPECT_EQ(JournalCount("LoadAppOpen"), 3u);
  EXPECT_TRUE(controller->CanShowAd());
  PumpFor(12);
  EXPECT_EQ(JournalCount("LoadAppOpen"), 3u) << "the check stops once an ad is ready";
  EXPECT_EQ(AppOpenShows(), 0u);
}

TEST_F(AppOpenFixture, OverlappingLoadsReleaseTheAdHeldBefore) {
  StartMediation();
  PumpFor(2.5);
  LoadOutcome slow;
  slow.delaySeconds = 0.3;
  LoadOutcome quick;
  quick.delaySeconds = 0.1;
  // Outcomes are taken in call order: the first LoadAd gets the 0.1 s load and the second the 0.3
  // s one.
  ads().ScriptLoads(AdFormat::AppOpen, {quick, slow});
  controller->LoadAd();
  controller->LoadAd();  // before the first completed
  // At 0.2 s only the quick load has landed, so its ad is the one held. By 0.5 s the slow one has
  // landed too and must replace it.
  PumpFor(0.2);
  const auto first = controller->heldAd();
  ASSERT_TRUE(first);
  PumpFor(0.3);
  ASSERT_TRUE(controller->heldAd());
  EXPECT_NE(controller->heldAd(), first);
  EXPECT_TRUE(first->destroyed()) << "the ad held before is released, not leaked";
}

TEST_F(AppOpenFixture, AnOverlayThatExistsIsToldOfTheClose) {
  StartMediation();
  PumpFor(2.5);
  // Created by hand, because the close only informs an overlay that exists and does not make one.
  ForcedAd& overlay = *Engine::GameObject::Create("Forced")->AddComponent<ForcedAd>();
  Foreground();
  EXPECT_FALSE(overlay.isAppOpenClosed);
  PumpFor(2.5);
  EXPECT_TRUE(overlay.isAppOpenClosed);
}

TEST_F(AppOpenFixture, AFailedShowAndADestroyedControllerReleaseTheOneAdRule) {
  StartMediation();
  PumpFor(2.5);
  ShowOutcome fails;
  // The show is requested but never opens, so no close follows; the failure itself has to release
  // the flag, or every later full-screen ad would stay blocked.
  fails.opens = false;
  ads().ScriptShows(AdFormat::AppOpen, {fails});
  Foreground();
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_FALSE(controller->isShowing());

  // Provides an ad for the second half, where the controller is destroyed while its ad is on
  // screen.
  controller->LoadAd();
  Pump(2);
  Foreground();
  ASSERT_TRUE(controller->isShowing());
  runtime().Destroy(controller->gameObject());
  // Destruction is carried out by the frames that follow, not by the Destroy call, so the flag and
  // the screen are read after them.
  Pump(2);
  EXPECT_TRUE(AppOpenAdController::IsOtherAdsClosed);
  EXPECT_EQ(ads().fullScreenAdsOnScreen(), 0);
}

}  // namespace

namespace {

TEST_F(AppOpenFixture, TheSecondNetworksPiecesOpenTheDebuggerEverySeventhPressAndShowNothing) {
  auto* debugger = Engine::GameObject::Create("Debugger")->AddComponent<MAXDebugger>();
  for (int press = 1; press <= 14; ++press) {
    debugger->TryToShowDebbuger();
    // Integer division gives the expected total: presses 1 to 6 give 0, 7 to 13 give 1, and 14
    // gives 2.
    EXPECT_EQ(network->Count("ShowMediationDebugger"), press / 7) << "press " << press;
  }
  auto* inert = Engine::GameObject::Create("MaxAppOpen")->AddComponent<MAXAppOpen>();
  StartMediation();
  PumpFor(12);
  // It does notice that mediation started, so CanShowAd() staying false below is not for want of a
  // start.
  EXPECT_TRUE(inert->isMediationInit);
  EXPECT_TRUE(inert->IsInvoking("ForceShowAd")) << "it goes on checking";
  EXPECT_FALSE(inert->CanShowAd());
}

}  // namespace
