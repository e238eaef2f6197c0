// Touches and mouse buttons from a scripted source, frame by frame: the phases
// each finger goes through, several fingers at once, actions that would skip a
// phase, and the moment in the frame the input is read.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace {

using namespace CoreTest;
using Engine::Input;
using Engine::ScriptedInputSource;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Strings = std::vector<std::string>;

// Plays scripted finger and mouse actions one frame at a time and compares what Input reports with
// expected values. Actions are queued on the scripted source, Step() runs the frame that reads
// them, and the touches are then turned into text lines, so that a mismatch in order, phase,
// position or movement shows up as readable text. Most touch tests are tables handed to Play,
// which carries the state of the fingers from one row to the next; a row therefore makes sense
// only after those above it. The rest look at the input from inside behaviours, without a source,
// or under a cover.
std::string PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// "3 Moved (110,200) +(10,0)": finger, phase, position and change since the last frame.
std::string Describe(const Touch& t) {
  // Whole coordinates print without a decimal point, which is why the tables use whole numbers. A
  // finger going from (100,200) to (110,190) reads "3 Moved (110,190) +(10,-10)".
  std::ostringstream out;
  out << t.fingerId << ' ' << PhaseName(t.phase) << " (" << t.position.x << ',' << t.position.y << ") +("
      << t.deltaPosition.x << ',' << t.deltaPosition.y << ')';
  return out.str();
}

// Goes by index, not by finger id, so the order of the list is compared as well.
Strings CurrentTouches() {
  Strings out;
  for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Describe(Input::GetTouch(i)));
  return out;
}

// The fixture installs a scripted source before each test and keeps a pointer to it, so script()
// is usable only once SetUp has run.
class InputTouchTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_Script = &Input::UseSource<ScriptedInputSource>();
  }

  // One row of a table for Play. A null script queues nothing, and the frame then shows how the
  // state moves on by itself.
  struct Frame {
    std::function<void(ScriptedInputSource&)> script;  // queued before the frame runs
    Strings touches;                                   // what the frame reports
  };
  // Queues, steps and compares, in that order, since a frame sees just what was queued before it.
  // The null check is needed because calling an empty std::function throws. A mismatch does not
  // stop the later rows, and frames are numbered from 1 in the message.
  void Play(const std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (frames[i].script) frames[i].script(*m_Script);
      Step();
      EXPECT_EQ(CurrentTouches(), frames[i].touches) << "frame " << i + 1;
    }
  }

  ScriptedInputSource& script() { return *m_Script; }

 private:
  ScriptedInputSource* m_Script = nullptr;
};

// Several moves in one frame merge into one: from (110,190) by way of (120,190) to (130,195) gives
// a single Moved with +(20,5). An ended finger is listed for one frame with its last position and
// is then gone.
TEST_F(InputTouchTest, OneFingerGoesThroughEveryPhaseAndThenIsGone) {
  Play({
      {[](auto& s) { s.Down(3, {100, 200}); }, {"3 Began (100,200) +(0,0)"}},
      {nullptr, {"3 Stationary (100,200) +(0,0)"}},
      {[](auto& s) { s.MoveTo(3, {110, 190}); }, {"3 Moved (110,190) +(10,-10)"}},
      {nullptr, {"3 Stationary (110,190) +(0,0)"}},
      {[](auto& s) { s.MoveTo(3, {120, 190}).MoveTo(3, {130, 195}); }, {"3 Moved (130,195) +(20,5)"}},
      {[](auto& s) { s.MoveTo(3, {130, 195}); }, {"3 Stationary (130,195) +(0,0)"}},  // moved to where it is
      {[](auto& s) { s.Lift(3); }, {"3 Ended (130,195) +(0,0)"}},
      {nullptr, {}},
      {nullptr, {}},
  });
  EXPECT_TRUE(log().errors().empty());
}

// The list follows the order of going down, not the finger ids, so finger 0 comes last here. A
// finger that ended and returns joins at the back. One that ended or was cancelled keeps its place
// for that frame, and the others close up in the next.
TEST_F(InputTouchTest, FingersKeepTheOrderTheyWentDownInAndEndApart) {
  Play({
      {[](auto& s) { s.Down(1, {10, 10}); }, {"1 Began (10,10) +(0,0)"}},
      {[](auto& s) { s.Down(2, {50, 50}); }, {"1 Stationary (10,10) +(0,0)", "2 Began (50,50) +(0,0)"}},
      {[](auto& s) { s.MoveTo(1, {15, 10}).Lift(2); }, {"1 Moved (15,10) +(5,0)", "2 Ended (50,50) +(0,0)"}},
      {nullptr, {"1 Stationary (15,10) +(0,0)"}},
      // Finger 2 comes back after finger 1, finger 0 after both.
      {[](auto& s) { s.Down(2, {60, 60}).Down(0, {5, 5}); },
       {"1 Stationary (15,10) +(0,0)", "2 Began (60,60) +(0,0)", "0 Began (5,5) +(0,0)"}},
      {[](auto& s) { s.Cancel(1).MoveTo(0, {6, 5}); },
       {"1 Canceled (15,10) +(0,0)", "2 Stationary (60,60) +(0,0)", "0 Moved (6,5) +(1,0)"}},
      {[](auto& s) { s.Lift(2).Lift(0); }, {"2 Ended (60,60) +(0,0)", "0 Ended (6,5) +(0,0)"}},
      {nullptr, {}},
  });
  EXPECT_TRUE(log().errors().empty());
}

// A frame can show one phase per finger, so an action that would need a second phase is held over.
// A move can be merged, though: finger 6 goes down at (20,20) and moves to (21,20) while both
// wait, and Began then reports (21,20) with no change.
TEST_F(InputTouchTest, ActionsThatWouldSkipAPhaseWaitForTheNextFrame) {
  Play({
      // Down and up before a frame could show it: Began, then Ended.
      {[](auto& s) { s.Tap(4, {1, 2}); }, {"4 Began (1,2) +(0,0)"}},
      {nullptr, {"4 Ended (1,2) +(0,0)"}},
      {nullptr, {}},
      // The waiting lift holds back only its own finger.
      {[](auto& s) { s.Down(5, {0, 0}).Lift(5).Down(6, {9, 9}); },
       {"5 Began (0,0) +(0,0)", "6 Began (9,9) +(0,0)"}},
      {nullptr, {"5 Ended (0,0) +(0,0)", "6 Stationary (9,9) +(0,0)"}},
      // Lifted and put down again in one frame: Ended now, Began next frame.
      {[](auto& s) { s.Lift(6).Down(6, {20, 20}).MoveTo(6, {21, 20}); }, {"6 Ended (9,9) +(0,0)"}},
      {nullptr, {"6 Began (21,20) +(0,0)"}},
      {nullptr, {"6 Stationary (21,20) +(0,0)"}},
  });
  // The held-over actions have all been played by now.
  EXPECT_EQ(script().pendingCount(), 0u);
  EXPECT_TRUE(log().errors().empty());
}

// Fingers 7 and 8 are not down, so they can be neither lifted nor moved, and finger 9 is already
// down when it is put down again. The bad actions leave the valid ones in the same frame alone,
// and finger 9 stays at (0,0).
TEST_F(InputTouchTest, NonsensicalActionsAreReportedAndDropped) {
  Play({
      {[](auto& s) { s.Lift(7).MoveTo(8, {1, 1}).Down(9, {0, 0}); }, {"9 Began (0,0) +(0,0)"}},
      {[](auto& s) { s.Down(9, {5, 5}); }, {"9 Stationary (0,0) +(0,0)"}},
  });
  // Two errors from the first frame and one from the second.
  EXPECT_EQ(log().errors().size(), 3u);
  // Nonsense is dropped at once, unlike an action that merely waits for its phase.
  EXPECT_EQ(script().pendingCount(), 0u);
}

TEST_F(InputTouchTest, ActionsCanBeQueuedForALaterFrame) {
  // The first row of the table runs as frame now + 1, so now + 3 is the third row and now + 5 the
  // fifth.
  const std::int64_t now = runtime().time().frameCount;
  // At() sets the frame for the actions chained after it, until the next At(). Finger 2 is queued
  // last but goes down first: actions meant for later frames do not hold up those due now.
  script().At(now + 3).Down(1, {5, 5}).At(now + 5).Lift(1).At(ScriptedInputSource::k_NextFrame).Down(2, {7, 7});
  Play({
      {nullptr, {"2 Began (7,7) +(0,0)"}},
      {nullptr, {"2 Stationary (7,7) +(0,0)"}},
      {nullptr, {"2 Stationary (7,7) +(0,0)", "1 Began (5,5) +(0,0)"}},
      {nullptr, {"2 Stationary (7,7) +(0,0)", "1 Stationary (5,5) +(0,0)"}},
      {nullptr, {"2 Stationary (7,7) +(0,0)", "1 Ended (5,5) +(0,0)"}},
  });
}

// GetTouch takes a position in the list, not a finger id. Finger 1 is down, yet index 1 throws,
// because a single touch has index 0 only.
TEST_F(InputTouchTest, TouchesOutsideTheListAreRefused) {
  script().Down(1, {0, 0});
  Step();
  EXPECT_EQ(Input::touches().size(), 1u);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTouchTest, MouseButtonsReportPressesAndReleasesForOneFrame) {
  // Hides the fixture's Frame inside this test. The flags are what the three queries for button 0
  // return after the frame.
  struct Frame {
    std::function<void(ScriptedInputSource&)> script;
    bool down, held, up;
    Vector2 position;
  };
  // A press sets down and held together, and a release sets up alone, each for one frame. The
  // position stays where it was last set, also after the button is released.
  const std::vector<Frame> frames = {
      {[](auto& s) { s.MouseMoveTo({30, 40}); }, false, false, false, {30, 40}},
      {[](auto& s) { s.MouseDown(0); }, true, true, false, {30, 40}},
      {[](auto& s) { s.MouseMoveTo({35, 45}); }, false, true, false, {35, 45}},
      {[](auto& s) { s.MouseUp(0); }, false, false, true, {35, 45}},
      {nullptr, false, false, false, {35, 45}},
      // A click inside one frame: pressed now, released next frame.
      {[](auto& s) { s.Click({1, 2}); }, true, true, false, {1, 2}},
      {nullptr, false, false, true, {1, 2}},
      {nullptr, false, false, false, {1, 2}},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].script) frames[i].script(script());
    Step();
    EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down) << "frame " << i + 1;
    EXPECT_EQ(Input::GetMouseButton(0), frames[i].held) << "frame " << i + 1;
    EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up) << "frame " << i + 1;
    // The mouse position is a Vector3 whose z is 0.
    EXPECT_EQ(Input::mousePosition(), Engine::Vector3(frames[i].position, 0)) << "frame " << i + 1;
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
  }
  // Other buttons are their own, and buttons outside 0..2 are never down.
  script().MouseDown(1);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Unlike GetTouch, which throws, a button query outside the range just answers false, and no
  // error is logged.
  EXPECT_FALSE(Input::GetMouseButton(3));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(InputTouchTest, EveryStepOfAFrameSeesTheInputReadAtTheFrameStart) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]},
                       {"name": "B", "components": [{"type": "Test.Probe"}]}]})");
  // Writes one line per call, such as "A.Update: 1 Began (8,9) +(0,0)". The colon is what
  // CallsWith(":") picks these lines out by.
  auto seen = [](Probe& p, const char* step) {
    std::string line = p.label() + "." + step + ":";
    for (const std::string& t : CurrentTouches()) line += " " + t;
    Record(line);
  };
  When("", "Update", [&](Probe& p) { seen(p, "Update"); });
  When("", "LateUpdate", [&](Probe& p) { seen(p, "LateUpdate"); });
  // What A queues during the frame is for the next frame: B and the late step
  // of this frame still see the touch as it was read.
  bool lifted = false;
  // A second hook on A's Update, next to the one that records. It waits for the frame in which the
  // touch is Stationary and lifts the finger there; the flag keeps it from queuing a second lift.
  When("A", "Update", [&](Probe&) {
    if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Stationary && !lifted) {
      lifted = true;
      script().Lift(1);
    }
  });
  // This frame has no touches but still records its lines, so they are thrown away before the
  // first comparison.
  Step();
  TakeCalls();

  script().Down(1, {8, 9});
  Step();
  EXPECT_EQ(CallsWith(":"), (Strings{"A.Update: 1 Began (8,9) +(0,0)", "B.Update: 1 Began (8,9) +(0,0)",
                                     "A.LateUpdate: 1 Began (8,9) +(0,0)", "B.LateUpdate: 1 Began (8,9) +(0,0)"}));
  // CallsWith leaves the record as it is, so it has to be emptied between frames.
  TakeCalls();
  Step();
  EXPECT_EQ(CallsWith(":"),
            (Strings{"A.Update: 1 Stationary (8,9) +(0,0)", "B.Update: 1 Stationary (8,9) +(0,0)",
                     "A.LateUpdate: 1 Stationary (8,9) +(0,0)", "B.LateUpdate: 1 Stationary (8,9) +(0,0)"}));
  TakeCalls();
  Step();
  // The lift queued in A's Update of the frame before shows up here, for both objects and both
  // steps.
  EXPECT_EQ(CallsWith(":"), (Strings{"A.Update: 1 Ended (8,9) +(0,0)", "B.Update: 1 Ended (8,9) +(0,0)",
                                     "A.LateUpdate: 1 Ended (8,9) +(0,0)", "B.LateUpdate: 1 Ended (8,9) +(0,0)"}));
}

TEST_F(InputTouchTest, WithoutASourceThereIsNoInput) {
  script().Down(1, {0, 0});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Removing the source changes nothing until the next frame reads the input, and the finger then
  // disappears from the list.
  Input::system().SetSource(nullptr);
  EXPECT_EQ(Input::touchCount(), 1);  // this frame's input stays as read
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// A full-screen window covers the game: a finger it was following ends with
// Canceled, fingers put down under the cover stay hidden until they lift (also
// after the cover is gone), and covers nest.
TEST_F(InputTouchTest, ACoverCancelsFollowedFingersAndHidesThoseThatGoDownUnderIt) {
  Engine::InputSystem& input = Input::system();
  // In frame 2 finger 1 is cancelled with that frame's move included, and finger 2 goes down
  // unseen. Frame 4 raises the cover count to two and back to one, so the game is still covered.
  // After frame 5 no cover is left, but fingers 1 and 2 are still down and stay hidden, and their
  // lifts in frames 7 and 8 are not reported either. Finger 2 counts as new when it goes down
  // again in frame 9.
  Play({
      {[](auto& s) { s.Down(1, {10, 10}); }, {"1 Began (10,10) +(0,0)"}},
      {[&](auto& s) {
         input.Cover();
         s.MoveTo(1, {20, 10}).Down(2, {50, 50});
       },
       {"1 Canceled (20,10) +(10,0)"}},
      {[](auto& s) { s.MoveTo(1, {30, 10}); }, {}},
      {[&](auto&) {
         input.Cover();  // a second cover over the first
         input.Uncover();
       },
       {}},
      {[&](auto&) { input.Uncover(); }, {}},
      {[](auto& s) { s.MoveTo(2, {60, 50}); }, {}},
      {[](auto& s) { s.Lift(1).Down(3, {70, 70}); }, {"3 Began (70,70) +(0,0)"}},
      {[](auto& s) { s.Lift(2); }, {"3 Stationary (70,70) +(0,0)"}},
      {[](auto& s) { s.Down(2, {80, 80}); }, {"3 Stationary (70,70) +(0,0)", "2 Began (80,80) +(0,0)"}},
  });
  EXPECT_FALSE(input.covered());
  input.Uncover();  // one too many is ignored
  EXPECT_FALSE(input.covered());
}

// The scripted button stays down from the first line until MouseUp, while the game sees it
// released as soon as the cover is there.
TEST_F(InputTouchTest, ACoverReleasesAHeldMouseButtonAndHidesOnePressedUnderIt) {
  Engine::InputSystem& input = Input::system();
  script().MouseDown(0);
  Step();
  ASSERT_TRUE(Input::GetMouseButton(0));
  input.Cover();
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the game lets go of it";
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release is reported for one frame, even though the cover stays.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  input.Uncover();
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0)) << "held since before the cover lifted";
  script().MouseUp(0);
  Step();
  // The game was told of the release when the cover came, so the real one must not be reported
  // again.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Once it has really been released, the button works as usual.
  script().MouseDown(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
