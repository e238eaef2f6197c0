// Which per-frame steps the frame visits a behaviour for: those its type defines,
// itself or through a base, never one left to the empty default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"

namespace {

using namespace Engine;

int g_Fixed = 0, g_Frame = 0, g_Late = 0;

class NoSteps : public MonoBehaviour {};
class FrameOnly : public MonoBehaviour {
 public:
  void Update() override { ++g_Frame; }
};
class LateBase : public MonoBehaviour {
 public:
  void LateUpdate() override { ++g_Late; }
};
class InheritsLate : public LateBase {};
class PrivateFixed : public MonoBehaviour {
 private:
  void FixedUpdate() override { ++g_Fixed; }
};

TEST(BehaviourStepsTest, ATypeCountsTheStepsItOrABaseDefines) {
  EXPECT_EQ(MonoBehaviour::StepsOf<NoSteps>(), 0);
  EXPECT_EQ(MonoBehaviour::StepsOf<FrameOnly>(), BehaviourStep::Frame);
  EXPECT_EQ(MonoBehaviour::StepsOf<InheritsLate>(), BehaviourStep::Late);
  // Out of reach from outside the class: counted as defined, so it still runs.
  EXPECT_EQ(MonoBehaviour::StepsOf<PrivateFixed>(), BehaviourStep::Fixed);
}

TEST(BehaviourStepsTest, EachBehaviourRunsTheStepsItDefinesEveryFrame) {
  g_Fixed = g_Frame = g_Late = 0;
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("steps");
  GameObject* object = GameObject::Create("probe");
  object->AddComponent<NoSteps>();
  object->AddComponent<FrameOnly>();
  object->AddComponent<InheritsLate>();
  object->AddComponent<PrivateFixed>();
  runtime.Step(0.02);  // starts
  g_Fixed = g_Frame = g_Late = 0;
  runtime.Step(0.02);  // one fixed step at the default 0.02 s
  runtime.Step(0.02);
  EXPECT_EQ(g_Fixed, 2);
  EXPECT_EQ(g_Frame, 2);
  EXPECT_EQ(g_Late, 2);
}

// Records "<name>.Update" and "<name>.Late", and runs what the test gave it in Update.
std::vector<std::string> g_Steps;
class Recorder : public MonoBehaviour {
 public:
  std::string tag;
  std::function<void()> inUpdate;
  void Update() override {
    g_Steps.push_back(tag + ".Update");
    if (inUpdate) inUpdate();
  }
  void LateUpdate() override { g_Steps.push_back(tag + ".Late"); }
};

// A step walks only the behaviours that define it, so switching behaviours on
// and off inside a pass must keep the rules of the whole list: one switched off
// ahead of the walk is skipped at once, one switched on waits for the next
// pass (after its start), and the order holds once the gaps are closed.
TEST(BehaviourStepsTest, SwitchingBehavioursInsideAStepKeepsThePassesRules) {
  g_Steps.clear();
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("steps");
  GameObject* object = GameObject::Create("probe");
  object->AddComponent<NoSteps>();
  auto* a = object->AddComponent<Recorder>();
  object->AddComponent<LateBase>();
  auto* b = object->AddComponent<Recorder>();
  auto* c = object->AddComponent<Recorder>();
  a->tag = "A";
  b->tag = "B";
  c->tag = "C";
  runtime.Step(0.01);  // starts
  c->setEnabled(false);
  g_Steps.clear();
  a->inUpdate = [&] {
    b->setEnabled(false);
    c->setEnabled(true);
  };
  runtime.Step(0.01);
  EXPECT_EQ(g_Steps, (std::vector<std::string>{"A.Update", "A.Late", "C.Late"}));
  a->inUpdate = nullptr;
  b->setEnabled(true);  // behind C now
  g_Steps.clear();
  runtime.Step(0.01);
  EXPECT_EQ(g_Steps, (std::vector<std::string>{"A.Update", "C.Update", "B.Update", "A.Late", "C.Late", "B.Late"}));
}

}  // namespace
