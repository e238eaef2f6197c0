// Calling a component's registered methods by name after a delay, once or
// repeatedly, and cancelling those calls.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"

namespace {

using namespace CoreTest;
using Strings = std::vector<std::string>;

// Frames last 0.25 s (exact in binary); physics steps are kept out of the way.
class InvokeTest : public CoreFixture {
 protected:
  // With a fixed step of 1000 s, physics steps stay out of these short runs. The record is emptied
  // last, so that the tests start from nothing. No frame has run yet, so the first one a test
  // steps is frame 1.
  void SetUp() override {
    CoreFixture::SetUp();
    runtime().time().fixedDeltaTime = 1000.0f;
    Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe"}]},
                         {"name": "Q", "components": [{"type": "Test.Probe"}]}]})");
    // Plain pointers to components of the loaded scene. A test that destroys one must not use its
    // pointer afterwards.
    p = ProbeAt("P");
    q = ProbeAt("Q");
    // Each call of Ping or Pong records the frame it ran in.
    for (const char* method : {"Ping", "Pong"})
      When("", method, [method](Probe& self) {
        // Gives entries such as "P.Ping@4".
        Record(self.label() + "." + method + "@" + std::to_string(Engine::Time::frameCount()));
      });
    TakeCalls();
  }
  void Frames(int n) { Steps(n, 0.25); }
  // The '@' tells these entries from the other recorded calls, such as Update. The record is not
  // emptied here, so a test that checks in stages calls TakeCalls in between.
  static Strings Invoked() {
    Strings out;
    for (const auto& c : g_Calls)
      if (c.find('@') != std::string::npos) out.push_back(c);
    return out;
  }
  static Strings PingsAt(std::vector<int> frames, const std::string& label = "P") {
    Strings out;
    for (int f : frames) out.push_back(label + ".Ping@" + std::to_string(f));
    return out;
  }

  Probe* p = nullptr;
  Probe* q = nullptr;
};

// The frames in which the call is expected; an empty list means that it is still waiting when the
// test ends.
struct DelayCase {
  const char* name;
  float timeScale;
  std::vector<int> frames;
};
// GoogleTest finds this overload through the type's namespace and shows the case by name.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class InvokeDelayTest : public InvokeTest, public ::testing::WithParamInterface<DelayCase> {};

// A delay of 1 s needs four frames of 0.25 s at normal speed, two at double speed and eight at
// half speed. At time scale 0 the delay never runs out.
TEST_P(InvokeDelayTest, RunsOnceAfterTheDelayInScaledTime) {
  Engine::Time::setTimeScale(GetParam().timeScale);
  p->Invoke("Ping", 1.0f);
  Frames(12);
  EXPECT_EQ(Invoked(), PingsAt(GetParam().frames));
  // After 12 frames the call has either been made and forgotten, or, when paused, is still
  // pending.
  EXPECT_EQ(p->IsInvoking("Ping"), GetParam().frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Delays, InvokeDelayTest,
                         ::testing::Values(DelayCase{"NormalSpeed", 1.0f, {4}}, DelayCase{"DoubleSpeed", 2.0f, {2}},
                                           DelayCase{"HalfSpeed", 0.5f, {8}}, DelayCase{"Paused", 0.0f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RepeatCase {
  const char* name;
  float delay;
  float period;
  std::vector<int> frames;  // within 10 frames of 0.25 s
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class InvokeRepeatTest : public InvokeTest, public ::testing::WithParamInterface<RepeatCase> {};

// With a period of 0.1 s several due times fall within one frame of 0.25 s, yet that frame makes
// one call.
TEST_P(InvokeRepeatTest, RepeatsEveryPeriodAndAtMostOncePerFrame) {
  p->InvokeRepeating("Ping", GetParam().delay, GetParam().period);
  Frames(10);
  EXPECT_EQ(Invoked(), PingsAt(GetParam().frames));
  EXPECT_TRUE(p->IsInvoking("Ping"));
}

// The last case shows that the period counts from the due time, not from the frame that made the
// call. The first call is due at 0 and runs in frame 1, at 0.25 s; the next is due at 1 s, which
// is frame 4. Counting from 0.25 s would give frame 5.
INSTANTIATE_TEST_SUITE_P(
    Periods, InvokeRepeatTest,
    ::testing::Values(RepeatCase{"ShorterThanAFrame", 0.5f, 0.1f, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      RepeatCase{"OneFrame", 0.5f, 0.25f, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      RepeatCase{"TwoFrames", 0.5f, 0.5f, {2, 4, 6, 8, 10}},
                      RepeatCase{"NoDelayOneSecond", 0.0f, 1.0f, {1, 4, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, ALongFrameDoesNotMakeUpMissedRepeats) {
  p->InvokeRepeating("Ping", 0.0f, 0.1f);
  // This one frame passes about twenty due times of the 0.1 s period and still makes a single
  // call.
  Steps(1, 2.0);
  Steps(1, 0.25);
  EXPECT_EQ(Invoked(), PingsAt({1, 2}));
}

TEST_F(InvokeTest, CancelInvokeByNameOrAllAndIsInvoking) {
  p->InvokeRepeating("Ping", 0.25f, 0.25f);
  p->Invoke("Pong", 0.5f);
  q->InvokeRepeating("Ping", 0.25f, 0.25f);
  EXPECT_TRUE(p->IsInvoking());
  EXPECT_TRUE(p->IsInvoking("Ping"));
  EXPECT_TRUE(p->IsInvoking("Pong"));
  EXPECT_FALSE(p->IsInvoking("Nothing"));
  Frames(1);
  EXPECT_EQ(Invoked(), (Strings{"P.Ping@1", "Q.Ping@1"}));
  TakeCalls();

  p->CancelInvoke("Ping");
  EXPECT_FALSE(p->IsInvoking("Ping"));
  EXPECT_TRUE(p->IsInvoking("Pong"));
  EXPECT_TRUE(q->IsInvoking("Ping"));  // another owner's calls of the same name go on
  Frames(1);
  EXPECT_EQ(Invoked(), (Strings{"P.Pong@2", "Q.Ping@2"}));
  EXPECT_FALSE(p->IsInvoking("Pong"));  // a single call is over once made
  EXPECT_FALSE(p->IsInvoking());
  TakeCalls();

  // Scheduled and cancelled with no frame in between, so not even the calls without delay are
  // made.
  p->InvokeRepeating("Ping", 0.0f, 0.25f);
  p->InvokeRepeating("Pong", 0.0f, 0.25f);
  p->CancelInvoke();
  EXPECT_FALSE(p->IsInvoking());
  Frames(2);
  EXPECT_EQ(Invoked(), (Strings{"Q.Ping@3", "Q.Ping@4"}));
}

// A behaviour type that was never registered: it has no methods to call by name.
class Unlisted : public Engine::MonoBehaviour {};

TEST_F(InvokeTest, AnUnknownMethodLogsAnErrorAndDoesNothing) {
  p->Invoke("Missing", 0.25f);
  Unlisted* unlisted = Find("Q")->AddComponent<Unlisted>();
  unlisted->Invoke("Ping", 0.25f);
  // Cleared after both Invoke calls, so the two errors counted below come from the frames, when
  // the calls fall due.
  log().Clear();
  Frames(3);
  EXPECT_EQ(Invoked(), Strings{});
  const auto errors = log().errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Test.Probe.Missing"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Unlisted.Ping"), std::string::npos) << errors[1];
  // A call that could not be made is dropped, not tried again.
  EXPECT_FALSE(p->IsInvoking());
  EXPECT_EQ(CountOf("P.Update"), 3);
}

// A way for the owner of pending calls to go away.
struct GoneCase {
  const char* name;
  std::function<void(Probe& owner)> remove;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class InvokeOwnerGoneTest : public InvokeTest, public ::testing::WithParamInterface<GoneCase> {};

// P's repeating Ping would be due in frame 2 and its Pong in frame 3, and neither may happen. Q
// has a Ping on the same schedule and must carry on undisturbed.
TEST_P(InvokeOwnerGoneTest, StopsTheOwnersCalls) {
  p->InvokeRepeating("Ping", 0.0f, 0.25f);
  p->Invoke("Pong", 0.75f);
  q->InvokeRepeating("Ping", 0.0f, 0.25f);
  Frames(1);
  // Removed during the Update of frame 2, before that frame's due calls.
  When("Q", "Update", [this](Probe&) {
    // The hook sits on Q because P is the one that goes. The frame check makes it act once, as p
    // must not be used after its removal.
    if (Engine::Time::frameCount() == 2) GetParam().remove(*p);
  });
  Frames(3);
  EXPECT_EQ(Invoked(), (Strings{"P.Ping@1", "Q.Ping@1", "Q.Ping@2", "Q.Ping@3", "Q.Ping@4"}));
  EXPECT_TRUE(q->IsInvoking("Ping"));
  EXPECT_TRUE(log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Removals, InvokeOwnerGoneTest,
                         ::testing::Values(GoneCase{"ObjectDestroyed", [](Probe& o) { Engine::Destroy(o.gameObject()); }},
                                           GoneCase{"ComponentDestroyed", [](Probe& o) { Engine::Destroy(&o); }},
                                           GoneCase{"DestroyedImmediately", [](Probe& o) { Engine::DestroyImmediate(o.gameObject()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes the list of pending calls from inside a call. P cancels the very call that is running
// and adds 64 more, enough to make a growing list move in memory, and Q destroys its own object.
TEST_F(InvokeTest, AnInvokedMethodMayScheduleCancelOrDestroy) {
  int pongs = 0;
  When("P", "Ping", [&](Probe& self) {
    self.CancelInvoke("Ping");  // a repeating call that stops itself
    for (int i = 0; i < 64; ++i) self.Invoke("Pong", 0.0f);  // the list grows while it is walked
  });
  When("P", "Pong", [&](Probe&) { ++pongs; });
  When("Q", "Ping", [](Probe& self) { Engine::Destroy(self.gameObject()); });
  p->InvokeRepeating("Ping", 0.25f, 0.25f);
  q->InvokeRepeating("Ping", 0.25f, 0.25f);
  Frames(4);
  EXPECT_EQ(CountOf("P.Ping"), 1);
  EXPECT_EQ(CountOf("Q.Ping"), 1);
  // None of the added calls is lost or made twice.
  EXPECT_EQ(pongs, 64);
  EXPECT_EQ(Find("Q"), nullptr);
  EXPECT_FALSE(p->IsInvoking());
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace
