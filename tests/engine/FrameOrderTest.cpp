// The order of one frame, as the runtime's Step gives it: starts, physics
// steps, early frame systems, Update, due routines, due invocations,
// LateUpdate, late frame systems, end-of-frame routines, actions posted from other threads, destruction, a
// requested scene load and a requested quit. The frame systems run phase by
// phase (input sampling, UI events, callers' early systems; then the tween
// store, animators and particles, audio, the asset loader, the ads service and
// callers' late systems), whichever service was made first.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CoreTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/http/HttpClient.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Attribution.h"
#include "engine/services/InAppReview.h"
#include "engine/services/MobileAds.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::FramePhase;
using Strings = std::vector<std::string>;

class FrameOrderTest : public CoreFixture {};

// Every phase, in the order they run.
constexpr FramePhase k_Phases[] = {
    FramePhase::Input,     FramePhase::UiEvents,     FramePhase::BeforeUpdate,
    FramePhase::Tweens,    FramePhase::Animation,    FramePhase::Audio,
    FramePhase::AssetLoading, FramePhase::AdsDelivery, FramePhase::AttributionDelivery,
    FramePhase::ReviewDelivery, FramePhase::Http, FramePhase::AfterLateUpdate,
};

// Every built-in frame system, in the order they run.
const Strings k_BuiltInSystems = {
    "Input: input sampling",
    "UiEvents: UI event dispatch",
    "Tweens: tween store",
    "Animation: animators and particles",
    "Audio: audio advance",
    "AssetLoading: asset loader read budget",
    "AssetLoading: asset loader worker wait",
    "AdsDelivery: ads service delivery",
    "AdsDelivery: ads service worker wait",
    "AttributionDelivery: attribution service delivery",
    "AttributionDelivery: attribution service worker wait",
    "ReviewDelivery: review service delivery",
    "ReviewDelivery: review service worker wait",
    "Http: HTTP client worker wait",
};

// Makes every service that brings a frame system, in the given order.
void MakeServices(Engine::Runtime& runtime, bool reversed) {
  const std::vector<std::function<void()>> makers = {
      [&] { runtime.Service<Engine::InputSystem>(); },
      [&] { runtime.Service<Engine::EventSystem>(); },
      [&] { runtime.Service<Engine::RenderTicker>(); },
      [&] { runtime.Service<Engine::AudioDevice>(); },
      [&] { runtime.Service<Engine::AssetLoader>(); },
      [&] { runtime.Service<Engine::HttpClient>(); },
      [&] { runtime.Service<Engine::Services::MobileAds>(); },
      [&] { runtime.Service<Engine::Services::Attribution>(); },
      [&] { runtime.Service<Engine::Services::InAppReview>(); },
  };
  if (reversed)
    for (auto it = makers.rbegin(); it != makers.rend(); ++it) (*it)();
  else
    for (const auto& make : makers) make();
}

// A scripted finger that also records each time the input system samples it.
class RecordingSource : public Engine::ScriptedInputSource {
 public:
  void Sample(const Engine::TimeState& time, Engine::InputFrame& frame) override {
    Record("input sampled");
    ScriptedInputSource::Sample(time, frame);
  }
};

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

TEST_F(FrameOrderTest, EveryBuiltInStepHasItsOwnPhaseWhicheverServiceIsMadeFirst) {
  EXPECT_EQ(runtime().frameSystemNames(), Strings{"Tweens: tween store"});  // the runtime's own, from the start
  // Callers' systems added before any service still run around the built-in ones.
  runtime().AddFrameSystem([](const Engine::TimeState&) {}, FramePhase::AfterLateUpdate, "caller's late");
  runtime().AddFrameSystem([](const Engine::TimeState&) {}, FramePhase::BeforeUpdate, "caller's early");
  MakeServices(runtime(), false);
  Strings expected = k_BuiltInSystems;
  expected.insert(expected.begin() + 2, "BeforeUpdate: caller's early");
  expected.push_back("AfterLateUpdate: caller's late");
  EXPECT_EQ(runtime().frameSystemNames(), expected);

  // The services made the other way round (the ads service first, the input
  // system last but for the UI's) give the same frame.
  StartRuntime();
  MakeServices(runtime(), true);
  EXPECT_EQ(runtime().frameSystemNames(), k_BuiltInSystems);
}

TEST_F(FrameOrderTest, InsideAPhaseSystemsRunByOrderThenByRegistration) {
  Load(R"({"objects": []})");
  const std::vector<std::pair<std::string, int>> systems = {{"b", 1}, {"c", 1}, {"a", -1}, {"d", 2}};
  for (const auto& system : systems) {
    const std::string name = system.first;
    runtime().AddFrameSystem([name](const Engine::TimeState&) { Record(name); }, FramePhase::Audio, name, system.second);
  }
  runtime().Service<Engine::AudioDevice>();  // order 0, made last
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(runtime().frameSystemNames(), (Strings{"Tweens: tween store", "Audio: a", "Audio: audio advance", "Audio: b",
                                               "Audio: c", "Audio: d"}));
}

TEST_F(FrameOrderTest, EveryPhaseRunsInItsPlaceAroundTheBehaviourSteps) {
  Engine::RegisterUiTypes();
  Engine::RegisterRenderTypes();
  Engine::RegisterAudioTypes();
  // A button over the middle of the screen (pixel 540, 960), an animator and a
  // sound that plays.
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Test.Probe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                                        {"type": "Button"}]}]}]})");
  runtime().time().fixedDeltaTime = 1000.0f;
  auto* finger = &Engine::Input::UseSource<RecordingSource>();
  Find("Canvas/Button")->GetComponent<Engine::Button>()->onPointerDown +=
      [](const Engine::PointerEventData&) { Record("UI pointer down"); };
  auto* animator = Engine::GameObject::Create("Spinner")->AddComponent<Engine::Animator>();
  animator->setStates({Engine::AnimatorStateData{"Spin", 1.0f, true, {}}});
  auto* sound = Engine::GameObject::Create("Sound")->AddComponent<Engine::AudioSource>();
  sound->setClip(Engine::AudioClip::Create("hum", 10.0f));
  sound->Play();
  runtime().Service<Engine::AssetLoader>();
  runtime().Service<Engine::Services::MobileAds>();
  runtime().setWaitForWorkers(true);
  Step();
  TakeCalls();

  // Each phase opens and closes with a system of the test's, around its own step;
  // the animator and the sound are seen to advance inside their phases.
  double animatorAt = 0;
  float soundAt = 0;
  for (FramePhase phase : k_Phases) {
    const std::string name(Engine::FramePhaseName(phase));
    runtime().AddFrameSystem(
        [=, &animatorAt, &soundAt](const Engine::TimeState&) {
          animatorAt = animator->stateTime();
          soundAt = sound->time();
          Record(name + " begins");
        },
        phase, "opens", -1);
    runtime().AddFrameSystem(
        [=, &animatorAt, &soundAt](const Engine::TimeState&) {
          if (animator->stateTime() != animatorAt) Record("animator advanced");
          if (sound->time() != soundAt) Record("sound advanced");
          Record(name + " ends");
        },
        phase, "closes", 1);
  }
  float tweened = 0;
  Engine::Tweens::To([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 1.0f)
      .OnUpdate([] { Record("tween step"); });
  finger->Down(0, {540, 960});
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{
                             "Input begins", "input sampled", "Input ends",
                             "UiEvents begins", "UI pointer down", "UiEvents ends",
                             "BeforeUpdate begins", "BeforeUpdate ends",
                             "A.Update",
                             "A.LateUpdate",
                             "Tweens begins", "tween step", "Tweens ends",
                             "Animation begins", "animator advanced", "Animation ends",
                             "Audio begins", "sound advanced", "Audio ends",
                             "AssetLoading begins", "AssetLoading ends",
                             "AdsDelivery begins", "AdsDelivery ends",
                             "AttributionDelivery begins", "AttributionDelivery ends",
                             "ReviewDelivery begins", "ReviewDelivery ends",
                             "Http begins", "Http ends",
                             "AfterLateUpdate begins", "AfterLateUpdate ends",
                         }));
}

TEST_F(FrameOrderTest, ASystemAddedDuringAFrameRunsFromItsPlaceOn) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]}]})");
  runtime().time().fixedDeltaTime = 1000.0f;
  Step();
  TakeCalls();
  // Added in Update: its late place is still ahead, its early one is past.
  bool addedInUpdate = false;
  When("A", "Update", [&](Probe&) {
    if (std::exchange(addedInUpdate, true)) return;
    runtime().AddFrameSystem([](const Engine::TimeState&) { Record("late, added in Update"); });
    runtime().AddFrameSystem([](const Engine::TimeState&) { Record("early, added in Update"); },
                             FramePhase::BeforeUpdate);
  });
  // Added by a late system: a later phase's runs at once, an earlier one's next frame.
  bool addedBySystem = false;
  runtime().AddFrameSystem(
      [&](const Engine::TimeState&) {
        if (std::exchange(addedBySystem, true)) return;
        runtime().AddFrameSystem([](const Engine::TimeState&) { Record("after, added by a system"); });
        runtime().AddFrameSystem([](const Engine::TimeState&) { Record("before, added by a system"); },
                                 FramePhase::Tweens);
      },
      FramePhase::Audio);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "A.LateUpdate", "late, added in Update", "after, added by a system"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"early, added in Update", "A.Update", "A.LateUpdate", "before, added by a system",
                                  "late, added in Update", "after, added by a system"}));
}

TEST_F(FrameOrderTest, WithTheWorkerWaitsOnALoadAskedForInUpdateLandsInThatFramesPostedStep) {
  WriteText(contentDir() / "assets" / "keys.json", R"({"Room": "rooms/Room.json"})");
  WriteText(contentDir() / "rooms" / "Room.json", R"({"name": "Room"})");
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]}]})");
  runtime().time().fixedDeltaTime = 1000.0f;
  EXPECT_FALSE(runtime().waitForWorkers());
  runtime().setWaitForWorkers(true);
  Step();
  // The loader is made by the request, inside the frame: its steps join their
  // phase at once, so this very frame gives the budget and waits for the worker.
  Engine::AssetHandle handle;
  When("A", "Update", [&](Probe&) {
    if (!handle.isValid()) handle = Engine::Assets::LoadAssetAsync("Room");
  });
  When("A", "LateUpdate", [&](Probe&) { EXPECT_FALSE(handle.isDone()); });
  Step();
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(handle.status(), Engine::AsyncOperationStatus::Succeeded);
}

}  // namespace
