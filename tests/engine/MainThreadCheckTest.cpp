// The main-thread rule is checked by the calls it protects: in debug and
// sanitizer builds a scene or tween call from another thread is reported with an
// error naming the call, before it touches anything. Release builds compile the
// checks out, and these tests skip themselves there.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OtherThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

class Marker : public Component {};
class Switch : public Behaviour {};

class MainThreadCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!k_MainThreadChecks) GTEST_SKIP() << "the thread checks are compiled out of this build";
    runtime.CreateScene("Threads");
  }

  Runtime runtime{RuntimeSettings{}};
};

TEST_F(MainThreadCheckTest, SceneAndTweenCallsFromAnotherThreadAreReportedByNameAndChangeNothing) {
  GameObject* object = GameObject::Create("Object");
  GameObject* other = GameObject::Create("Other");
  Switch* toggle = object->AddComponent<Switch>();
  float value = 0;
  Tween tween = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 1);

  struct Row {
    const char* call;  // what the report names
    std::function<void()> run;
  };
  const std::vector<Row> rows = {
      {"GameObject::Create", [] { GameObject::Create("Made elsewhere"); }},
      {"GameObject::AddComponent", [&] { object->AddComponent<Marker>(); }},
      {"GameObject::SetActive", [&] { object->SetActive(false); }},
      {"Behaviour::setEnabled", [&] { toggle->setEnabled(false); }},
      {"Transform::SetParent", [&] { object->transform()->SetParent(other->transform()); }},
      {"Destroy", [&] { runtime.Destroy(other); }},
      {"DestroyImmediate", [&] { runtime.DestroyImmediate(other); }},
      {"DontDestroyOnLoad", [&] { runtime.DontDestroyOnLoad(other); }},
      {"creating an engine object", [] { Object loose("loose"); }},
      {"a tween factory", [] { Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1); }},
      {"TweenStore::Update", [&] { runtime.tweens().Update(0.5f, 0.5f); }},
      {"TweenStore::KillAll", [&] { runtime.tweens().KillAll(); }},
      {"a tween handle", [&] { tween.Kill(); }},
  };
  for (const Row& row : rows) {
    const std::string report = FromAnotherThread(row.run);
    EXPECT_NE(report.find(row.call), std::string::npos) << row.call << " was not reported: \"" << report << "\"";
    EXPECT_NE(report.find("main thread"), std::string::npos) << report;
  }

  EXPECT_EQ(runtime.activeScene().roots().size(), 2u);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(toggle->enabled());
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(object->parent(), nullptr);
  EXPECT_FALSE(other->IsDestroyPending());
  EXPECT_FALSE(runtime.IsMarkedDontDestroyOnLoad(other));
  EXPECT_EQ(runtime.tweens().ActiveCount(), 1);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(value, 0);
}

TEST_F(MainThreadCheckTest, TheThreadSafeHandOffIsNotReportedAndRunsOnTheMainThread) {
  std::thread::id ranOn;
  EXPECT_EQ(FromAnotherThread([&] { runtime.PostToMainThread([&] { ranOn = std::this_thread::get_id(); }); }), "");
  runtime.Step();
  EXPECT_EQ(ranOn, runtime.mainThread());
}

TEST_F(MainThreadCheckTest, AStoreOutsideAnyRuntimeBelongsToTheThreadThatMadeIt) {
  TweenStore store;
  EXPECT_NE(FromAnotherThread([&] { store.Update(0.1f, 0.1f); }).find("TweenStore::Update"), std::string::npos);
  EXPECT_EQ(FromAnotherThread([] {
              TweenStore own;  // made on that thread, so used there
              own.Update(0.1f, 0.1f);
            }),
            "");
}

}  // namespace
