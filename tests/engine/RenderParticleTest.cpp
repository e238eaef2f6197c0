// Particle systems as data: emission that ends after its duration or at Stop,
// the stopped notification to the object's behaviours, stop actions, playOnAwake
// with activation, and children.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CoreTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

using namespace CoreTest;
using Engine::ParticleSystem;
using Engine::ParticleSystemStopAction;

// Durations in these tests, such as 0.32, 0.22 and 0.12, fall between multiples of this step, so
// rounding in the summed time cannot move an ending to a neighbouring frame: 0.32 s is passed in
// the seventh frame, at 0.35 s.
constexpr double k_Frame = 0.05;

// Receives the stopped notification by name, as game components do.
class StopListener : public Engine::MonoBehaviour {
 public:
  // Static because the listener is created from scene data, so a test has no instance to give a
  // callback to beforehand. It is shared by all listeners and must be reset between tests.
  static inline std::function<void(StopListener&)> s_OnStopped;
  int stops = 0;
  // Counts and records before running the hook, so a hook that replays or throws cannot hide that
  // the call arrived.
  void OnParticleSystemStopped() {
    ++stops;
    Record(gameObject()->name() + ".Stopped");
    if (s_OnStopped) s_OnStopped(*this);
  }
  template <class S>
  static void Describe(S& s) {
    // Notification is by name, so this string, not the C++ method, is what ties the listener to
    // the particle system.
    s.Method("OnParticleSystemStopped", &StopListener::OnParticleSystemStopped);
  }
};

class ParticleTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterRenderTypes();
    Engine::Registry::Get().Component<StopListener>("Test.StopListener");
    StopListener::s_OnStopped = nullptr;
  }
  void TearDown() override {
    // Hooks may capture a test's locals by reference, and those are gone by now. Clearing the hook
    // before the base teardown keeps a late notification from reaching them.
    StopListener::s_OnStopped = nullptr;
    CoreFixture::TearDown();
  }
  // One object "Fx" with a listener and a system given by its JSON fields.
  ParticleSystem& LoadFx(const std::string& fields) {
    // The fields are pasted in after a comma, so they must be at least one JSON member, without
    // the surrounding braces.
    Load(R"({"objects": [{"name": "Fx", "components": [{"type": "Test.StopListener"},
           {"type": "ParticleSystem", )" + fields + "}]}]}");
    TakeCalls();
    return *Find("Fx")->GetComponent<ParticleSystem>();
  }
  int stops() { return CountOf("Fx.Stopped"); }
};

// Six frames reach 0.30 s and the seventh reaches 0.35 s, past the 0.32 s duration. No
// startLifetime is given, and the expected stop in that same frame shows that the default adds no
// winding down.
TEST_F(ParticleTest, ANonLoopingSystemStopsAfterItsDurationAndNotifiesOnce) {
  ParticleSystem& fx = LoadFx(R"("duration": 0.32, "loop": false, "playOnAwake": false)");
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  Steps(6, k_Frame);  // 0.30 s
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(stops(), 0);
  Step(k_Frame);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.isStopped());
  EXPECT_EQ(stops(), 1);
  // A second of further frames shows that the notification belongs to the change to stopped, not
  // to each frame spent stopped.
  Steps(20, k_Frame);
  EXPECT_EQ(stops(), 1);
  EXPECT_TRUE(Find("Fx")->activeSelf());  // stop action None
}

TEST_F(ParticleTest, ParticlesLiveOutTheirLifetimeBeforeTheSystemStops) {
  // The system ends at 0.22 + 0.2 = 0.42 s, between the eighth frame (0.40 s) and the ninth (0.45
  // s). Until then it counts as playing although it no longer emits.
  ParticleSystem& fx = LoadFx(R"("duration": 0.22, "loop": false, "playOnAwake": false, "startLifetime": 0.2)");
  fx.Play();
  Steps(5, k_Frame);  // emission over at 0.22 s
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_TRUE(fx.IsAlive());
  Steps(3, k_Frame);  // 0.40 s: the last particles have 0.02 s left
  EXPECT_EQ(stops(), 0);
  Step(k_Frame);
  EXPECT_EQ(stops(), 1);
  EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleTest, StopEndsPlayingAtOnceAndNotifiesInTheFramesAdvance) {
  ParticleSystem& fx = LoadFx(R"("duration": 1, "loop": true, "playOnAwake": false)");
  fx.Play();
  Steps(50, k_Frame);  // a looping system never ends by itself
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(stops(), 0);
  // Stop changes the playing state at once but leaves the notification to the next advance, so a
  // caller of Stop never has listeners running inside its own call.
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(stops(), 0);  // not from inside Stop
  Step(k_Frame);
  EXPECT_EQ(stops(), 1);
  fx.Stop();  // already stopped: nothing more
  Step(k_Frame);
  EXPECT_EQ(stops(), 1);
}

TEST_F(ParticleTest, ClearEndsAWindingDownSystemAtItsNextAdvance) {
  // With a lifetime of 5 s the particles would outlast the test by far, so only Clear can explain
  // the end seen one frame later.
  ParticleSystem& fx = LoadFx(R"("duration": 1, "playOnAwake": false, "startLifetime": 5)");
  fx.Play();
  Step(k_Frame);
  fx.Stop();
  Steps(3, k_Frame);
  EXPECT_TRUE(fx.IsAlive());
  fx.Clear();
  Step(k_Frame);
  EXPECT_FALSE(fx.IsAlive());
  EXPECT_EQ(stops(), 1);
}

// The data member is pasted in as a raw JSON value, so names carry their own quotes while a number
// stands bare. The activeAfter member is read only when existsAfter is true.
struct StopActionCase {
  const char* data;
  bool activeAfter;
  bool existsAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the JSON value in place of the
// struct's bytes.
void PrintTo(const StopActionCase& c, std::ostream* os) { *os << c.data; }

class ParticleStopActionTest : public ParticleTest, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, IsAppliedAfterTheNotification) {
  // Starts false, so the later check also fails if the listener is never called.
  bool activeWhenNotified = false;
  StopListener::s_OnStopped = [&](StopListener& l) { activeWhenNotified = l.gameObject()->activeSelf(); };
  ParticleSystem& fx = LoadFx(std::string(R"("duration": 0.12, "loop": false, "stopAction": )") + GetParam().data);
  Steps(4, k_Frame);  // played on awake, stopped in the third frame
  EXPECT_EQ(stops(), 1);
  EXPECT_TRUE(activeWhenNotified);
  ASSERT_EQ(Find("Fx") != nullptr, GetParam().existsAfter);
  // When the action destroyed the object, fx refers to a component that is gone, so it is read
  // only in the cases where the object remains.
  if (GetParam().existsAfter) {
    EXPECT_EQ(Find("Fx")->activeSelf(), GetParam().activeAfter);
    EXPECT_EQ(fx.playCount(), 1);
  }
}

// The bare 1 has the same expected result as "Disable": the field takes a number as well as a
// name.
INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{R"("None")", true, true},
                                           StopActionCase{R"("Disable")", false, true},
                                           StopActionCase{"1", false, true},
                                           StopActionCase{R"("Destroy")", false, false}));

TEST_F(ParticleTest, AReceiverThatPlaysAgainKeepsTheStopActionOff) {
  // Play runs inside the notification, before the stop action is applied. The action must
  // therefore look at the system's state again after the listeners return, or it would switch off
  // an object that has just started over.
  StopListener::s_OnStopped = [](StopListener& l) { l.GetComponent<ParticleSystem>()->Play(); };
  ParticleSystem& fx = LoadFx(R"("duration": 0.12, "loop": false, "stopAction": "Disable")");
  Steps(3, k_Frame);
  EXPECT_EQ(stops(), 1);
  EXPECT_TRUE(Find("Fx")->activeSelf());
  EXPECT_TRUE(fx.isPlaying());
  // One play on awake and one from the receiver.
  EXPECT_EQ(fx.playCount(), 2);
}

TEST_F(ParticleTest, PlayOnAwakeFollowsActivationAndDeactivationStopsQuietly) {
  ParticleSystem& fx = LoadFx(R"("duration": 1, "loop": false)");
  Step(k_Frame);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.playCount(), 1);

  // Deactivation drops the live particles and sends no notification, even in the following frame,
  // unlike Stop.
  Find("Fx")->SetActive(false);
  Step(k_Frame);
  EXPECT_FALSE(fx.IsAlive());
  EXPECT_EQ(stops(), 0);
  fx.Play();  // on an inactive object: nothing
  EXPECT_FALSE(fx.isPlaying());

  Find("Fx")->SetActive(true);
  Step(k_Frame);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.playCount(), 2);
  // One frame's worth of time, not two: activation starts the system from zero instead of going on
  // from the frame played before.
  EXPECT_NEAR(fx.time(), k_Frame, 1e-5);
}

TEST_F(ParticleTest, PlayAndStopReachTheSystemsOfActiveChildren) {
  Load(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem", "playOnAwake": false}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}],
                  "children": [{"name": "Deep", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
                 {"name": "Off", "active": false, "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})");
  auto* fx = Find("Fx")->GetComponent<ParticleSystem>();
  auto* deep = Find("Fx/Sparks/Deep")->GetComponent<ParticleSystem>();
  auto* off = Find("Fx/Off")->GetComponent<ParticleSystem>();
  // False limits the call to this system; the default also goes down the hierarchy. Deep is two
  // levels below, so the walk has to pass through Sparks, and Off is skipped because its object is
  // inactive.
  fx->Play(false);
  EXPECT_FALSE(deep->isPlaying());
  fx->Play();
  EXPECT_TRUE(deep->isPlaying());
  EXPECT_FALSE(off->isPlaying());
  fx->Stop();
  EXPECT_FALSE(deep->isPlaying());
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, AnUnknownStopActionIsADataErrorNamingTheField) {
  // An unknown name, a number without an action and a value of the wrong type must each be
  // refused.
  for (const char* bad : {R"("Explode")", "7", "true"}) {
    try {
      LoadFx(std::string(R"("stopAction": )") + bad);
      // Reached only if loading did not throw. The failure is not fatal, so the remaining values
      // are still tried.
      ADD_FAILURE() << "no error for " << bad;
    } catch (const Engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("ParticleSystem.stopAction"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
