// Which per-frame steps the frame visits a behaviour for: those its type defines,
// itself or through a base, never one left to the empty default.
#include <gtest/gtest.h>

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

}  // namespace
