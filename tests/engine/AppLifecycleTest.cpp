// The app's trips to the background as a device delivers them (focus, pause,
// the ads service's app-state notifier on its worker), the calendar clock that
// follows the runtime's time, and canvases marked screen-space-camera.
#include "engine/services/AppLifecycle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/CalendarClock.h"
#include "engine/services/MobileAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using namespace std::chrono_literals;
using Engine::Services::AppState;
using Strings = std::vector<std::string>;

// Calls recorded while the scene loads and during its first frame are thrown away in SetUp, so a
// test's TakeCalls returns only what that test caused.
class AppLifecycleTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe"}]}]})");
    Step();
    TakeCalls();
  }
};

TEST_F(AppLifecycleTest, BackgroundAndForegroundReachComponentsThenTheNotifiersListeners) {
  auto& ads = runtime().Service<Engine::Services::MobileAds>();
  // Guards heard and onWorker, which the listener writes on the notifier's thread while the test
  // reads them on its own.
  std::mutex lock;
  Strings heard;
  const auto mainThread = std::this_thread::get_id();
  // One call on the main thread turns this false for good. It would also stay true if no call
  // came, so it proves something only together with the check of heard.
  bool onWorker = true;
  const int id = ads.AddAppStateListener([&](AppState state) {
    std::lock_guard guard(lock);
    onWorker = onWorker && std::this_thread::get_id() != mainThread;
    heard.push_back(state == AppState::Foreground ? "foreground" : "background");
  });
  Engine::Services::SendAppToBackground(runtime());
  EXPECT_TRUE(runtime().application().isPaused);
  Engine::Services::BringAppToForeground(runtime());
  EXPECT_FALSE(runtime().application().isPaused);
  // Going out, focus is lost before the pause; coming back, the pause ends before focus returns.
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnApplicationFocus(false)", "P.OnApplicationPause(true)",
                                  "P.OnApplicationPause(false)", "P.OnApplicationFocus(true)"}));
  {
    // The inner scope lets go of the lock before the flush, because the listener needs the same
    // mutex to finish on the worker.
    std::lock_guard guard(lock);
    EXPECT_TRUE(heard.empty()) << "the notifier never calls inside the call";
  }
  ads.FlushCallbacksForTest();
  std::lock_guard guard(lock);
  EXPECT_EQ(heard, (Strings{"background", "foreground"}));
  EXPECT_TRUE(onWorker);
  // The listener holds references to this test's locals, so it has to be removed before they go
  // out of scope.
  ads.RemoveAppStateListener(id);
}

TEST_F(AppLifecycleTest, TheCalendarFollowsTheRuntimesTimeAndCanBeSetOrMovedOn) {
  auto& calendar = runtime().Service<Engine::CalendarClock>();
  const auto before = calendar.Now();
  Step(2.5);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(calendar.Now() - before).count(), 2500);
  // Twelve hours past 20000 whole days from the clock's epoch, so the time of day is midday.
  const Engine::CalendarClock::TimePoint noon{std::chrono::hours(24 * 20000 + 12)};
  calendar.Set(noon);
  EXPECT_EQ(calendar.Now(), noon);
  calendar.Advance(4h);
  Step(1.0);
  // Setting, advancing and stepping add up: 12:00:00 plus 4 h plus the 1 s frame gives 16:00:01.
  EXPECT_EQ(calendar.Now(), noon + 4h + 1s);
}

TEST_F(AppLifecycleTest, ACanvasCanBeMarkedScreenSpaceCamera) {
  Engine::RegisterUiTypes();
  // One canvas gives its mode by name and the other by number, where 0 reads as
  // ScreenSpaceOverlay.
  Load(R"({"objects": [{"name": "Game", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}]},
                       {"name": "Ads", "components": [{"type": "Canvas", "renderMode": 0}]}]})");
  auto* game = runtime().FindByPath("Game")->GetComponent<Engine::Canvas>();
  auto* ads = runtime().FindByPath("Ads")->GetComponent<Engine::Canvas>();
  EXPECT_EQ(game->renderMode(), Engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(ads->renderMode(), Engine::RenderMode::ScreenSpaceOverlay);
}

}  // namespace
