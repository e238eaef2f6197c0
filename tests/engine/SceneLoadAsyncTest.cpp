// Loading scenes without blocking: progress while activation is held back, the
// replacement once it is allowed, failures, several loads in a row, and routines
// waiting for a load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/SceneLoadOperation.h"

namespace {

using namespace CoreTest;
using Engine::GameObject;
using Engine::Ref;
using Engine::Routine;
using Engine::SceneLoadOperation;
using Strings = std::vector<std::string>;

std::string At(const std::string& tag) { return tag + "@" + std::to_string(Engine::Time::frameCount()); }

Routine AwaitLoad(SceneLoadOperation operation, std::string tag) {
  co_await operation;
  Record(At(tag) + (operation.isDone() ? " done" : " not done"));
}

// Menu is loaded and past its first frame; Level and Shop wait in the build list.
class SceneLoadAsyncTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    runtime().time().fixedDeltaTime = 1000.0f;  // no physics steps in the records
    WriteBuildList(R"(["Menu", "Level", "Shop", "Missing", "Garbled", "NotAnObject"])");
    WriteScene("Menu", R"({"objects": [{"name": "Title", "components": [{"type": "Test.Probe"}]}]})");
    WriteScene("Level",
               R"({"name": "Level One", "objects": [{"name": "Board", "components": [{"type": "Test.Probe"}]}]})");
    WriteScene("Shop", R"({"objects": [{"name": "Counter", "components": [{"type": "Test.Probe"}]}]})");
    WriteScene("Garbled", R"({"objects": [ )");
    WriteScene("NotAnObject", R"([{"name": "Stray"}])");
    runtime().LoadScene(0);
    Step();
    TakeCalls();
  }
  std::string active() { return runtime().activeScene().name(); }
};

TEST_F(SceneLoadAsyncTest, HeldBackActivationWaitsAtNinetyPercentThenReplacesTheScene) {
  // Requested from Update, as a loading screen does; the handle is copied out.
  SceneLoadOperation operation;
  When("Title", "Update", [&](Probe&) {
    if (operation.valid()) return;
    operation = runtime().LoadSceneAsync("Level");
    operation.setAllowSceneActivation(false);
    Record("requested at " + std::to_string(operation.progress()) + (operation.isDone() ? " done" : ""));
  });
  Ref<GameObject> title = Find("Title");
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Title.Update", "requested at 0.000000", "Title.LateUpdate"}))
      << "the file is read later in the frame, and nothing else changes";
  EXPECT_FLOAT_EQ(operation.progress(), 0.9f);

  for (int frame = 0; frame < 4; ++frame) {
    Step();
    EXPECT_FLOAT_EQ(operation.progress(), 0.9f);
    EXPECT_FALSE(operation.isDone());
    EXPECT_EQ(TakeCalls(), (Strings{"Title.Update", "Title.LateUpdate"}));
  }
  EXPECT_EQ(active(), "Menu");
  EXPECT_EQ(Find("Board"), nullptr);

  operation.setAllowSceneActivation(true);
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Title.Update", "Title.LateUpdate", "Title.OnDisable", "Title.OnDestroy",
                                  "Board.Awake", "Board.OnEnable"}));
  EXPECT_TRUE(operation.isDone());
  EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
  EXPECT_EQ(operation.error(), "");
  EXPECT_FALSE(title);
  EXPECT_EQ(active(), "Level One");
  EXPECT_EQ(runtime().activeScene().buildIndex(), 1);
  ASSERT_EQ(runtime().scenes().size(), 1u);

  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Board.Start", "Board.Update", "Board.LateUpdate"}));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SceneLoadAsyncTest, AllowedFromTheStartTheSceneIsReplacedInTheNextLoadStep) {
  struct Case {
    const char* name;
    std::function<SceneLoadOperation()> request;
  };
  const std::vector<Case> cases{
      {"by name", [this] { return runtime().LoadSceneAsync("Level"); }},
      {"by build index", [this] { return runtime().LoadSceneAsync(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime().LoadScene(0);
    TakeCalls();
    const SceneLoadOperation operation = c.request();
    EXPECT_TRUE(operation.valid());
    EXPECT_TRUE(operation.allowSceneActivation());
    EXPECT_FLOAT_EQ(operation.progress(), 0.0f);
    EXPECT_FALSE(operation.isDone());
    EXPECT_EQ(active(), "Menu") << "nothing happens inside the call";
    EXPECT_TRUE(TakeCalls().empty());

    Step();
    EXPECT_TRUE(operation.isDone());
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
    EXPECT_EQ(active(), "Level One");
    EXPECT_EQ(CountOf("Title.OnDestroy"), 1);
    EXPECT_EQ(CountOf("Board.Awake"), 1);
  }
}

TEST_F(SceneLoadAsyncTest, AFailedLoadEndsWithItsErrorAndKeepsTheScene) {
  struct Case {
    const char* name;
    std::function<SceneLoadOperation()> request;
    std::string mention;
  };
  const std::vector<Case> cases{
      {"unknown name", [this] { return runtime().LoadSceneAsync("Nowhere"); }, "Nowhere"},
      {"index past the list", [this] { return runtime().LoadSceneAsync(9); }, "index 9"},
      {"negative index", [this] { return runtime().LoadSceneAsync(-1); }, "index -1"},
      {"listed but no file", [this] { return runtime().LoadSceneAsync("Missing"); }, "Missing.json"},
      {"not valid JSON", [this] { return runtime().LoadSceneAsync("Garbled"); }, "Garbled.json"},
      {"not a JSON object", [this] { return runtime().LoadSceneAsync(5); }, "NotAnObject.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    const SceneLoadOperation operation = c.request();
    EXPECT_FALSE(operation.isDone()) << "nothing is looked up inside the call";
    EXPECT_NO_THROW(Step());
    EXPECT_TRUE(operation.isDone());
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
    EXPECT_NE(operation.error().find(c.mention), std::string::npos) << operation.error();
    const Strings errors = log().errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.mention), std::string::npos) << errors[0];
    EXPECT_EQ(active(), "Menu");
    EXPECT_NE(Find("Title"), nullptr);
    EXPECT_EQ(CountOf("Title.OnDestroy"), 0);
  }
}

TEST_F(SceneLoadAsyncTest, LoadsAreServedOneAtATimeInRequestOrder) {
  SceneLoadOperation level = runtime().LoadSceneAsync("Level");
  const SceneLoadOperation failing = runtime().LoadSceneAsync("Nowhere");
  const SceneLoadOperation shop = runtime().LoadSceneAsync("Shop");
  level.setAllowSceneActivation(false);

  // The held-back load holds back the ones behind it, the failing one included.
  Steps(3);
  EXPECT_FLOAT_EQ(level.progress(), 0.9f);
  EXPECT_FLOAT_EQ(failing.progress(), 0.0f);
  EXPECT_FALSE(failing.isDone());
  EXPECT_FLOAT_EQ(shop.progress(), 0.0f);
  EXPECT_EQ(active(), "Menu");

  // One replacement per frame: Level now, Shop in the next frame.
  level.setAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(level.isDone());
  EXPECT_EQ(active(), "Level One");
  EXPECT_FALSE(failing.isDone());
  EXPECT_FLOAT_EQ(shop.progress(), 0.0f);

  Step();
  EXPECT_TRUE(failing.isDone());
  EXPECT_FALSE(failing.error().empty());
  EXPECT_TRUE(shop.isDone());
  EXPECT_EQ(shop.error(), "");
  EXPECT_EQ(active(), "Shop");
  EXPECT_EQ(TakeCalls(), (Strings{"Title.Update", "Title.LateUpdate", "Title.Update", "Title.LateUpdate",
                                  "Title.Update", "Title.LateUpdate", "Title.Update", "Title.LateUpdate",
                                  "Title.OnDisable", "Title.OnDestroy", "Board.Awake", "Board.OnEnable",
                                  "Board.Start", "Board.Update", "Board.LateUpdate", "Board.OnDisable",
                                  "Board.OnDestroy", "Counter.Awake", "Counter.OnEnable"}));
}

TEST_F(SceneLoadAsyncTest, ARoutineThatSurvivesTheLoadResumesOnceItIsDone) {
  GameObject* keeper = GameObject::Create("Keeper");
  Probe* probe = keeper->AddComponent<Probe>();
  runtime().DontDestroyOnLoad(keeper);
  Probe* title = ProbeAt("Title");

  SceneLoadOperation operation = runtime().LoadSceneAsync("Level");
  operation.setAllowSceneActivation(false);
  probe->StartCoroutine(AwaitLoad(operation, "keeper"));
  // A routine of the replaced scene stops with it and never resumes.
  title->StartCoroutine(AwaitLoad(operation, "title"));
  // An empty handle, or one already done, does not suspend.
  probe->StartCoroutine(AwaitLoad(SceneLoadOperation(), "empty"));
  EXPECT_EQ(CallsWith("@"), (Strings{At("empty") + " not done"}));

  Steps(3);
  EXPECT_EQ(CallsWith("keeper@").size(), 0u);
  operation.setAllowSceneActivation(true);
  const auto doneFrame = Engine::Time::frameCount() + 1;
  Steps(2);
  EXPECT_EQ(CallsWith("keeper@"), (Strings{"keeper@" + std::to_string(doneFrame + 1) + " done"}))
      << "resumed in the routine step of the frame after the load";
  EXPECT_TRUE(CallsWith("title@").empty());

  probe->StartCoroutine(AwaitLoad(operation, "again"));
  EXPECT_EQ(CallsWith("again@"), (Strings{At("again") + " done"}));
}

}  // namespace
