// Resumable routines: each kind of wait, nesting, stopping, and what happens
// to routines when their owner is switched off, destroyed or fails.
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"

namespace {

using namespace CoreTest;
using Engine::Coroutine;
using Engine::Routine;
using Strings = std::vector<std::string>;

// Marks a call with the frame it happened in. RoutineCalls keeps only entries containing '@', so a
// routine's record made without this is visible through TakeCalls alone.
std::string At(const std::string& tag) { return tag + "@" + std::to_string(Engine::Time::frameCount()); }

// The tag is taken by value because the coroutine keeps its own copy across the wait. A reference
// to the caller's temporary string would dangle by the time it is recorded.
Routine AfterSeconds(std::string tag, float seconds, bool realtime) {
  if (realtime) co_await Engine::WaitForSecondsRealtime(seconds);
  else co_await Engine::WaitForSeconds(seconds);
  Record(At(tag));
}

// Resumes every frame until stopped, reading its owner each time (a resume
// after the owner is gone reads freed memory, which the sanitizer build reports).
Routine EveryFrame(Probe* owner, std::string tag) {
  for (;;) {
    // Recording comes before the wait, so a routine started outside any frame leaves an entry for
    // frame 0 as soon as it starts.
    Record(At(tag + ":" + owner->label()));
    co_await Engine::NextFrame();
  }
}

// Frames last 0.25 s (exact in binary, so waits land on whole frames); physics
// steps are kept out of the way.
class RoutineTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // No test here comes near 1000 s of game time, so no physics step falls due and adds calls
    // between the expected ones.
    runtime().time().fixedDeltaTime = 1000.0f;
    // P is a child of Root, so a test can switch off or destroy the parent, while Q stands apart
    // as the one that must be unaffected. The expected lists also rely on the calling order Root,
    // P, Q.
    Load(R"({"objects": [
      {"name": "Root", "components": [{"type": "Test.Probe"}], "children": [{"name": "P", "components": [{"type": "Test.Probe"}]}]},
      {"name": "Q", "components": [{"type": "Test.Probe"}]}
    ]})");
    p = ProbeAt("Root/P");
    q = ProbeAt("Q");
    TakeCalls();
  }
  // Four frames make one second of unscaled time.
  void Frames(int n) { Steps(n, 0.25); }
  // The recorded calls without the probes' own per-frame steps.
  static Strings RoutineCalls() {
    // Filters a copy and leaves g_Calls as it is. Calls pile up over several Frames unless
    // TakeCalls empties them in between.
    Strings out;
    for (const auto& c : g_Calls)
      if (c.find('@') != std::string::npos) out.push_back(c);
    return out;
  }

  // Both point into the loaded scene, so they dangle once a test has destroyed the component or
  // its object.
  Probe* p = nullptr;
  Probe* q = nullptr;
};

// One wait of a second on either clock, at a given time scale.
struct TimedWaitCase {
  const char* name;
  bool realtime;
  float timeScale;
  int frame;  // the frame it resumes in; 0 for never (within 12 frames)
};
void PrintTo(const TimedWaitCase& c, std::ostream* os) { *os << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, ResumesAfterOneSecondOfItsClock) {
  Engine::Time::setTimeScale(GetParam().timeScale);
  p->StartCoroutine(AfterSeconds("done", 1.0f, GetParam().realtime));
  // The longest wait ends in frame 8, so the remaining frames also show that nothing resumes
  // twice.
  Frames(12);
  const Strings expected = GetParam().frame == 0 ? Strings{} : Strings{"done@" + std::to_string(GetParam().frame)};
  EXPECT_EQ(RoutineCalls(), expected);
}

// A scaled wait gains 0.25 * timeScale per frame: at scale 2 that is 0.5 s, done in frame 2, and
// at scale 0.5 it is 0.125 s, done in frame 8. At scale 0 it gains nothing and never ends. The
// realtime wait gains 0.25 s whatever the scale, so it ends in frame 4.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedWaitCase{"Scaled", false, 1.0f, 4},
                                           TimedWaitCase{"ScaledAtDoubleSpeed", false, 2.0f, 2},
                                           TimedWaitCase{"ScaledAtHalfSpeed", false, 0.5f, 8},
                                           TimedWaitCase{"ScaledWhilePaused", false, 0.0f, 0},
                                           TimedWaitCase{"RealtimeWhilePaused", true, 0.0f, 4},
                                           TimedWaitCase{"RealtimeAtDoubleSpeed", true, 2.0f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ScaledWaitHeldByAPauseGoesOnWhenTimeRuns) {
  p->StartCoroutine(AfterSeconds("done", 1.0f, false));
  Frames(2);  // half of the wait
  Engine::Time::setTimeScale(0);
  Frames(5);
  Engine::Time::setTimeScale(1);
  Frames(3);
  // Frames 1 and 2 give 0.5 s, frames 3 to 7 give nothing, and frames 8 and 9 give the other 0.5
  // s. The wait keeps what it had gained before the pause.
  EXPECT_EQ(RoutineCalls(), (Strings{"done@9"}));
}

TEST_F(RoutineTest, NextFrameResumesAfterTheNextFramesUpdate) {
  bool started = false;
  // Started from inside P's Update, the routine runs at once up to its first wait, which puts "r
  // begins" between P.Update and Q.Update. Later resumes come after every Update and before the
  // first LateUpdate.
  When("P", "Update", [&](Probe& self) {
    if (started) return;
    started = true;
    // The tag is a parameter, not a capture. The lambda object is a temporary that is gone after
    // this statement, so captures would dangle at the first resume, while parameters are kept in
    // the coroutine itself.
    self.StartCoroutine([](std::string tag) -> Routine {
      Record(At(tag + " begins"));
      co_await Engine::NextFrame();
      Record(At(tag + " resumed"));
      co_await Engine::NextFrame();
      Record(At(tag + " again"));
    }("r"));
  });
  Frames(3);
  EXPECT_EQ(TakeCalls(), (Strings{"Root.Start", "P.Start", "Q.Start", "Root.Update", "P.Update", "r begins@1", "Q.Update",
                                  "Root.LateUpdate", "P.LateUpdate", "Q.LateUpdate",  // frame 1
                                  "Root.Update", "P.Update", "Q.Update", "r resumed@2", "Root.LateUpdate",
                                  "P.LateUpdate", "Q.LateUpdate",  // frame 2
                                  "Root.Update", "P.Update", "Q.Update", "r again@3", "Root.LateUpdate",
                                  "P.LateUpdate", "Q.LateUpdate"}));
}

// The routine starts while the frame count is still 0, so the next frame is frame 1; the wait must
// not skip the first frame.
TEST_F(RoutineTest, NextFrameFromOutsideAFrameResumesInTheFirstFrame) {
  p->StartCoroutine([]() -> Routine {
    co_await Engine::NextFrame();
    Record(At("first"));
  }());
  Frames(2);
  EXPECT_EQ(RoutineCalls(), (Strings{"first@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  bool started = false;
  When("P", "Update", [&](Probe& self) {
    if (started) return;
    started = true;
    self.StartCoroutine([]() -> Routine {
      // Begun during Update, this wait ends in the same frame, after the last LateUpdate. The
      // second one begins at the end of frame 1 and so must last until the end of frame 2, or the
      // routine would run twice in one frame.
      co_await Engine::WaitForEndOfFrame();
      Record(At("end"));
      co_await Engine::WaitForEndOfFrame();
      Record(At("end again"));
    }());
  });
  Frames(1);
  EXPECT_EQ(TakeCalls(), (Strings{"Root.Start", "P.Start", "Q.Start", "Root.Update", "P.Update", "Q.Update",
                                  "Root.LateUpdate", "P.LateUpdate", "Q.LateUpdate", "end@1"}));
  // Two frames, to show that the routine is over after its second wait.
  Frames(2);
  EXPECT_EQ(RoutineCalls(), (Strings{"end again@2"}));
}

// The same scenario is run through both waits, which differ only in the sense of the condition.
struct ConditionCase {
  const char* name;
  bool until;  // WaitUntil(flag), else WaitWhile(!flag)
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class ConditionWaitTest : public RoutineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionWaitTest, ChecksOncePerFrameAfterUpdate) {
  struct State {
    bool flag = false;
    int checks = 0;
  } state;
  const bool until = GetParam().until;
  // The state is handed over by pointer as a parameter, because the temporary lambda cannot keep
  // captures alive. The struct itself lives in the test body and outlasts every frame run here.
  p->StartCoroutine([](State* s, bool useUntil) -> Routine {
    if (useUntil) {
      // The comma operator counts the check first and then yields the flag, so each evaluation is
      // counted whatever its result.
      co_await Engine::WaitUntil([s] { return ++s->checks, s->flag; });
    } else {
      co_await Engine::WaitWhile([s] { return ++s->checks, !s->flag; });
    }
    Record(At("condition met"));
  }(&state, until));
  // Q updates last, so the flag is set as late in Update as this scene allows. The condition must
  // still be seen as met in frame 3, before that frame's LateUpdate.
  When("Q", "Update", [&](Probe&) {
    if (Engine::Time::frameCount() == 3) state.flag = true;
  });
  When("Q", "LateUpdate", [&](Probe&) {
    if (Engine::Time::frameCount() == 3) Record(At("late"));
  });
  Frames(6);
  EXPECT_EQ(RoutineCalls(), (Strings{"condition met@3", "late@3"}));
  // Frames 1, 2 and 3 check once each. There is no check when the wait begins in frame 0, and none
  // after the condition is met.
  EXPECT_EQ(state.checks, 3);
}

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionWaitTest,
                         ::testing::Values(ConditionCase{"Until", true}, ConditionCase{"While", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finishes without ever waiting; the co_return is what makes it a coroutine. It records without a
// frame mark, so RoutineCalls leaves it out.
Routine Instant() {
  Record("instant");
  co_return;
}
// The deepest of three levels, so its end has to wake Inner and then Outer.
Routine Innermost() {
  co_await Engine::NextFrame();
  Record(At("innermost"));
}
Routine Inner() {
  Record(At("inner begins"));
  co_await Engine::NextFrame();
  Record(At("inner middle"));
  co_await Innermost();
  Record(At("inner ends"));
}
// Awaits one routine that ends at once and one that takes two frames, so both ways back into the
// awaiting routine are covered.
Routine Outer() {
  Record(At("outer begins"));
  co_await Instant();
  co_await Inner();
  Record(At("outer ends"));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheAwaitingOneGoesOn) {
  p->StartCoroutine(Outer());
  // StartCoroutine runs through Instant and into Inner before it returns, with no frame spent on
  // entering or leaving a nested routine.
  EXPECT_EQ(TakeCalls(), (Strings{"outer begins@0", "instant", "inner begins@0"}));
  Frames(1);
  EXPECT_EQ(RoutineCalls(), (Strings{"inner middle@1"}));
  TakeCalls();
  Frames(1);
  // When Innermost ends, both routines waiting above it go on in the same frame; unwinding the
  // chain costs no extra frame.
  EXPECT_EQ(RoutineCalls(), (Strings{"innermost@2", "inner ends@2", "outer ends@2"}));
  TakeCalls();
  Frames(3);
  EXPECT_EQ(RoutineCalls(), Strings{});
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutinesStopOnlyWhatTheyName) {
  const Coroutine a = p->StartCoroutine(EveryFrame(p, "a"));
  const Coroutine b = p->StartCoroutine(EveryFrame(p, "b"));
  const Coroutine c = q->StartCoroutine(EveryFrame(q, "c"));
  const Coroutine nested = p->StartCoroutine(Outer());
  // A handle converts to true when its routine was started.
  ASSERT_TRUE(a && b && c && nested);
  Frames(1);
  TakeCalls();

  p->StopCoroutine(a);
  p->StopCoroutine(c);  // not started by this owner: nothing happens
  // By now the chain is in Innermost, which would record in frame 2. Neither that entry nor the
  // ends of Inner and Outer may appear.
  p->StopCoroutine(nested);  // stops the chain while its nested routine waits
  Frames(2);
  EXPECT_EQ(RoutineCalls(), (Strings{"b:P@2", "c:Q@2", "b:P@3", "c:Q@3"}));
  TakeCalls();

  // Covers P's remaining routine b, while c goes on because it belongs to Q.
  p->StopAllCoroutines();
  Frames(1);
  EXPECT_EQ(RoutineCalls(), (Strings{"c:Q@4"}));
  TakeCalls();
  q->StopCoroutine(c);
  Frames(1);
  EXPECT_EQ(RoutineCalls(), Strings{});
}

// One way to switch an owner off, with its reverse where there is one. The fixture is passed as
// well, because some cases act on the parent object and have to look it up.
struct OwnerCase {
  const char* name;
  std::function<void(RoutineTest&, Probe& owner)> off;
  std::function<void(RoutineTest&, Probe& owner)> on;  // empty when the owner is gone
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnerOffTest : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

// The owner is off through frame 2 and, where possible, back on from frame 3. The timed routine
// would be due in frame 4, inside the recorded window, so it would show up if it had survived. Q's
// routine proves that frames still resume routines.
TEST_P(OwnerOffTest, StopsTheOwnersRoutinesForGood) {
  p->StartCoroutine(EveryFrame(p, "r"));
  p->StartCoroutine(AfterSeconds("timed", 1.0f, false));
  q->StartCoroutine(EveryFrame(q, "other"));
  Frames(1);
  GetParam().off(*this, *p);
  // Gives a deferred Destroy a frame to take effect and keeps the other owners off for a whole
  // frame.
  Frames(1);
  // An empty function tests as false, which skips this step for the destroyed owners, where p no
  // longer points to anything.
  if (GetParam().on) GetParam().on(*this, *p);
  TakeCalls();
  Frames(5);
  EXPECT_EQ(RoutineCalls(), (Strings{"other:Q@3", "other:Q@4", "other:Q@5", "other:Q@6", "other:Q@7"}));
  EXPECT_TRUE(log().errors().empty());
}

// The first three come back on and still get none of their routines back. The destroying cases
// differ in what goes, the component, its object or its parent, and in whether it goes at once or
// later.
INSTANTIATE_TEST_SUITE_P(
    Owners, OwnerOffTest,
    ::testing::Values(
        OwnerCase{"Disabled", [](RoutineTest&, Probe& o) { o.setEnabled(false); },
                  [](RoutineTest&, Probe& o) { o.setEnabled(true); }},
        OwnerCase{"Deactivated", [](RoutineTest&, Probe& o) { o.gameObject()->SetActive(false); },
                  [](RoutineTest&, Probe& o) { o.gameObject()->SetActive(true); }},
        OwnerCase{"ParentDeactivated", [](RoutineTest& t, Probe&) { t.Find("Root")->SetActive(false); },
                  [](RoutineTest& t, Probe&) { t.Find("Root")->SetActive(true); }},
        OwnerCase{"Destroyed", [](RoutineTest&, Probe& o) { Engine::Destroy(&o); }, {}},
        OwnerCase{"ObjectDestroyed", [](RoutineTest&, Probe& o) { Engine::Destroy(o.gameObject()); }, {}},
        OwnerCase{"ParentDestroyed", [](RoutineTest& t, Probe&) { Engine::Destroy(t.Find("Root")); }, {}},
        OwnerCase{"DestroyedImmediately", [](RoutineTest&, Probe& o) { Engine::DestroyImmediate(o.gameObject()); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The action gets the owner and the routine's own handle, and runs from inside that routine.
struct SelfCase {
  const char* name;
  std::function<void(Probe& owner, Coroutine self)> act;
};
void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.name; }

class SelfStopTest : public RoutineTest, public ::testing::WithParamInterface<SelfCase> {};

// The routine acts on its owner or itself, then waits; it must never come back.
Routine ActsOnItself(Probe* owner, Coroutine* self, std::function<void(Probe&, Coroutine)> act) {
  // This wait is needed before self is read: StartCoroutine runs the body up to its first wait
  // before it returns, so the caller's handle is not assigned until then.
  co_await Engine::NextFrame();
  Record(At("before"));
  // The action can stop this very routine while its body is running. The act parameter lives in
  // the coroutine's frame, so that frame has to last at least until the call returns.
  act(*owner, *self);
  co_await Engine::NextFrame();
  Record(At("after"));
}

TEST_P(SelfStopTest, IsSafeAndTheRoutineDoesNotResume) {
  Coroutine self;
  // The address of self is passed before the handle is assigned, so self must stay in place until
  // the routine has read it in frame 1.
  self = p->StartCoroutine(ActsOnItself(p, &self, GetParam().act));
  q->StartCoroutine(EveryFrame(q, "other"));
  Frames(4);
  // The missing "after@2" is the point: the routine is not resumed from its second wait. Q's
  // entries in frames 1 to 4 show that the walk over the waiting routines survives the removal of
  // one in its middle.
  EXPECT_EQ(RoutineCalls(), (Strings{"other:Q@0", "before@1", "other:Q@1", "other:Q@2", "other:Q@3", "other:Q@4"}));
  EXPECT_TRUE(log().errors().empty());
}

// These go from the mildest to the harshest: the last removes the owning component immediately,
// while its routine is still on the call stack.
INSTANTIATE_TEST_SUITE_P(
    Selves, SelfStopTest,
    ::testing::Values(SelfCase{"StopsItself", [](Probe& o, Coroutine self) { o.StopCoroutine(self); }},
                      SelfCase{"StopsAllOfItsOwner", [](Probe& o, Coroutine) { o.StopAllCoroutines(); }},
                      SelfCase{"DisablesItsOwner", [](Probe& o, Coroutine) { o.setEnabled(false); }},
                      SelfCase{"DestroysItsOwner", [](Probe& o, Coroutine) { Engine::Destroy(o.gameObject()); }},
                      SelfCase{"DestroysItsOwnerImmediately", [](Probe& o, Coroutine) { Engine::DestroyImmediate(&o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AWaitShorterThanAFrameResumesOncePerFrameWithoutCatchingUp) {
  struct Counts {
    int scaled = 0;
    int realtime = 0;
  } counts;
  p->StartCoroutine([](Counts* c) -> Routine {
    // Twenty-five waits of 0.01 s would fit into one frame of 0.25 s, yet a new wait begun after a
    // resume is not looked at again until the next frame. Eight frames therefore give a count of
    // 8.
    for (;;) {
      co_await Engine::WaitForSeconds(0.01f);
      ++c->scaled;
    }
  }(&counts));
  p->StartCoroutine([](Counts* c) -> Routine {
    for (;;) {
      co_await Engine::WaitForSecondsRealtime(0.01f);
      ++c->realtime;
    }
  }(&counts));
  Frames(8);
  EXPECT_EQ(counts.scaled, 8);
  EXPECT_EQ(counts.realtime, 8);
  // A frame much longer than the wait still resumes it once.
  Steps(1, 5.0);
  EXPECT_EQ(counts.scaled, 9);
  EXPECT_EQ(counts.realtime, 9);
}

// Fails after a wait, so the exception comes up while a frame is resuming routines and not inside
// StartCoroutine.
Routine Thrower() {
  co_await Engine::NextFrame();
  Record(At("thrower"));
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AnExceptionIsReportedAndEndsOnlyThatRoutine) {
  p->StartCoroutine([]() -> Routine {
    // The exception passes through the co_await into this routine and ends it too, so the line
    // after it never records. The pair is reported as one failure.
    co_await Thrower();
    Record(At("after the nested failure"));
  }());
  p->StartCoroutine(Thrower());
  p->StartCoroutine([]() -> Routine {
    // Thrown inside StartCoroutine, but it must not reach the caller. The co_return below is never
    // executed, yet without it the lambda would be a plain function and would throw straight into
    // the test.
    throw std::logic_error("broke before its first wait");
    co_return;
  }());
  p->StartCoroutine([]() -> Routine {
    // Here the condition throws, not the routine's body. It must count as a failure of the routine
    // that waits on it, and be reported once instead of in each frame.
    co_await Engine::WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
    Record(At("after the failed condition"));
  }());
  p->StartCoroutine(EveryFrame(p, "healthy"));
  Frames(4);
  // Thrower appears twice in frame 1, once nested and once on its own. The healthy routine was
  // started last and still runs in every frame, so a failure does not cut short the others' turn.
  EXPECT_EQ(RoutineCalls(), (Strings{"healthy:P@0", "thrower@1", "thrower@1", "healthy:P@1", "healthy:P@2",
                                     "healthy:P@3", "healthy:P@4"}));
  EXPECT_EQ(CountOf("P.Update"), 4);
  const auto errors = log().errors();
  // The logic error comes first because it happens during the start, in frame 0. The others follow
  // in frame 1, in the order their routines were started.
  ASSERT_EQ(errors.size(), 4u);  // each failure once, the failed condition too
  EXPECT_NE(errors[0].find("broke before its first wait"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("routine broke"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("routine broke"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("condition broke"), std::string::npos) << errors[3];
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  Load(R"({"objects": [{"name": "Asleep", "active": false, "components": [{"type": "Test.Probe"}]},
                       {"name": "Awake", "components": [{"type": "Test.Probe"}]}]})");
  // Two kinds of inactive owner: this one was inactive from the load on, the other is switched off
  // after it.
  Probe* neverAwoken = ProbeAt("Asleep");
  Probe* deactivated = ProbeAt("Awake");
  deactivated->gameObject()->SetActive(false);
  // Drops anything logged while loading and deactivating, so the count below covers the two
  // refused starts alone.
  log().Clear();
  for (Probe* owner : {neverAwoken, deactivated}) {
    SCOPED_TRACE(owner->label());
    // EveryFrame records before its first wait, so an empty call list shows that the refused
    // routine's body was not even entered.
    const Coroutine started = owner->StartCoroutine(EveryFrame(owner, "r"));
    EXPECT_FALSE(started);
  }
  Frames(2);
  EXPECT_EQ(RoutineCalls(), Strings{});
  const auto errors = log().errors();
  // One error per refused start, each naming the object, so the message leads to the owner.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Asleep"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Awake"), std::string::npos) << errors[1];
}

TEST_F(RoutineTest, ARoutineStartedInAwakeCountsFromTheLoad) {
  // The hook is tied to the label and set before the object exists, because Awake runs while the
  // component is being added.
  When("Late", "Awake", [](Probe& self) { self.StartCoroutine(AfterSeconds("late", 0.5f, false)); });
  Frames(2);
  Engine::GameObject::Create("Late")->AddComponent<Probe>();
  Frames(3);
  // Created after frame 2, the routine waits 0.5 s, which is frames 3 and 4. Time that passed
  // before the object existed must not count towards its wait.
  EXPECT_EQ(RoutineCalls(), (Strings{"late@4"}));
}

}  // namespace
