// Timing, loops, controls, callbacks and identifiers of the tween store, driven
// through float tweens so each case reads as numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

// Tweens::To and Tweens::DelayedCall take no store argument, so tweens made in a test land in
// whichever store is current. A test that swaps in its own store has to put this one back before
// its own goes out of scope.
class TweenStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenStore::SetCurrent(&store); }
  // TearDown runs before the fixture's members are destroyed, so the current pointer is cleared
  // while the store still exists.
  void TearDown() override { TweenStore::SetCurrent(nullptr); }

  // A linear tween of `value` (from whatever it holds when the tween starts) to `to`.
  Tween FloatTween(float& value, float to, float duration) {
    // Both lambdas hold the float by reference, so it has to outlive every update, completion or
    // restart of the tween. A test may still end with live tweens, because freeing the store runs
    // none of their functions.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  // Records every callback of a tween as "<name>:<event>".
  Tween& Logged(Tween& tween, const std::string& name) {
    // The name is captured by value because the callbacks outlive this call. Each event holds one
    // callback, so a test that later sets its own OnStart, OnUpdate, OnComplete or OnKill replaces
    // the logging one and must push the entry itself if it counts it.
    return tween.OnStart([this, name] { log.push_back(name + ":start"); })
        .OnUpdate([this, name] { log.push_back(name + ":update"); })
        .OnComplete([this, name] { log.push_back(name + ":complete"); })
        .OnKill([this, name] { log.push_back(name + ":kill"); });
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  // Scaled and unscaled time advance together here; tests that need them to differ call
  // store.Update directly.
  void Step(float dt) { store.Update(dt, dt); }

  TweenStore store;
  std::vector<std::string> log;
};

// ---------------------------------------------------------------- time and loops

struct TimelineCase {
  const char* name;
  int loops;
  LoopType type;
  // Needs as many entries as values, since the test indexes both with the same counter.
  std::vector<float> steps;
  std::vector<float> values;  // after each step; from 0 to 10 over 1 second
  bool completes;
};

TEST_F(TweenStoreTest, TimelinesFollowLoopsAndLoopTypes) {
  // Values follow from the summed steps. After 0.5 + 0.75 = 1.25 s, one loop is done and a quarter
  // of the second has played: restart gives 2.5, yoyo is on its way back at 7.5, and incremental
  // adds the finished loop for 10 + 2.5 = 12.5. The 2.25 s frame drops two whole loops and keeps
  // 0.25 s.
  const TimelineCase cases[] = {
      {"single", 1, LoopType::Restart, {0.25f, 0.25f, 0.5f}, {2.5f, 5, 10}, true},
      {"restart", 2, LoopType::Restart, {0.5f, 0.75f, 0.75f}, {5, 2.5f, 10}, true},
      {"yoyo", 2, LoopType::Yoyo, {0.5f, 0.75f, 0.75f}, {5, 7.5f, 0}, true},
      {"yoyo odd count ends at the end", 3, LoopType::Yoyo, {1.5f, 1.5f}, {5, 10}, true},
      {"incremental", 2, LoopType::Incremental, {0.5f, 0.75f, 0.75f}, {5, 12.5f, 20}, true},
      {"a long frame skips whole loops", -1, LoopType::Restart, {2.25f}, {2.5f}, false},
      {"a frame past the end lands on it", 3, LoopType::Restart, {0.5f, 50}, {5, 10}, true},
      {"infinite incremental keeps climbing", -1, LoopType::Incremental, {3.5f}, {35}, false},
      {"zero loops count as one", 0, LoopType::Restart, {1}, {10}, true},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0;
    int completes = 0;
    Tween tween = FloatTween(value, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Step(c.steps[i]);
      EXPECT_NEAR(value, c.values[i], 1e-4f) << "after step " << i;
    }
    EXPECT_EQ(completes, c.completes ? 1 : 0);
    EXPECT_EQ(tween.IsActive(), !c.completes);
    // The infinite cases are still alive here and hold a reference to this iteration's value, so
    // they must be gone before the next case steps the store.
    store.Clear();
  }
}

TEST_F(TweenStoreTest, InfiniteLoopsNeverCompleteOnTheirOwn) {
  float value = 0;
  int completes = 0;
  Tween tween = FloatTween(value, 1, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // 1000 steps of 0.037 s make 37 s, about 370 loops of 0.1 s. The step is not a multiple of the
  // loop length, so loop ends fall at varying points inside a frame.
  for (int i = 0; i < 1000; ++i) Step(0.037f);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenStoreTest, DelayRunsBeforeTheStartValueIsRead) {
  float value = 1;
  Tween tween = FloatTween(value, 11, 1).SetDelay(0.5f);
  Step(0.25f);
  EXPECT_EQ(value, 1);  // untouched during the delay
  EXPECT_EQ(tween.Elapsed(), 0);
  value = 6;  // changed before the delay ends: the tween starts from here
  Step(0.5f);  // 0.25 s of delay left, the other 0.25 s plays
  // The end value is absolute, so the late start shortens the distance: from 6 to 11 is 5, and a
  // quarter of the second has played, giving 7.25.
  EXPECT_NEAR(value, 6 + 5 * 0.25f, 1e-4f);
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-5f);
}

TEST_F(TweenStoreTest, RelativeEndIsAnOffsetFromTheStartValue) {
  float value = 3;
  // The returned handle is dropped on purpose: the store keeps the tween running without one.
  FloatTween(value, 4, 1).SetRelative().SetDelay(0.1f);
  value = 5;  // read when the delay ends, not at creation
  // This step uses up exactly the delay, so the start is read as 5 and the end becomes 5 + 4 = 9,
  // not 3 + 4 = 7.
  Step(0.1f);
  Step(1);
  EXPECT_NEAR(value, 9, 1e-5f);
}

TEST_F(TweenStoreTest, ZeroDurationCompletesOnTheFirstUpdateFiringEachCallbackOnce) {
  struct Case {
    float delay;
    std::vector<float> steps;
    std::size_t completingStep;
  };
  // In the second case two steps of 0.25 s use up the 0.5 s delay exactly, so the tween completes
  // at index 1 with no time left over. The last case shows that even an update of zero seconds
  // completes it. Each case has a step after the completing one, which would expose a callback
  // firing twice.
  const Case cases[] = {{0, {0.016f, 0.016f}, 0}, {0.5f, {0.25f, 0.25f, 0.25f}, 1}, {0, {0.0f, 0.0f}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    log.clear();
    float value = 0;
    Tween tween = FloatTween(value, 7, 0).SetDelay(c.delay);
    Logged(tween, "t");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Step(c.steps[i]);
      EXPECT_EQ(value, i >= c.completingStep ? 7 : 0) << "after step " << i;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:update", "t:complete", "t:kill"}));
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenStoreTest, UnscaledTweensAdvanceWithUnscaledTime) {
  float scaled = 0, unscaled = 0;
  int called = 0, calledScaled = 0;
  FloatTween(scaled, 1, 1);
  FloatTween(unscaled, 1, 1).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++called; });  // ignores the time scale unless told otherwise
  Tweens::DelayedCall(0.5f, [&] { ++calledScaled; }, false);
  // The first argument is scaled time and the second unscaled. Only the tween with SetUpdate(true)
  // and the default delayed call see the half second.
  store.Update(0, 0.5f);  // time scale 0
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(calledScaled, 0);
  // The arguments are swapped, so now the scaled pair moves and the unscaled tween must stay at
  // 0.5.
  store.Update(0.5f, 0);
  EXPECT_NEAR(scaled, 0.5f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  EXPECT_EQ(calledScaled, 1);
}

TEST_F(TweenStoreTest, DelayedCallFiresOnceAtItsTimeOrWhenCompletedEarly) {
  int calls = 0;
  Tween waiting = Tweens::DelayedCall(1, [&] { ++calls; });
  Step(0.6f);
  EXPECT_EQ(calls, 0);
  // The wait of a delayed call counts as elapsed time, unlike a delay set with SetDelay, during
  // which Elapsed stays 0.
  EXPECT_NEAR(waiting.Elapsed(), 0.6f, 1e-5f);
  Step(0.6f);
  Step(5);
  EXPECT_EQ(calls, 1);
  Tween early = Tweens::DelayedCall(10, [&] { ++calls; });
  // Kill(true) completes first, which runs the call long before its 10 seconds are up; the plain
  // Kill further down drops the call without running it.
  early.Kill(true);
  EXPECT_EQ(calls, 2);
  Tweens::DelayedCall(10, [&] { ++calls; }).Kill();
  EXPECT_EQ(calls, 2);
}

// ---------------------------------------------------------------- controls

TEST_F(TweenStoreTest, PauseStopsTheClockAndPlayResumesIt) {
  float value = 0;
  Tween tween = FloatTween(value, 10, 1);
  Step(0.2f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Time passed while paused is discarded, not caught up: 0.2 s before and 0.3 s after the pause
  // give 0.5 s and a value of 5.
  Step(0.5f);
  EXPECT_NEAR(value, 2, 1e-4f);
  tween.TogglePause();
  EXPECT_TRUE(tween.IsPlaying());
  Step(0.3f);
  EXPECT_NEAR(value, 5, 1e-4f);
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenStoreTest, CompleteJumpsToTheEndOfTheLoopState) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float playFirst;
    float expected;
  };
  // With finite loops the jump goes to the end of the last loop, so three incremental loops give
  // 30. With infinite loops it goes to the end of the loop being played: 1.3 s is in the second
  // yoyo loop, heading back to 0, and 2.3 s is in the third, heading out to 10.
  const Case cases[] = {
      {"single", 1, LoopType::Restart, 0.3f, 10},
      {"yoyo, even count ends at the start", 2, LoopType::Yoyo, 0.3f, 0},
      {"incremental, three loops", 3, LoopType::Incremental, 0.3f, 30},
      {"infinite restart: end of the current loop", -1, LoopType::Restart, 2.3f, 10},
      {"infinite yoyo going back: end of that loop", -1, LoopType::Yoyo, 1.3f, 0},
      {"infinite yoyo going out", -1, LoopType::Yoyo, 2.3f, 10},
      {"infinite incremental in its third loop", -1, LoopType::Incremental, 2.3f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    float value = 0;
    Tween tween = FloatTween(value, 10, 1).SetLoops(c.loops, c.type);
    Logged(tween, "t");
    Step(c.playFirst);
    // Drops the start and update entries of the step, so the log holds only what Complete itself
    // fires.
    log.clear();
    tween.Complete();
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"t:update", "t:complete", "t:kill"}));
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();  // dead: nothing more
    EXPECT_EQ(log.size(), 3u);
  }
}

TEST_F(TweenStoreTest, CompleteDuringTheDelayStartsTheTweenFirst) {
  float value = 2;
  Tween tween = FloatTween(value, 5, 1).SetRelative().SetDelay(3);
  Logged(tween, "t");
  value = 4;
  // The start is read at this moment, so the relative end is 4 + 5 = 9; using the value at
  // creation would give 7.
  tween.Complete();
  EXPECT_NEAR(value, 9, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:update", "t:complete", "t:kill"}));
}

TEST_F(TweenStoreTest, WithoutAutoKillACompleteTweenStaysUntilKilled) {
  float value = 0;
  Tween tween = FloatTween(value, 10, 1).SetAutoKill(false);
  Logged(tween, "t");
  Step(2);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();  // a complete tween does not play again
  Step(1);
  tween.Complete();
  EXPECT_EQ(Count("t:complete"), 1);
  EXPECT_EQ(Count("t:kill"), 0);
  // Restart writes the start value straight away, without waiting for an update, and makes the
  // complete tween playable again so that it can complete a second time.
  tween.Restart();
  EXPECT_EQ(value, 0);
  Step(0.5f);
  EXPECT_NEAR(value, 5, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(Count("t:complete"), 2);
  EXPECT_EQ(Count("t:start"), 1);  // starts once in its life
  tween.Kill();
  tween.Kill();
  EXPECT_EQ(Count("t:kill"), 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenStoreTest, KillAfterAutoKillIsHarmless) {
  float value = 0;
  Tween tween = FloatTween(value, 1, 0.1f);
  Logged(tween, "t");
  Step(1);
  // The tween was freed by the step above, yet the handle may still be used: asking for completion
  // must not fire the callbacks again.
  tween.Kill(true);
  tween.Kill();
  EXPECT_EQ(Count("t:complete"), 1);
  EXPECT_EQ(Count("t:kill"), 1);
}

TEST_F(TweenStoreTest, KillWithCompleteCompletesThenKills) {
  float value = 0;
  Tween tween = FloatTween(value, 10, 1);
  Logged(tween, "t");
  Step(0.5f);
  log.clear();
  tween.Kill(true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"t:update", "t:complete", "t:kill"}));
}

TEST_F(TweenStoreTest, RestartRewindsWithoutReadingTheStartAgain) {
  float value = 2;
  Tween tween = FloatTween(value, 12, 1).SetDelay(0.5f).SetLoops(3);
  Logged(tween, "t");
  Step(0.5f);
  // Half way through the second loop, so the check that CompletedLoops returns to 0 has a count to
  // reset.
  Step(1.5f);
  value = 100;
  tween.Restart();
  EXPECT_EQ(value, 2);  // back on the start value read the first time
  EXPECT_EQ(tween.CompletedLoops(), 0);
  Step(0.5f);           // the delay runs again
  EXPECT_EQ(value, 2);
  Step(0.5f);
  EXPECT_NEAR(value, 7, 1e-4f);
  // Passing false skips the delay, so the next 0.25 s plays at once: 2 + 10 * 0.25 = 4.5. With the
  // delay the value would still be 2.
  tween.Restart(false);
  Step(0.25f);
  EXPECT_NEAR(value, 4.5f, 1e-4f);
  EXPECT_EQ(Count("t:start"), 1);
}

TEST_F(TweenStoreTest, GotoMovesInTimeAndCompletesAtTheEnd) {
  float value = 0;
  Tween tween = FloatTween(value, 10, 1).SetLoops(2, LoopType::Yoyo).SetDelay(5);
  Logged(tween, "t");
  tween.Goto(1.25f);  // skips the delay, reads the start, then lands a quarter into the way back
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.CompletedLoops(), 1);
  Step(0.5f);
  EXPECT_NEAR(value, 7.5f, 1e-4f);  // paused
  // The second argument makes the tween play on from the new position. It then reaches 0.75 s,
  // which is 7.5 on the way out; the same number earlier came from 1.25 s, on the way back.
  tween.Goto(0.5f, true);
  Step(0.25f);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  EXPECT_EQ(Count("t:start"), 1);
  // Two loops of 1 s end at 2 s, so this lands on the end and completes the tween. An even yoyo
  // count finishes on the start value, 0.
  tween.Goto(2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Count("t:complete"), 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenStoreTest, ElapsedAndDurationCountLoops) {
  float value = 0;
  Tween tween = FloatTween(value, 1, 2).SetLoops(3).SetDelay(1);
  // Three loops of 2 s give 6; the delay is not counted. Passing false asks for a single loop, and
  // does the same for Elapsed below, where 2.5 s in total is 0.5 s into the second loop.
  EXPECT_EQ(tween.Duration(), 6);
  EXPECT_EQ(tween.Duration(false), 2);
  Step(1);
  Step(2.5f);
  EXPECT_NEAR(tween.Elapsed(), 2.5f, 1e-5f);
  EXPECT_NEAR(tween.Elapsed(false), 0.5f, 1e-5f);
  EXPECT_EQ(tween.CompletedLoops(), 1);
}

TEST_F(TweenStoreTest, EveryMethodIsSafeOnADeadHandle) {
  float value = 0;
  Tween dead = FloatTween(value, 1, 1);
  dead.Kill();
  // The next tween takes the freed slot; the old handle must not reach it.
  Tween live = FloatTween(value, 1, 1);
  // Covers both kinds of dead handle: one that never had a tween, and one whose slot now belongs
  // to another tween.
  for (Tween handle : {Tween(), dead}) {
    handle.SetEase(Ease::InBack).SetDelay(1).SetLoops(-1).SetId(3).SetUpdate(true).SetRelative().SetAutoKill(false);
    handle.OnStart([] {}).OnUpdate([] {}).OnComplete([] {}).OnKill([] {}).SetTarget(nullptr);
    handle.Pause().TogglePause().Play().Restart().Goto(0.5f);
    handle.Complete();
    handle.Kill(true);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_FALSE(handle.IsComplete());
    EXPECT_EQ(handle.Elapsed(), 0);
    EXPECT_EQ(handle.Duration(), 0);
    EXPECT_TRUE(handle.id().isNone());
  }
  EXPECT_NE(dead, live);
  EXPECT_TRUE(live.IsPlaying());
  // Identifier 3 was set through the dead handles only, so finding it would mean SetId had reached
  // the live tween in the reused slot.
  EXPECT_FALSE(store.IsTweening(3));
  Step(0.5f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);  // the dead handle's SetDelay/Goto/Complete did not reach it
  EXPECT_EQ(store.ActiveCount(), 1);
}

TEST_F(TweenStoreTest, IdentityIsTheHandleNotTheSettings) {
  float a = 0, b = 0;
  // A constant getter gives both tweens the same start, end, duration and identifier, leaving only
  // the handle to tell them apart.
  auto getter = [] { return 0.0f; };
  Tween first = Tweens::To(getter, [&](float v) { a = v; }, 1, 1).SetId(5);
  Tween second = Tweens::To(getter, [&](float v) { b = v; }, 1, 1).SetId(5);
  EXPECT_NE(first, second);
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  Step(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenStoreTest, CallbacksFireInOrderAndStartOnlyOnce) {
  float value = 0;
  Tween tween = FloatTween(value, 1, 1).SetLoops(2).SetDelay(0.5f);
  Logged(tween, "t");
  Step(0.25f);
  EXPECT_TRUE(log.empty());  // nothing during the delay
  Step(0.5f);
  Step(0.5f);
  // Total play time reaches 2.25 s, past the end of both loops. The frame still fires one OnUpdate
  // before OnComplete, and crossing the first loop's end fires nothing of its own.
  Step(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:update", "t:update", "t:update", "t:complete", "t:kill"}));
}

TEST_F(TweenStoreTest, ATweenKilledInItsOwnCallbackStopsAtOnce) {
  struct Case {
    const char* name;
    int killOnUpdate;  // 0: kill in OnStart
  };
  for (const Case& c : {Case{"in OnStart", 0}, Case{"in its first OnUpdate", 1}, Case{"in a later OnUpdate", 3}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    float value = 0, other = 0;
    int updates = 0;
    Tween tween = FloatTween(value, 10, 1);
    Logged(tween, "t");
    // This replaces the logging OnStart, so it pushes the entry itself; the OnUpdate below does
    // the same.
    tween.OnStart([&] {
      log.push_back("t:start");
      if (c.killOnUpdate == 0) tween.Kill();
    });
    tween.OnUpdate([&] {
      log.push_back("t:update");
      if (++updates == c.killOnUpdate) tween.Kill(true);  // completing from inside: still once
    });
    FloatTween(other, 10, 1);
    // Goes on for several updates after the kill, so a tween that was not really stopped would add
    // entries. The other tween gets 5 * 0.1 = 0.5 s and reaches 5.
    for (int i = 0; i < 5; ++i) Step(0.1f);
    EXPECT_EQ(Count("t:kill"), 1);
    // Kill(true) from inside OnUpdate does not re-enter that OnUpdate.
    EXPECT_EQ(Count("t:update"), c.killOnUpdate);
    EXPECT_EQ(Count("t:complete"), c.killOnUpdate == 0 ? 0 : 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(other, 5, 1e-4f);  // the pass went on with the others
    EXPECT_EQ(store.ActiveCount(), 1);
    store.Clear();
  }
}

TEST_F(TweenStoreTest, ACallbackKillingOthersStopsThemInTheSamePass) {
  float before = 0, killer = 0, after = 0;
  // The three are updated in the order they are created here, which puts the killer between one
  // tween that has already run in this pass and one that has not.
  Tween first = FloatTween(before, 10, 1);
  Tween middle = FloatTween(killer, 10, 1);
  Tween last = FloatTween(after, 10, 1);
  Logged(first, "first");
  Logged(last, "last");
  middle.OnUpdate([&] {
    first.Kill();
    last.Kill();
  });
  Step(0.5f);
  EXPECT_NEAR(before, 5, 1e-4f);  // ran before the kill
  EXPECT_EQ(after, 0);            // killed before its turn
  EXPECT_EQ(Count("first:kill"), 1);
  EXPECT_EQ(Count("last:kill"), 1);
  EXPECT_EQ(Count("last:update"), 0);
  EXPECT_EQ(store.ActiveCount(), 1);
}

TEST_F(TweenStoreTest, KillAllFromACallbackKillsEveryoneIncludingTheCaller) {
  float a = 0, b = 0, c = 0;
  // Only tb ends at 0.5 s. When it completes, ta has already been updated in this pass and tc has
  // not, so KillAll meets both states as well as the tween whose callback is running.
  Tween ta = FloatTween(a, 1, 1), tb = FloatTween(b, 1, 0.5f), tc = FloatTween(c, 1, 1);
  Logged(ta, "a");
  Logged(tc, "c");
  tb.OnComplete([&] { store.KillAll(); }).OnKill([&] {
    log.push_back("b:kill");
    tb.Kill();  // killing itself again from OnKill
    tc.Kill();
  });
  Step(0.5f);
  EXPECT_EQ(store.ActiveCount(), 0);
  for (const char* name : {"a:kill", "b:kill", "c:kill"}) EXPECT_EQ(Count(name), 1) << name;
  EXPECT_EQ(Count("c:update"), 0);
  // No tween is left to move, so a keeps the 0.5 it got before the kill.
  Step(1);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(TweenStoreTest, ATweenCreatedInACallbackStartsOnTheNextUpdate) {
  float a = 0, b = 0, spawned = 0;
  Tween ta = FloatTween(a, 10, 1);
  FloatTween(b, 10, 1);
  FloatTween(spawned, 10, 1).Kill();  // leaves a free slot after the others, which the new tween takes
  Tween created;
  ta.OnUpdate([&] {
    // The guard creates the tween once; on the second step it is still active and is not replaced.
    if (!created.IsActive()) created = FloatTween(spawned, 10, 1);
  });
  Step(0.5f);
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(spawned, 0);
  // The new tween's slot lies ahead of the running pass, so without a rule against it the tween
  // would have been updated in the same step and spawned would be 5.
  EXPECT_EQ(created.Elapsed(), 0);
  EXPECT_NEAR(b, 5, 1e-4f);
  Step(0.25f);
  EXPECT_NEAR(spawned, 2.5f, 1e-4f);
}

TEST_F(TweenStoreTest, RestartingFromOnCompleteKeepsTheTweenAlive) {
  float value = 0;
  int rounds = 0;
  Tween tween = FloatTween(value, 10, 1);
  tween.OnComplete([&] {
    if (++rounds < 3) tween.Restart();
  });
  // The ten steps cover 5 s. The tween completes after steps 2, 4 and 6; the third time it does
  // not restart, so it is killed and the remaining steps do nothing.
  for (int i = 0; i < 10; ++i) Step(0.5f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenStoreTest, ACallbackMayReplaceOrClearItself) {
  float value = 0;
  std::vector<int> calls;
  Tween tween = FloatTween(value, 10, 1);
  // The callback swaps itself for another while it is running. The replacement first runs on the
  // next update and then clears itself, so the last two of the four steps record nothing.
  tween.OnUpdate([&] {
    calls.push_back(1);
    tween.OnUpdate([&] {
      calls.push_back(2);
      tween.OnUpdate(nullptr);
    });
  });
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(TweenStoreTest, CapturedStateIsFreedWhenTheTweenIsFreed) {
  auto token = std::make_shared<int>(0);
  float value = 0;
  Tween tween = Tweens::To([token] { return 0.0f; }, [token, &value](float v) { value = v; }, 1, 1)
                    .OnComplete([token] {});
  // One owner is the local variable; the getter, the setter and OnComplete hold one copy each. A
  // further copy left behind by the setup would raise the count.
  EXPECT_EQ(token.use_count(), 4);
  tween.OnKill([&] { EXPECT_GT(token.use_count(), 1); });  // still held while OnKill runs
  Step(1);
  // The handle is still in scope, so it does not keep the captured state alive.
  EXPECT_EQ(token.use_count(), 1);
}

// Slots are made as tweens first take them: a store freed with tweens alive in
// a full chunk and a partly used one frees all their captured state, and
// fires none of their callbacks.
TEST_F(TweenStoreTest, AStoreFreedWithTweensAliveFreesTheirCapturedState) {
  auto token = std::make_shared<int>(0);
  int fired = 0;
  {
    TweenStore own(1);
    TweenStore::SetCurrent(&own);
    // Five more than the current capacity forces the store to grow and leaves the new chunk only
    // partly used.
    const std::size_t count = own.capacity() + 5;
    // Sized up front, because the tweens keep references to the elements and growing the vector
    // later would invalidate them.
    std::vector<float> values(count, 0.0f);
    for (float& v : values) FloatTween(v, 1, 1).OnKill([token, &fired] { ++fired; });
    EXPECT_EQ(own.ActiveCount(), static_cast<int>(count));
    // Each tween holds one copy of the token, in its OnKill, plus the local one.
    EXPECT_EQ(token.use_count(), static_cast<long>(count) + 1);
    own.Update(0.5f, 0.5f);
    EXPECT_EQ(values.back(), 0.5f);
    // Has to happen before the closing brace, where the store is destroyed and the current pointer
    // would dangle.
    TweenStore::SetCurrent(&store);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(fired, 0);
}

TEST_F(TweenStoreTest, AThrowingCallbackIsReportedAndTheOthersGoOn) {
  std::vector<std::string> reports;
  store.logger().SetSink([&](LogType, std::string_view text) { reports.emplace_back(text); });
  float a = 0, b = 0;
  FloatTween(a, 10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  FloatTween(b, 10, 1);
  Step(0.5f);
  Step(0.5f);
  // The sink refers to the local reports vector, so it is removed before that vector goes out of
  // scope.
  store.logger().SetSink(nullptr);
  // A throwing callback does not kill its tween: it reaches its end on the second step, having
  // been reported once per update.
  EXPECT_NEAR(a, 10, 1e-4f);
  EXPECT_NEAR(b, 10, 1e-4f);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("boom"), std::string::npos);
}

// ---------------------------------------------------------------- identifiers and kill operations

TEST_F(TweenStoreTest, KillByIdentifier) {
  Object owner, otherOwner;
  // All tweens here share one float because no time passes; only the identifiers matter.
  float v = 0;
  FloatTween(v, 1, 1).SetId(7);
  FloatTween(v, 1, 1).SetId(7);
  FloatTween(v, 1, 1).SetId(8);
  FloatTween(v, 1, 1).SetId(&owner);
  FloatTween(v, 1, 1).SetId(&otherOwner);
  FloatTween(v, 1, 1).SetId(owner.GetInstanceID());  // same number, but an integer identifier
  FloatTween(v, 1, 1);
  EXPECT_TRUE(store.IsTweening(7));
  EXPECT_TRUE(store.IsTweening(&owner));
  EXPECT_EQ(store.Kill(7), 2);
  EXPECT_FALSE(store.IsTweening(7));
  EXPECT_EQ(store.Kill(&owner), 1);
  EXPECT_TRUE(store.IsTweening(owner.GetInstanceID()));
  EXPECT_TRUE(store.IsTweening(&otherOwner));
  EXPECT_EQ(store.Kill(TweenId()), 0);  // no identifier matches nothing
  EXPECT_EQ(store.Kill(nullptr), 0);
  // Three of the seven were killed. Left are 8, the other owner, the integer equal to the instance
  // number and the tween without an identifier.
  EXPECT_EQ(store.ActiveCount(), 4);
}

TEST_F(TweenStoreTest, KillAllSparesOnlyTheListedIntegerIdentifiers) {
  Object owner;
  float v = 0;
  struct Entry {
    TweenId id;
    bool survives;
  };
  // The two entries with 1 show that a listed identifier spares all its tweens. Zero, no
  // identifier and an object identifier are each unlisted, and -101 sits just beside a listed
  // number.
  const std::vector<Entry> entries = {
      {TweenId(-100), true},  {TweenId(-90), true}, {TweenId(1), true},   {TweenId(1), true},
      {TweenId(2), false},    {TweenId(0), false},  {TweenId(), false},   {TweenId(&owner), false},
      {TweenId(-101), false},
  };
  std::vector<Tween> tweens;
  for (const Entry& e : entries) tweens.push_back(FloatTween(v, 1, 1).SetId(e.id));
  EXPECT_EQ(store.KillAll(false, {-100, -90, 1}), 5);
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(tweens[i].IsActive(), entries[i].survives) << i;
  // An empty list spares nothing, so the four survivors go: -100, -90 and both with 1.
  EXPECT_EQ(store.KillAll(false, {}), 4);
  EXPECT_EQ(store.ActiveCount(), 0);
}

TEST_F(TweenStoreTest, KillAllWithCompleteCompletesFirstAndSparesTweensMadeMeanwhile) {
  float a = 0, b = 0, later = 0;
  Tween ta = FloatTween(a, 10, 1).SetLoops(-1);
  // Still in its delay when KillAll runs, so completing it has to start it first, which is why
  // b:start appears in the log. Turning auto-kill off does not save it.
  Tween tb = FloatTween(b, 10, 1).SetDelay(2).SetAutoKill(false);
  Logged(ta, "a");
  Logged(tb, "b");
  Tween made;
  ta.OnComplete([&] {
    log.push_back("a:complete");
    made = FloatTween(later, 1, 1);
  });
  Step(0.5f);
  log.clear();
  // The tween made inside a's OnComplete is neither killed nor counted, so the result is 2.
  EXPECT_EQ(store.KillAll(true), 2);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:complete", "a:kill", "b:start", "b:update", "b:complete",
                                           "b:kill"}));
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(store.ActiveCount(), 1);
}

TEST_F(TweenStoreTest, ClearFreesEverythingWithoutCallbacks) {
  float v = 0;
  Tween t = FloatTween(v, 1, 1);
  Logged(t, "t");
  store.Clear();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(store.ActiveCount(), 0);
}

TEST_F(TweenStoreTest, SlotsAreReusedAndTheStoreGrowsPastItsFirstChunk) {
  TweenStore small(1);
  TweenStore::SetCurrent(&small);
  const std::size_t firstCapacity = small.capacity();
  // More than twice the first capacity, so the store must grow while earlier tweens are alive, and
  // the handles and values of those must stay valid.
  std::vector<float> values(firstCapacity * 2 + 3, 0.0f);
  std::vector<Tween> tweens;
  for (float& v : values) tweens.push_back(FloatTween(v, 1, 1));
  EXPECT_GT(small.capacity(), firstCapacity);
  small.Update(0.5f, 0.5f);
  for (float v : values) ASSERT_NEAR(v, 0.5f, 1e-5f);
  small.Update(0.5f, 0.5f);
  EXPECT_EQ(small.ActiveCount(), 0);
  const std::size_t grown = small.capacity();
  // Each round creates as many tweens as before and finishes them in one update of 1 s. If
  // finished tweens did not give back their slots, the capacity would rise from round to round.
  for (int round = 0; round < 3; ++round) {
    for (float& v : values) FloatTween(v, 2, 1);
    small.Update(1, 1);
  }
  EXPECT_EQ(small.capacity(), grown);  // freed slots were reused
  for (float v : values) ASSERT_EQ(v, 2);
  // These handles date from the first batch; their slots have since been taken and freed by later
  // tweens, and they must still report themselves dead.
  for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
  // The small store is destroyed when the test returns, before TearDown, so the fixture's store is
  // made current again first.
  TweenStore::SetCurrent(&store);
}

}  // namespace
