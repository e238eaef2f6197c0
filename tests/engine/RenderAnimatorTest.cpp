// Animators as data: playing states by name, time that follows scaled game time
// while enabled, Rebind, recorded parameters, and animation events that call the
// object's registered methods once per pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/Statics.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace {

using namespace CoreTest;
using Engine::Animator;
using Engine::LogType;
using Strings = std::vector<std::string>;

constexpr double k_Frame = 0.05;

// "Box" plays the box's states; Ping and Pong are Probe methods registered by name.
constexpr const char* k_BoxScene = R"({"objects": [
  {"name": "Box", "components": [
    {"type": "Test.Probe"},
    {"type": "Animator", "defaultState": "Idle", "states": [
      {"name": "Open", "length": 1, "events": [{"time": 0.52, "function": "Ping"}]},
      {"name": "Idle", "length": 2, "loop": true},
      {"name": "Spin", "length": 0.4, "loop": true, "events": [{"time": 0.1, "function": "Ping"}]},
      {"name": "Box_Hide", "length": 0.5, "events": [{"time": 0, "function": "Pong"}]},
      {"name": "Pair", "length": 1, "events": [{"time": 0.22, "function": "Ping"}, {"time": 0.22, "function": "Pong"}]},
      {"name": "Lost", "length": 1, "events": [{"time": 0.12, "function": "NoSuchMethod"}]}]}]},
  {"name": "Other", "components": [
    {"type": "Test.Probe"},
    {"type": "Animator", "states": [{"name": "Wave", "length": 1, "events": [{"time": 0.22, "function": "Ping"}]}]}]}
]})";

class AnimatorTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterRenderTypes();
    Load(k_BoxScene);
    TakeCalls();
  }
  Animator& box() { return *Find("Box")->GetComponent<Animator>(); }
  Animator& other() { return *Find("Other")->GetComponent<Animator>(); }
  int Pings(const std::string& label) { return CountOf(label + ".Ping"); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysStatesByName) {
  EXPECT_EQ(box().currentStateName(), "Idle");
  EXPECT_EQ(other().currentStateName(), "Wave");  // no default named: the first state
  box().Play("Open");
  EXPECT_EQ(box().currentStateName(), "Open");
  EXPECT_TRUE(box().IsInState("Open"));
  EXPECT_FLOAT_EQ(box().normalizedTime(), 0);
  box().Play("Box_Hide");
  EXPECT_EQ(box().playHistory(), (Strings{"Open", "Box_Hide"}));
}

TEST_F(AnimatorTest, AnUnknownStateWarnsAndChangesNothing) {
  box().Play("Spin");
  Step(k_Frame);
  const double before = box().stateTime();
  log().Clear();
  box().Play("Box_Open_Knife");
  EXPECT_EQ(box().currentStateName(), "Spin");
  EXPECT_DOUBLE_EQ(box().stateTime(), before);
  EXPECT_EQ(box().playHistory(), Strings{"Spin"});
  ASSERT_EQ(log().entries().size(), 1u);
  EXPECT_EQ(log().entries()[0].type, LogType::Warning);
  EXPECT_NE(log().entries()[0].text.find("Box_Open_Knife"), std::string::npos);
  EXPECT_NE(log().entries()[0].text.find("Box"), std::string::npos);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsScaledTimeWhileEnabledAndActive) {
  box().Play("Open");  // 1 s long
  Steps(4, k_Frame);
  EXPECT_NEAR(box().normalizedTime(), 0.2, 1e-4);

  Engine::Time::setTimeScale(0.5f);
  Steps(4, k_Frame);
  EXPECT_NEAR(box().normalizedTime(), 0.3, 1e-4);
  Engine::Time::setTimeScale(1);

  box().setEnabled(false);
  Steps(4, k_Frame);
  EXPECT_NEAR(box().normalizedTime(), 0.3, 1e-4);
  box().setEnabled(true);
  Find("Box")->SetActive(false);
  Steps(4, k_Frame);
  EXPECT_NEAR(box().normalizedTime(), 0.3, 1e-4);
  Find("Box")->SetActive(true);

  Steps(20, k_Frame);  // past the end: it keeps counting
  EXPECT_NEAR(box().normalizedTime(), 1.3, 1e-4);
}

TEST_F(AnimatorTest, PlayingThePlayingStateGoesOnUnlessATimeIsGiven) {
  box().Play("Open");
  Steps(4, k_Frame);
  box().Play("Open");
  EXPECT_NEAR(box().normalizedTime(), 0.2, 1e-4);
  box().Play("Open", 0.5f);
  EXPECT_NEAR(box().normalizedTime(), 0.5, 1e-6);
  box().Play("Open", 0);
  EXPECT_FLOAT_EQ(box().normalizedTime(), 0);
}

TEST_F(AnimatorTest, RebindGoesBackToTheDefaultStateAtTimeZeroAndKeepsParameters) {
  box().SetBool("Open", true);
  box().SetTrigger("Tap");
  box().Play("Spin");
  Steps(3, k_Frame);
  box().Rebind();
  EXPECT_EQ(box().currentStateName(), "Idle");
  EXPECT_DOUBLE_EQ(box().stateTime(), 0);
  EXPECT_TRUE(box().GetBool("Open"));
  EXPECT_FALSE(box().GetBool("Closed"));
  EXPECT_TRUE(box().IsTriggerSet("Tap"));
  box().ResetTrigger("Tap");
  EXPECT_FALSE(box().IsTriggerSet("Tap"));
}

TEST_F(AnimatorTest, AnEventFiresOnceWhenTheStatePassesItsTime) {
  box().Play("Open");  // event at 0.52 s
  Steps(10, k_Frame);
  EXPECT_EQ(Pings("Box"), 0);
  Step(k_Frame);
  EXPECT_EQ(Pings("Box"), 1);
  Steps(30, k_Frame);  // the state ends and holds: nothing more
  EXPECT_EQ(Pings("Box"), 1);
  EXPECT_EQ(Find("Box")->GetComponent<Probe>()->Pings, 1);  // the registered method itself ran
}

TEST_F(AnimatorTest, ALoopingStateFiresOncePerPassAndOnceForAFrameLongerThanAPass) {
  box().Play("Spin");  // 0.4 s passes, event 0.1 s into each
  Steps(20, k_Frame);  // 1 s: events at 0.1, 0.5 and 0.9
  EXPECT_EQ(Pings("Box"), 3);

  TakeCalls();
  box().Play("Spin", 0);
  Step(1.0);  // crosses three occurrences in one frame
  EXPECT_EQ(Pings("Box"), 1);
}

TEST_F(AnimatorTest, AnEventAtTheStartFiresInTheFirstAdvanceOnly) {
  box().Play("Box_Hide");
  EXPECT_EQ(CountOf("Box.Pong"), 0);  // not inside Play
  Step(k_Frame);
  EXPECT_EQ(CountOf("Box.Pong"), 1);
  Steps(20, k_Frame);
  EXPECT_EQ(CountOf("Box.Pong"), 1);
}

TEST_F(AnimatorTest, AReceiverThatPlaysAnotherStateEndsTheOldStatesEvents) {
  When("Box", "Ping", [this](Probe&) { box().Play("Idle"); });
  box().Play("Pair");  // Ping and Pong both at 0.22 s
  Steps(10, k_Frame);
  EXPECT_EQ(Pings("Box"), 1);
  EXPECT_EQ(CountOf("Box.Pong"), 0);
  EXPECT_EQ(box().currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AReceiverThatDestroysItsObjectAtOnceLeavesTheOtherAnimatorsRunning) {
  When("Box", "Ping", [](Probe& p) { Engine::DestroyImmediate(p.gameObject()); });
  box().Play("Pair");       // Ping at 0.22 s
  other().Play("Wave", 0);  // Ping at 0.22 s too: the same frame, after the box's animator
  Steps(4, k_Frame);
  EXPECT_EQ(Pings("Other"), 0);
  Step(k_Frame);
  EXPECT_EQ(Find("Box"), nullptr);
  EXPECT_EQ(Pings("Box"), 1);
  EXPECT_EQ(Pings("Other"), 1);
  other().Play("Wave", 0);
  Steps(5, k_Frame);
  EXPECT_EQ(Pings("Other"), 2);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLoggedAsAnError) {
  box().Play("Lost");
  Steps(3, k_Frame);
  const Strings errors = log().errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos);
  EXPECT_NE(errors[0].find("Box"), std::string::npos);
}

TEST_F(AnimatorTest, StatesComeFromTheData) {
  const auto& states = box().states();
  ASSERT_EQ(states.size(), 6u);
  EXPECT_EQ(states[2].name, "Spin");
  EXPECT_FLOAT_EQ(states[2].length, 0.4f);
  EXPECT_TRUE(states[2].loop);
  ASSERT_EQ(states[2].events.size(), 1u);
  EXPECT_FLOAT_EQ(states[2].events[0].time, 0.1f);
  EXPECT_EQ(states[2].events[0].function, "Ping");
  EXPECT_FALSE(states[0].loop);
}

// A runtime that has made no render component yet.
class FirstAnimatorTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterRenderTypes();
  }
};

TEST_F(FirstAnimatorTest, OneMadeWhileTheFrameSystemsRunStartsAdvancingInTheNextFrame) {
  Engine::GameObject* go = Engine::GameObject::Create("Late");
  Animator* made = nullptr;
  // The first animator brings the system that advances animators; made here, in
  // the middle of the runtime's walk over its frame systems.
  runtime().AddFrameSystem([&](const Engine::TimeState&) {
    if (made != nullptr) return;
    made = go->AddComponent<Animator>();
    made->setStates({Engine::AnimatorStateData{"Spin", 1.0f, true, {}}});
  });
  Step(k_Frame);
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(made->stateTime(), 0);
  Step(k_Frame);
  EXPECT_NEAR(made->stateTime(), k_Frame, 1e-6);
}

}  // namespace
