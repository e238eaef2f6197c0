// Frame timing: scaled and unscaled deltas and totals, the frame counter, the
// time scale, physics steps and the virtual clock's frame length.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace {

using namespace CoreTest;
using Engine::Time;

// Each test starts with one object, P, whose probe component lets When hook a test's lambda into
// P's Update or FixedUpdate.
class TimeTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe"}]}]})");
  }
};

// One frame and what must be read in it. deltaTime is frame times scale; time and unscaledTime are
// running totals, so the rows depend on their order. Second row: 0.5 * 2 = 1.0, time 0.25 + 1.0 =
// 1.25, unscaledTime 0.25 + 0.5 = 0.75.
struct TimeRow {
  double frame;  // unscaled length
  float scale;   // set before the frame
  float deltaTime;
  double time;
  double unscaledTime;
};

TEST_F(TimeTest, FrameValuesFollowTheTimeScale) {
  // Far longer than the 1.3125 s of scaled time the rows add up to, so no physics step comes due.
  runtime().time().fixedDeltaTime = 1000.0f;
  struct Seen {
    float deltaTime, unscaledDeltaTime;
    double time, unscaledTime, realtime;
    float scale;
    std::int64_t frame;
  } seen{};
  // Copies the values during the frame; the checks after Step compare this copy, then read some of
  // them again from outside the frame.
  When("P", "Update", [&](Probe&) {
    seen = {Time::deltaTime(), Time::unscaledDeltaTime(), Time::time(), Time::unscaledTime(),
            Time::realtimeSinceStartup(), Time::timeScale(), Time::frameCount()};
  });
  // Lengths and scales exact in binary, so the sums are exact.
  const std::vector<TimeRow> rows{
      {0.25, 1.0f, 0.25f, 0.25, 0.25},
      {0.5, 2.0f, 1.0f, 1.25, 0.75},
      {0.25, 0.0f, 0.0f, 1.25, 1.0},
      {0.125, 0.5f, 0.0625f, 1.3125, 1.125},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    const TimeRow& r = rows[i];
    // A new scale counts from the very next frame. At scale 0 in the third row, time stays at 1.25
    // while unscaledTime goes on to 1.0.
    Time::setTimeScale(r.scale);
    Step(r.frame);
    EXPECT_EQ(seen.frame, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(seen.deltaTime, r.deltaTime);
    EXPECT_EQ(seen.unscaledDeltaTime, static_cast<float>(r.frame));
    EXPECT_EQ(seen.time, r.time);
    EXPECT_EQ(seen.unscaledTime, r.unscaledTime);
    EXPECT_EQ(seen.realtime, r.unscaledTime);
    EXPECT_EQ(seen.scale, r.scale);
    // The same values are read between frames.
    EXPECT_EQ(Time::deltaTime(), r.deltaTime);
    EXPECT_EQ(Time::frameCount(), static_cast<std::int64_t>(i + 1));
  }
}

// The length of stepsPerFrame also sets how many frames the test runs.
struct FixedCase {
  const char* name;
  double frame;
  float scale;
  std::vector<int> stepsPerFrame;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public TimeTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, PhysicsStepsFollowTheScaledTimeInFixedSteps) {
  int steps = 0;
  bool deltaWasFixed = true;
  float deltaInUpdate = -1;
  When("P", "FixedUpdate", [&](Probe&) {
    ++steps;
    // Latches: one FixedUpdate with another delta leaves it false for good. When paused no
    // FixedUpdate runs, so it stays true.
    deltaWasFixed = deltaWasFixed && Time::deltaTime() == Time::fixedDeltaTime();
  });
  When("P", "Update", [&](Probe&) { deltaInUpdate = Time::deltaTime(); });
  Time::setTimeScale(GetParam().scale);
  std::vector<int> perFrame;
  for (std::size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
    steps = 0;
    Step(GetParam().frame);
    perFrame.push_back(steps);
    // Update must see the whole scaled frame length even when physics steps ran in the same frame.
    EXPECT_EQ(deltaInUpdate, static_cast<float>(GetParam().frame) * GetParam().scale);
  }
  EXPECT_EQ(perFrame, GetParam().stepsPerFrame);
  EXPECT_TRUE(deltaWasFixed);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// Time left over is carried to the next frame. With 0.02 s steps, 50 ms frames reach 0.05, 0.10,
// 0.15 and 0.20 s, which makes 2, 5, 7 and 10 steps in total, so 2, 3, 2 and 3 per frame. A step
// that falls due exactly at the end of a frame belongs to that frame.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{"FrameOf50ms", 0.05, 1.0f, {2, 3, 2, 3}},
                                           FixedCase{"FrameOf10ms", 0.01, 1.0f, {0, 1, 0, 1}},
                                           FixedCase{"FrameOf50msAtHalfSpeed", 0.05, 0.5f, {1, 1, 1, 2}},
                                           FixedCase{"Paused", 0.05, 0.0f, {0, 0, 0}},
                                           FixedCase{"FrameOf100ms", 0.1, 1.0f, {5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, TheVirtualClockFollowsTheTargetFrameRate) {
  struct Case {
    int target;
    float frame;
  };
  // Targets of -1 and 0 both fall back to 60 frames per second; the 0 comes last, so it must
  // replace the 120 before it.
  const std::vector<Case> cases{{-1, 1.0f / 60}, {30, 1.0f / 30}, {60, 1.0f / 60}, {120, 1.0f / 120}, {0, 1.0f / 60}};
  double total = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Engine::Application::setTargetFrameRate(c.target);
    EXPECT_EQ(Engine::Application::targetFrameRate(), c.target);
    // Step without an argument takes the frame's length from the clock, which is what the target
    // rate acts on.
    runtime().Step();
    total += 1.0 / (c.target > 0 ? c.target : 60);
    EXPECT_EQ(Time::unscaledDeltaTime(), c.frame);
    EXPECT_NEAR(runtime().time().unscaledTime, total, 1e-12);
  }
}

TEST_F(TimeTest, AFixedLengthVirtualClockIgnoresTheTargetFrameRate) {
  // Replaces the fixture's runtime with one whose clock has a set frame length.
  StartRuntime(std::make_unique<Engine::VirtualClock>(0.1));
  Engine::Application::setTargetFrameRate(30);
  runtime().Run(3);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 3);
  // Near, not equal: adding 0.1 three times in doubles does not give exactly 0.3.
  EXPECT_NEAR(runtime().time().unscaledTime, 0.3, 1e-12);
}

}  // namespace
