// The order of one frame, as the runtime's Step gives it: starts, physics
// steps, early frame systems, Update, due routines, due invocations,
// LateUpdate, late frame systems, end-of-frame routines, actions posted from other threads, destruction, a
// requested scene load and a requested quit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestKit.h"

namespace {

using namespace CoreTest;
using Strings = std::vector<std::string>;

class FrameOrderTest : public CoreFixture {};

TEST_F(FrameOrderTest, OneFrameRunsEveryStepInOrder) {
  WriteBuildList(R"(["Start", "Next"])");
  WriteScene("Start", R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]},
                                      {"name": "K", "components": [{"type": "Test.Probe"}]}]})");
  WriteScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Test.Probe"}]}]})");
  runtime().LoadScene(0);
  Engine::DontDestroyOnLoad(Find("K"));
  Probe& a = *ProbeAt("A");
  Step(0.05);  // 2 physics steps of 0.02 s; 0.01 s carried over
  EXPECT_EQ(CountOf("A.FixedUpdate"), 2);
  TakeCalls();

  // Set up between frames: a behaviour that has not started, a routine and an
  // invocation due next frame, a frame system and an action from a worker.
  Engine::GameObject::Create("Late")->AddComponent<Probe>();
  a.StartCoroutine([]() -> Engine::Routine {
    co_await Engine::WaitForSeconds(0.0f);
    Record("A.routine");
    co_await Engine::WaitForEndOfFrame();
    Record("A.end-of-frame routine");
  }());
  a.Invoke("Ping", 0.0f);
  runtime().AddFrameSystem([](const Engine::TimeState&) { Record("frame system"); });
  runtime().AddFrameSystem([](const Engine::TimeState&) { Record("early frame system"); },
                           Engine::Runtime::FramePhase::BeforeUpdate);
  std::thread worker([this] { runtime().PostToMainThread([] { Record("posted"); }); });
  worker.join();
  When("A", "LateUpdate", [this](Probe& self) {
    Engine::Destroy(self.gameObject());
    runtime().LoadScene(1);
    Engine::Application::Quit();
    Record("A.requested");
  });
  EXPECT_EQ(TakeCalls(), (Strings{"Late.Awake", "Late.OnEnable"}));

  Step(0.05);  // 0.01 + 0.05: 3 physics steps
  EXPECT_EQ(TakeCalls(), (Strings{
                             "Late.Start",
                             "A.FixedUpdate", "K.FixedUpdate", "Late.FixedUpdate",
                             "A.FixedUpdate", "K.FixedUpdate", "Late.FixedUpdate",
                             "A.FixedUpdate", "K.FixedUpdate", "Late.FixedUpdate",
                             "early frame system",
                             "A.Update", "K.Update", "Late.Update",
                             "A.routine",
                             "A.Ping",
                             "A.LateUpdate", "A.requested", "K.LateUpdate", "Late.LateUpdate",
                             "frame system",
                             "A.end-of-frame routine",
                             "posted",
                             "A.OnDisable", "A.OnDestroy",
                             // the scene load: what is left of the old scene goes, the new one wakes
                             "Late.OnDisable", "Late.OnDestroy", "N.Awake", "N.OnEnable",
                             // the quit, to everything still running
                             "K.OnApplicationQuit", "N.OnApplicationQuit",
                         }));
  EXPECT_FALSE(runtime().insideFrame());
  EXPECT_EQ(runtime().activeScene().name(), "Next");
}

TEST_F(FrameOrderTest, WorkDoneInAStepIsSeenByTheLaterStepsOfTheSameFrame) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]}]})");
  runtime().time().fixedDeltaTime = 1000.0f;
  Step();
  TakeCalls();
  // Update starts an end-of-frame routine and posts an action; the posted
  // action destroys, which the same frame's flush carries out.
  When("A", "Update", [this](Probe& self) {
    self.StartCoroutine([]() -> Engine::Routine {
      co_await Engine::WaitForEndOfFrame();
      Record("end-of-frame routine");
    }());
    runtime().PostToMainThread([&self] {
      Record("posted");
      Engine::Destroy(self.gameObject());
    });
  });
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "A.LateUpdate", "end-of-frame routine", "posted", "A.OnDisable",
                                  "A.OnDestroy"}));
  EXPECT_EQ(Find("A"), nullptr);
}

TEST_F(FrameOrderTest, AThrowingStepIsReportedAndTheFrameGoesOn) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]},
                       {"name": "B", "components": [{"type": "Test.Probe"}]}]})");
  runtime().time().fixedDeltaTime = 1000.0f;
  TakeCalls();
  for (const char* step : {"Start", "Update", "LateUpdate"})
    When("A", step, [](Probe&) { throw std::runtime_error("step broke"); });
  runtime().PostToMainThread([] { throw std::runtime_error("posted broke"); });
  runtime().PostToMainThread([] { Record("second posted"); });
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                                  "second posted"}));
  EXPECT_EQ(log().errors().size(), 4u);
}

}  // namespace
