// The splash screens as the shipped scenes hold them: the start scene hands
// over to the game scene after 2 s of game time, and the game scene's splash
// runs its whole timeline whether the game manager (whose creation kills every
// tween outside the reset exclusions) is created before or after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "RuntimeFixture.h"
#include "engine/core/Time.h"
#include "src/shell/GameManager.h"
#include "src/shell/SplashScreenManager.h"

namespace {

using BrevikSDKSlim::SplashScreenManager;

// Pairs a scene builder with a recorder of the splash's marks. A test instantiates the scene first
// and calls Watch second, because Watch subscribes to the splash manager's events and measures
// time from the moment it is called.
class SplashScreensTest : public RuntimeFixture {
 protected:
  // The shipped game scene; with splashLast, the splash manager is moved after
  // the game manager among the hub's children.
  void BuildGameScene(bool splashLast) {
    std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
    Engine::Json scene = Engine::Json::parse(in);
    for (Engine::Json& object : scene["objects"]) {
      if (object["name"] != "Managers" || !splashLast) continue;
      Engine::Json& children = object["children"];
      Engine::Json splash = children[0];
      // Guards the assumption that the splash is the first child. A failed ASSERT returns from
      // this helper before the scene is instantiated, so a reordered scene file shows up here and
      // no other manager gets moved by mistake.
      ASSERT_EQ(splash["name"], "SplashScreenManager");
      children.erase(children.begin());
      children.push_back(splash);
    }
    runtime().InstantiateSceneData(runtime().CreateScene("Game"), scene, "game scene");
  }

  // Times are seconds since Watch began, and an empty one means the mark never passed. The flag
  // and the event are kept apart because they come at different times, 3.375 s and 4.0 s.
  struct Timeline {
    std::optional<double> started, finishedFlag, finishedEvent;
    int finishedEvents = 0;
  };

  // Steps in small frames for 5 s and notes when each mark of the splash passes.
  Timeline Watch(const std::function<void(double)>& atEachFrame = {}) {
    SplashScreenManager& splash = SplashScreenManager::Instance();
    Timeline t;
    const double origin = runtime().time().time;
    splash.OnSplashScreenShownStart += Engine::Delegate<>([&] { t.started = runtime().time().time - origin; });
    splash.OnSplashScreenShownFinished += Engine::Delegate<>([&] {
      t.finishedEvent = runtime().time().time - origin;
      ++t.finishedEvents;
    });
    // The window outlasts the expected end at 4.0 s by a second, so a finish event raised twice
    // would still be counted.
    while (runtime().time().time - origin < 5.0) {
      Step(0.005);
      const double now = runtime().time().time - origin;
      // The flag has no event, so it is polled after each step and can be noted up to one frame
      // late; only its first sighting is kept.
      if (!t.finishedFlag && splash.IsFinished) t.finishedFlag = now;
      if (atEachFrame) atEachFrame(now);
    }
    return t;
  }
};

TEST_F(SplashScreensTest, TheSplashRunsItsTimelineWhicheverManagerIsCreatedFirst) {
  for (const bool splashLast : {false, true}) {
    SCOPED_TRACE(splashLast ? "game manager first" : "splash first (as shipped)");
    Restart();
    BuildGameScene(splashLast);
    SplashScreenManager& splash = SplashScreenManager::Instance();
    EXPECT_FALSE(splash.IsFinished) << "the game manager's kill-all left the splash running";
    Engine::GameObject* canvas = splash.m_SplashCanvas->gameObject();
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(splash.m_SplashBackground->gameObject()->activeSelf());
    const Timeline t = Watch();
    ASSERT_TRUE(t.started && t.finishedFlag && t.finishedEvent);
    EXPECT_NEAR(*t.started, 0.025, 0.011);
    EXPECT_NEAR(*t.finishedFlag, 3.375, 0.011);
    EXPECT_NEAR(*t.finishedEvent, 4.0, 0.011);
    EXPECT_EQ(t.finishedEvents, 1) << "the end step runs once, though the library completes and then kills";
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(splash.m_SplashLogo->color().a, 0.0f);
  }
}

TEST_F(SplashScreensTest, AGameResetDuringTheSplashDoesNotCutItShort) {
  BuildGameScene(false);
  bool reset = false;
  const Timeline t = Watch([&](double now) {
    if (reset || now < 2.0) return;
    reset = true;
    BrevikSDKSlim::GameManager::Instance().ResetGame();
    // The canvas alone would not reveal a splash that began again. The finish time does: a
    // timeline restarted at 2 s would end near 6 s, outside the 5 s window, and finishedEvent
    // would stay empty.
    EXPECT_TRUE(SplashScreenManager::Instance().m_SplashCanvas->gameObject()->activeSelf());
  });
  ASSERT_TRUE(t.finishedEvent);
  EXPECT_NEAR(*t.finishedEvent, 4.0, 0.011);
  EXPECT_EQ(t.finishedEvents, 1);
}

TEST_F(SplashScreensTest, WithTheSwitchOffNoSplashRuns) {
  std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
  Engine::Json scene = Engine::Json::parse(in);
  // Reached by position, so it depends on the hub being the first object and the splash manager
  // its first child. The switch is changed in the parsed copy before the scene is instantiated.
  scene["objects"][0]["children"][0]["components"][0]["ShowSplash"] = false;
  runtime().InstantiateSceneData(runtime().CreateScene("Game"), scene, "game scene without splash");
  const Timeline t = Watch();
  EXPECT_FALSE(t.started);
  EXPECT_FALSE(t.finishedEvent);
  // With the splash off the flag is already true although the finish event never comes, so code
  // that waits for the splash has to look at the flag too.
  EXPECT_TRUE(SplashScreenManager::Instance().IsFinished);
  EXPECT_TRUE(SplashScreenManager::Instance().m_SplashCanvas->gameObject()->activeSelf()) << "left as the scene had it";
}

TEST_F(SplashScreensTest, TheStartSceneLoadsTheGameSceneAfterTwoSecondsOfGameTime) {
  runtime().LoadScene(0);
  StepFor(1.95);
  EXPECT_EQ(runtime().activeScene().name(), "Splash");
  StepFor(0.1);
  EXPECT_EQ(runtime().activeScene().name(), "Game");
}

TEST_F(SplashScreensTest, WithTheTimeScaleAtZeroTheStartSceneStays) {
  runtime().LoadScene(0);
  Step();
  // The scene gets one normal step first. The 5 s that follow are well past the 2 s wait, so a
  // wait on unscaled time would have changed the scene.
  Engine::Time::setTimeScale(0);
  StepFor(5);
  EXPECT_EQ(runtime().activeScene().name(), "Splash");
}

}  // namespace
