// Sequences: the timeline built by appending, joining and inserting, children
// and callbacks played as the head passes them, loops, restarts, completion and
// kills (including from inside callbacks), and children whose target goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

class TweenSequenceTest : public ::testing::Test {
 protected:
  TweenSequenceTest() : runtime(RuntimeSettings{}) { runtime.CreateScene("Sequence test"); }

  TweenStore& store() { return runtime.tweens(); }
  void Step(float dt) {
    clock += dt;
    store().Update(dt, dt);
  }
  // Steps until `until` seconds in, in frames of `dt`.
  void RunTo(float until, float dt = 0.05f) {
    while (clock + dt <= until + 1e-4f) Step(dt);
  }

  // A linear tween of `value` (from what it holds when it starts) to `to`.
  Tween FloatTween(float& value, float to, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  // Records start, complete and kill of a tween as "<name>:<event>".
  Tween Logged(Tween tween, const std::string& name) {
    tween.OnStart([this, name] { log.push_back(name + ":start"); })
        .OnComplete([this, name] { log.push_back(name + ":complete"); })
        .OnKill([this, name] { log.push_back(name + ":kill"); });
    return tween;
  }
  Sequence LoggedSequence(const std::string& name) {
    return Tweens::CreateSequence()
        .OnStart([this, name] { log.push_back(name + ":start"); })
        .OnComplete([this, name] { log.push_back(name + ":complete"); })
        .OnKill([this, name] { log.push_back(name + ":kill"); });
  }
  // A callback that logs its name with the time it ran at.
  TweenCallback Mark(const std::string& name) {
    return [this, name] { log.push_back(name + "@" + Format(clock)); };
  }
  static std::string Format(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(seconds));
    return text;
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<std::string> LogWith(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& e : log)
      if (e.find(text) != std::string::npos) out.push_back(e);
    return out;
  }

  static void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }

  Runtime runtime;
  float clock = 0;
  std::vector<std::string> log;
};

// ---------------------------------------------------------------- building the timeline

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksLayOutTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Tweens::CreateSequence();
  s.Append(FloatTween(a, 10, 1))                              // 0 .. 1
      .AppendInterval(0.5f)                                   // end 1.5
      .Append(FloatTween(b, 10, 1))                           // 1.5 .. 2.5
      .Join(FloatTween(c, 10, 0.5f).SetDelay(0.25f))          // with b, after its own delay: 1.75 .. 2.25
      .Insert(0.5f, FloatTween(d, 10, 1))                     // 0.5 .. 1.5
      .InsertCallback(0, Mark("first"))
      .InsertCallback(100, Mark("past the end"))              // does not lengthen the timeline
      .PrependInterval(1)                                     // all of it one second later
      .AppendCallback(Mark("last"))                           // at 3.5
      .OnComplete(Mark("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
  struct Sample {
    float at;
    float a, b, c, d;
  };
  const Sample samples[] = {
      {0.75f, 0, 0, 0, 0},   {1.25f, 2.5f, 0, 0, 0}, {1.75f, 7.5f, 0, 0, 2.5f}, {2.5f, 10, 0, 0, 10},
      {3.0f, 10, 5, 5, 10},  {3.25f, 10, 7.5f, 10, 10}, {3.5f, 10, 10, 10, 10},
  };
  for (const Sample& sample : samples) {
    RunTo(sample.at, 0.25f);
    SCOPED_TRACE(sample.at);
    EXPECT_NEAR(a, sample.a, 1e-4f);
    EXPECT_NEAR(b, sample.b, 1e-4f);
    EXPECT_NEAR(c, sample.c, 1e-4f);
    EXPECT_NEAR(d, sample.d, 1e-4f);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first@1.000", "last@3.500", "past the end@3.500", "done@3.500"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(store().ActiveCount(), 0);  // the children went with it
}

TEST_F(TweenSequenceTest, AFadeOutTimelineWithIntervalsAndCallbacksRunsOnTime) {
  // A logo fades after a pause, then the background; marks at fixed times in
  // between; the end runs on completion and on a kill.
  float logo = 1, background = 1;
  const float logoDelay = 1, logoFade = 1.75f, backgroundDelay = 0, backgroundFade = 1.25f;
  auto build = [&] {
    Sequence s = Tweens::CreateSequence();
    s.InsertCallback(0.025f, Mark("shown"));
    s.AppendInterval(logoDelay);
    s.Append(FloatTween(logo, 0, logoFade).OnComplete(Mark("logo gone")));
    s.AppendInterval(backgroundDelay);
    s.InsertCallback(logoDelay + logoFade + backgroundDelay + backgroundFade * 0.5f, Mark("finished"));
    s.Append(FloatTween(background, 0, backgroundFade));
    s.OnComplete(Mark("end")).OnKill(Mark("end"));
    return s;
  };
  Sequence s = build();
  EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
  const float frame = 1.0f / 60.0f;
  RunTo(1, frame);
  EXPECT_NEAR(logo, 1, 1e-3f);
  RunTo(3.375f, frame);
  EXPECT_NEAR(background, 0.5f, 0.02f);
  RunTo(4.1f, frame);
  // Each mark lands on the first frame at or after its time (give or take the
  // rounding of a clock summed from sixtieths).
  auto ranAt = [&](const std::string& name) {
    for (const std::string& e : log)
      if (e.rfind(name + "@", 0) == 0) return std::stof(e.substr(name.size() + 1));
    return -1.0f;
  };
  EXPECT_NEAR(ranAt("shown"), 0.025f + frame * 0.5f, frame * 0.75f);
  EXPECT_NEAR(ranAt("logo gone"), 2.75f + frame * 0.5f, frame * 0.75f);
  EXPECT_NEAR(ranAt("finished"), 3.375f + frame * 0.5f, frame * 0.75f);
  EXPECT_NEAR(ranAt("end"), 4.0f + frame * 0.5f, frame * 0.75f);
  EXPECT_EQ(logo, 0);
  EXPECT_EQ(background, 0);
  EXPECT_EQ(LogWith("end").size(), 2u);  // completion, then the kill that follows it

  // Killed two seconds in by a reset that spares only other identifiers: the end
  // runs at once, the later marks never do, and the fades stop where they are.
  log.clear();
  logo = background = 1;
  clock = 0;
  build();
  RunTo(2, frame);
  EXPECT_EQ(store().KillAll(false, {-100, -90, 1}), 1);  // the sequence, not its children one by one
  EXPECT_EQ(LogWith("end").size(), 1u);
  const float logoAtKill = logo;
  RunTo(5, frame);
  EXPECT_TRUE(LogWith("finished").empty());
  EXPECT_TRUE(LogWith("logo gone").empty());
  EXPECT_EQ(logo, logoAtKill);
  EXPECT_EQ(background, 1);
  EXPECT_EQ(store().ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, AChildsOwnDelayAndLoopsTakeTheirPlaceOnTheTimeline) {
  float a = 0, b = 0, forever = 0;
  Sequence s = Tweens::CreateSequence()
                   .Append(FloatTween(a, 10, 1).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo))  // 0.5 .. 2.5
                   .Append(FloatTween(forever, 1, 0.5f).SetLoops(-1))                       // one loop: 2.5 .. 3
                   .Append(FloatTween(b, 10, 1));                                           // 3 .. 4
  EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
  RunTo(0.5f, 0.25f);
  EXPECT_EQ(a, 0);
  RunTo(1.0f, 0.25f);
  EXPECT_NEAR(a, 5, 1e-4f);
  RunTo(2.0f, 0.25f);
  EXPECT_NEAR(a, 5, 1e-4f);  // on the way back
  RunTo(3.0f, 0.25f);
  EXPECT_NEAR(a, 0, 1e-4f);
  EXPECT_NEAR(forever, 1, 1e-4f);
  EXPECT_EQ(b, 0);
  RunTo(4.0f, 0.25f);
  EXPECT_NEAR(b, 10, 1e-4f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, OnlyFreshTweensCanBeAddedAndOnlyBeforeTheSequenceStarts) {
  std::vector<std::string> warnings;
  Logger::Default().setLogEnabled(true);
  Logger::Default().SetSink([&](LogType type, std::string_view text) {
    if (type == LogType::Warning) warnings.emplace_back(text);
  });
  float v = 0, w = 0, x = 0, late = 0;
  Tween started = FloatTween(v, 10, 1);
  Step(0.1f);  // has started on its own
  Tween dead = FloatTween(w, 10, 1);
  dead.Kill();
  Tween fresh = FloatTween(x, 10, 1);
  Sequence other = Tweens::CreateSequence().Append(fresh);
  Sequence s = Tweens::CreateSequence();
  s.Append(started).Append(dead).Append(fresh).Append(s).Append(Tween());
  EXPECT_EQ(warnings.size(), 5u);
  EXPECT_EQ(s.Duration(), 0);
  EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
  s.AppendInterval(1);
  Step(0.1f);  // s starts
  Tween afterStart = FloatTween(late, 10, 1);
  s.Append(afterStart).AppendInterval(5).PrependInterval(5).AppendCallback(Mark("never"));
  Logger::Default().SetSink(nullptr);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(0.5f);
  EXPECT_NEAR(late, 5, 1e-4f);  // it stayed an ordinary tween
  EXPECT_NEAR(v, 7, 1e-4f);
  RunTo(2);
  EXPECT_TRUE(log.empty());
  // A non-sequence handle: the sequence calls do nothing.
  float y = 0;
  Tween plain = FloatTween(y, 1, 1);
  Sequence(plain).Append(FloatTween(y, 2, 1)).AppendInterval(3);
  EXPECT_FLOAT_EQ(plain.Duration(), 1.0f);
}

// ---------------------------------------------------------------- the throw

TEST_F(TweenSequenceTest, AJoinedPathScaleAndRotationThrowEndsOnAllThreeEndValues) {
  GameObject* item = GameObject::Create("item");
  Transform* t = item->transform();
  const Vector3 down(0, -1, 5), up(3, 2, 4);
  const Vector3 mid = (down + up) * 0.5f + Vector3(0, 2, 0);
  const Vector3 frontRotation(10, 200, -30);
  t->setPosition(down);
  t->setLocalScale({0, 0, 0});
  t->setLocalEulerAngles({0, 0, 0});
  const float duration = 1;
  int completes = 0;
  Sequence jump = Tweens::CreateSequence();
  jump.Append(Tweens::Path(t, {down, mid, up}, duration, PathType::CatmullRom, PathMode::Full3D, 10)
                  .SetEase(Ease::InOutSine))
      .Join(Tweens::Scale(t, Vector3(1, 1, 1), duration).SetEase(Ease::InOutSine))
      .Join(Tweens::LocalRotate(t, frontRotation, duration, RotateMode::Fast).SetEase(Ease::InOutSine))
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(jump.Duration(), duration);
  EXPECT_TRUE(store().IsTweeningTarget(t));
  const float frame = 1.0f / 60.0f;
  float highest = down.y;
  RunTo(0.5f, frame);
  ExpectVector(t->localScale(), {0.5f, 0.5f, 0.5f}, 0.02f);  // all three move together
  EXPECT_GT(t->position().y, 0.5f * (down.y + up.y) + 1);
  for (int i = 0; i < 40; ++i) {
    Step(frame);
    highest = std::max(highest, t->position().y);
  }
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t->position(), up);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(std::fabs(glm::dot(t->localRotation(), Euler(frontRotation))), 1.0f, 1e-5f);
  EXPECT_FALSE(jump.IsActive());
  EXPECT_EQ(store().ActiveCount(), 0);
  RunTo(3, frame);
  EXPECT_EQ(completes, 1);
}

// ---------------------------------------------------------------- callbacks and children

TEST_F(TweenSequenceTest, ChildCallbacksFireAsTheHeadPassesThem) {
  float a = 0, b = 0;
  Sequence s = LoggedSequence("seq");
  s.Append(Logged(FloatTween(a, 10, 1), "a"))
      .AppendCallback([this] { log.push_back("between"); })
      .Append(Logged(FloatTween(b, 10, 1), "b"))
      .SetDelay(0.5f);
  RunTo(0.25f, 0.25f);
  EXPECT_TRUE(log.empty());  // the sequence's delay
  RunTo(0.5f, 0.25f);        // the delay is over: the head is on 0
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start"}));
  RunTo(1.25f, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start"}));
  RunTo(1.5f, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start", "a:complete", "between", "b:start"}));
  RunTo(2.5f, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start", "a:complete", "between", "b:start", "b:complete",
                                           "seq:complete", "a:kill", "b:kill", "seq:kill"}));
}

TEST_F(TweenSequenceTest, ControlsOnAChildDoNothingWhileItsSequencePlays) {
  // From a callback of the previous child, of the child itself and of the next
  // one, and from outside: the children still play their full part.
  struct Case {
    const char* name;
    std::function<void(Tween&)> act;
  };
  const std::vector<Case> cases = {
      {"kill", [](Tween& t) { t.Kill(); }},
      {"kill with complete", [](Tween& t) { t.Kill(true); }},
      {"complete", [](Tween& t) { t.Complete(); }},
      {"pause", [](Tween& t) { t.Pause(); }},
      {"goto the end", [](Tween& t) { t.Goto(100); }},
      {"restart", [](Tween& t) { t.Restart(); }},
      {"change its timing", [](Tween& t) { t.SetDelay(5).SetLoops(3).SetAutoKill(false).SetUpdate(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    float a = 0, b = 0, x = 0;
    Tween ta = Logged(FloatTween(a, 10, 1), "a");
    Tween tb = Logged(FloatTween(b, 10, 1), "b");
    Tween tx = Logged(FloatTween(x, 10, 1).SetId(4), "x");
    Sequence s = LoggedSequence("seq").Append(ta).Append(tb).Append(tx).SetId(9);
    c.act(ta);  // from outside, before it starts
    ta.OnComplete([&] {
      log.push_back("a:complete");
      c.act(ta);  // itself
      c.act(tb);  // the next
    });
    tb.OnStart([&] {
      log.push_back("b:start");
      c.act(ta);  // the previous
    });
    EXPECT_EQ(store().Kill(4), 0);  // store-wide kills skip children
    EXPECT_EQ(store().KillTarget(nullptr), 0);
    EXPECT_TRUE(store().IsTweening(4));  // but it is tweening
    RunTo(clock + 3.0f, 0.25f);
    EXPECT_NEAR(a, 10, 1e-4f);
    EXPECT_NEAR(b, 10, 1e-4f);
    EXPECT_NEAR(x, 10, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start", "a:complete", "b:start", "b:complete", "x:start",
                                             "x:complete", "seq:complete", "a:kill", "b:kill", "x:kill", "seq:kill"}));
    EXPECT_FALSE(s.IsActive() || ta.IsActive() || tb.IsActive() || tx.IsActive());
  }
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromACallbackStopsItThere) {
  struct Case {
    const char* name;
    bool complete;
    std::vector<float> expected;  // a, b, c once it is over
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"kill", false, {10, 0, 0}, {"a:complete", "a:kill", "b:kill", "c:kill", "seq:kill"}},
      {"kill with complete",
       true,
       {10, 10, 10},
       {"a:complete", "b:start", "b:complete", "c:start", "c:complete", "seq:complete", "a:kill", "b:kill", "c:kill",
        "seq:kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    float a = 0, b = 0, cv = 0, other = 0;
    Tween ta = Logged(FloatTween(a, 10, 1), "a");
    Sequence s = LoggedSequence("seq");
    s.Append(ta).Append(Logged(FloatTween(b, 10, 1), "b")).Join(Logged(FloatTween(cv, 10, 1), "c"));
    Tween outside = FloatTween(other, 10, 4);
    ta.OnComplete([&] {
      log.push_back("a:complete");
      s.Kill(c.complete);
    });
    RunTo(clock + 0.5f, 0.25f);
    log.clear();  // "seq:start", "a:start"
    RunTo(clock + 3.0f, 0.25f);
    EXPECT_NEAR(a, c.expected[0], 1e-4f);
    EXPECT_NEAR(b, c.expected[1], 1e-4f);
    EXPECT_NEAR(cv, c.expected[2], 1e-4f);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(outside.IsActive());
    EXPECT_NEAR(other, 8.75f, 1e-3f);  // the pass went on with the rest of the store
    outside.Kill();
  }
}

TEST_F(TweenSequenceTest, ACallbackMayPauseMoveOrRestartTheSequence) {
  float a = 0, b = 0;
  int rounds = 0;
  Sequence s = LoggedSequence("seq");
  s.Append(Logged(FloatTween(a, 10, 1), "a"))
      .AppendCallback([&] {
        log.push_back("mid");
        if (++rounds == 1) s.Pause();
        if (rounds == 2) s.Restart();  // from inside its own pass: back to the start once
      })
      .Append(Logged(FloatTween(b, 10, 1), "b"));
  RunTo(1.0f, 0.25f);
  EXPECT_EQ(rounds, 1);
  RunTo(2.0f, 0.25f);
  EXPECT_EQ(b, 0);  // paused at the callback
  s.Play();
  Step(0.25f);
  EXPECT_EQ(rounds, 1);  // the callback that paused it does not fire again on resume
  EXPECT_NEAR(b, 2.5f, 1e-4f);
  s.Goto(0.5f);  // back over the callback: it fires (going back) and restarts the sequence
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  s.Play();
  RunTo(clock + 2.0f, 0.25f);
  EXPECT_EQ(rounds, 3);
  EXPECT_NEAR(a, 10, 1e-4f);
  EXPECT_NEAR(b, 10, 1e-4f);
  EXPECT_EQ(Count("seq:start"), 1);
  EXPECT_EQ(Count("a:start"), 1);
  EXPECT_EQ(Count("a:complete"), 2);
  EXPECT_EQ(Count("b:complete"), 1);
  EXPECT_EQ(Count("seq:complete"), 1);
}

TEST_F(TweenSequenceTest, AChildsCallbackMayMoveItsSequenceBackOverIt) {
  float a = 0;
  bool jumped = false;
  Sequence s = LoggedSequence("seq");
  Tween ta = Logged(FloatTween(a, 10, 1), "a");
  ta.OnUpdate([&] {
    if (a == 10 && !jumped) {
      jumped = true;
      s.Goto(0.25f, true);  // from the update that reached a's end, before a completes
    }
  });
  s.Append(ta).AppendInterval(0.5f);
  Step(1);
  EXPECT_TRUE(jumped);
  EXPECT_NEAR(a, 2.5f, 1e-4f);
  EXPECT_EQ(Count("a:complete"), 0);  // moved back before it could complete
  Step(0.75f);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(Count("a:complete"), 1);
  Step(0.5f);
  EXPECT_EQ(Count("seq:complete"), 1);
  EXPECT_EQ(Count("a:start"), 1);
}

TEST_F(TweenSequenceTest, CallbacksAtOneTimeEachFireOnceWhenOneOfThemPauses) {
  std::vector<int> fired;
  Sequence s = Tweens::CreateSequence().SetAutoKill(false);
  s.AppendInterval(1)
      .InsertCallback(0.5f, [&] {
        fired.push_back(1);
        s.Pause();
      })
      .InsertCallback(0.5f, [&] { fired.push_back(2); })
      .InsertCallback(0.5f, [&] {
        fired.push_back(3);
        s.Pause();
      });
  Step(0.75f);
  EXPECT_EQ(fired, (std::vector<int>{1}));
  s.Play();
  Step(0.1f);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
  s.Play();
  Step(0.5f);
  EXPECT_TRUE(s.IsComplete());
  s.Goto(0.25f);  // back over them: last first
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 3}));
  s.Play();
  Step(0.05f);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 3, 2, 1}));
  s.Play();
  Step(1);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 3, 2, 1, 1}));
  s.Play();
  Step(1);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 3, 2, 1, 1, 2, 3}));
}

TEST_F(TweenSequenceTest, CallbacksMayKillAnythingFromInsideTheSequence) {
  float a = 0, b = 0, x = 0, y = 0;
  Tween tx = Logged(FloatTween(x, 10, 1), "x");
  Sequence other = LoggedSequence("other");
  other.Append(Logged(FloatTween(y, 10, 1), "y"));
  Sequence s = LoggedSequence("seq");
  s.Append(Logged(FloatTween(a, 10, 1), "a"))
      .InsertCallback(0.5f, [&] {
        tx.Kill();
        other.Kill();
        store().KillAll(false, {9});  // spares this sequence (and so its children) by its identifier
      })
      .Append(Logged(FloatTween(b, 10, 1), "b"))
      .SetId(9);
  RunTo(2.0f, 0.25f);
  EXPECT_NEAR(a, 10, 1e-4f);
  EXPECT_NEAR(b, 10, 1e-4f);
  EXPECT_NEAR(x, 5, 1e-4f);
  EXPECT_NEAR(y, 5, 1e-4f);
  for (const char* entry : {"x:kill", "y:kill", "other:kill", "seq:complete", "seq:kill"}) EXPECT_EQ(Count(entry), 1);
  EXPECT_EQ(Count("x:complete") + Count("y:complete") + Count("other:complete"), 0);
  EXPECT_EQ(store().ActiveCount(), 0);
}

// ---------------------------------------------------------------- starting, restarting, zero length

TEST_F(TweenSequenceTest, RestartingReplaysFromTheFirstStartValuesAndStartsOnlyOnce) {
  // Two children on the same value: the second starts where the first ended, and
  // a rewind puts the value back on the first one's start.
  float v = 1;
  Sequence s = LoggedSequence("seq").SetAutoKill(false);
  s.InsertCallback(0, [this] { log.push_back("at zero"); })
      .Append(Logged(FloatTween(v, 5, 1), "up"))
      .AppendCallback([this] { log.push_back("between"); })
      .Append(Logged(FloatTween(v, 3, 1), "down"));
  s.Play().Play();  // playing already
  RunTo(1.5f, 0.25f);
  EXPECT_NEAR(v, 4, 1e-4f);
  v = 100;  // start values were read already; a restart does not read them again
  s.Restart();
  EXPECT_EQ(v, 1);
  RunTo(clock + 1.0f, 0.25f);
  EXPECT_NEAR(v, 5, 1e-4f);
  RunTo(clock + 1.0f, 0.25f);
  EXPECT_NEAR(v, 3, 1e-4f);
  EXPECT_TRUE(s.IsComplete());
  s.Restart();
  RunTo(clock + 2.0f, 0.25f);
  EXPECT_EQ(Count("seq:start"), 1);
  EXPECT_EQ(Count("up:start"), 1);
  EXPECT_EQ(Count("down:start"), 1);
  EXPECT_EQ(Count("at zero"), 3);
  EXPECT_EQ(Count("between"), 3);  // a restart jumps back without firing what it passes
  EXPECT_EQ(Count("up:complete"), 3);
  EXPECT_EQ(Count("seq:complete"), 2);
  EXPECT_EQ(Count("seq:kill"), 0);
  s.Kill();
  EXPECT_EQ(Count("up:kill"), 1);
  EXPECT_EQ(Count("seq:kill"), 1);
}

TEST_F(TweenSequenceTest, GotoPlaysThroughWhatItPassesAndCompleteFinishesEverything) {
  float a = 0, b = 0;
  Sequence s = LoggedSequence("seq");
  s.Append(Logged(FloatTween(a, 10, 1), "a")).AppendCallback([this] { log.push_back("mark"); });
  s.Append(Logged(FloatTween(b, 10, 1), "b")).SetDelay(3);
  s.Goto(1.5f);  // skips the delay, plays a to its end, fires the mark, half of b
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(a, 10);
  EXPECT_NEAR(b, 5, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "a:start", "a:complete", "mark", "b:start"}));
  Step(1);
  EXPECT_NEAR(b, 5, 1e-4f);  // paused there
  s.Goto(0.5f);  // back before b: b is put back on its start value, the mark fires going back
  EXPECT_EQ(b, 0);
  EXPECT_NEAR(a, 5, 1e-4f);
  EXPECT_EQ(Count("mark"), 2);
  s.Goto(1.5f);
  EXPECT_NEAR(b, 5, 1e-4f);
  EXPECT_EQ(Count("mark"), 3);
  EXPECT_EQ(Count("a:complete"), 2);
  EXPECT_EQ(Count("b:start"), 1);
  log.clear();
  s.Complete();
  EXPECT_EQ(b, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"b:complete", "seq:complete", "a:kill", "b:kill", "seq:kill"}));

  // Completing one that never started fires everything in order.
  log.clear();
  float c = 0;
  Sequence fresh = LoggedSequence("fresh");
  fresh.Append(Logged(FloatTween(c, 10, 1), "c")).AppendCallback([this] { log.push_back("mark"); });
  fresh.Kill(true);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"fresh:start", "c:start", "c:complete", "mark", "fresh:complete", "c:kill",
                                           "fresh:kill"}));
}

TEST_F(TweenSequenceTest, ZeroLengthSequencesCompleteOnTheirFirstUpdate) {
  struct Case {
    const char* name;
    int loops;
    bool completes;
  };
  for (const Case& c : {Case{"once", 1, true}, Case{"three loops", 3, true}, Case{"forever", -1, false}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    float v = 0;
    LoggedSequence("empty");
    Sequence s = LoggedSequence("seq").SetLoops(c.loops);
    s.AppendCallback([this] { log.push_back("first"); })
        .Append(Logged(FloatTween(v, 7, 0), "zero"))
        .InsertCallback(5, [this] { log.push_back("late"); });
    EXPECT_EQ(s.Duration(false), 0);
    EXPECT_TRUE(log.empty());
    Step(0.016f);
    Step(0.016f);
    EXPECT_EQ(v, 7);
    std::vector<std::string> expected = {"empty:start", "empty:complete", "empty:kill", "seq:start",
                                         "first",       "zero:start",     "zero:complete", "late"};
    if (c.completes) expected.insert(expected.end(), {"seq:complete", "zero:kill", "seq:kill"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(s.IsActive(), !c.completes);
    s.Kill();
  }
}

// ---------------------------------------------------------------- loops and ease

TEST_F(TweenSequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBack) {
  struct Case {
    const char* name;
    LoopType type;
    std::vector<float> values;  // v after each half second of a 2 s timeline played twice
    int marks;                  // the callback at 1.5 s
    int zeroMarks;              // the callback at 0
    int upCompletes;
  };
  const Case cases[] = {
      {"restart", LoopType::Restart, {3, 5, 4, 1, 3, 5, 4, 3}, 2, 2, 2},  // at 2 s the second loop begins
      {"yoyo", LoopType::Yoyo, {3, 5, 4, 3, 4, 5, 3, 1}, 2, 2, 1},
      {"incremental plays as restart", LoopType::Incremental, {3, 5, 4, 1, 3, 5, 4, 3}, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    float v = 1;
    Sequence s = LoggedSequence("seq");
    s.Append(Logged(FloatTween(v, 5, 1), "up"))
        .Append(FloatTween(v, 3, 1))
        .InsertCallback(1.5f, [this] { log.push_back("mark"); })
        .InsertCallback(0, [this] { log.push_back("zero"); })
        .SetLoops(2, c.type);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      Step(0.5f);
      EXPECT_NEAR(v, c.values[i], 1e-4f) << "after " << (i + 1) * 0.5f << " s";
    }
    EXPECT_EQ(Count("mark"), c.marks);
    EXPECT_EQ(Count("zero"), c.zeroMarks);
    EXPECT_EQ(Count("up:complete"), c.upCompletes);
    EXPECT_EQ(Count("seq:complete"), 1);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenSequenceTest, ALongFrameSkipsWholeLoopsAndInfiniteLoopsGoOn) {
  float v = 0;
  int marks = 0;
  Sequence s = Tweens::CreateSequence()
                   .Append(FloatTween(v, 10, 1))
                   .AppendCallback([&] { ++marks; })
                   .SetLoops(-1, LoopType::Restart);
  Step(0.5f);
  Step(2.25f);  // through the end of the first loop, then two loops on in one frame
  EXPECT_NEAR(v, 7.5f, 1e-4f);
  EXPECT_EQ(marks, 1);  // the end of the loop that was playing; skipped loops are not replayed
  EXPECT_EQ(s.CompletedLoops(), 2);
  for (int i = 0; i < 100; ++i) Step(0.1f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(marks, 11);
}

TEST_F(TweenSequenceTest, TheSequencesEaseShapesItsTimeline) {
  float v = 0;
  Tweens::CreateSequence().Append(FloatTween(v, 10, 2)).SetEase(Ease::InQuad);
  Step(1);  // half the time: a quarter of the timeline
  EXPECT_NEAR(v, 2.5f, 1e-4f);
  Step(1);
  EXPECT_EQ(v, 10);
  // The default is linear, and overshooting curves are held at the ends.
  float w = 0;
  Tweens::CreateSequence().Append(FloatTween(w, 10, 1));
  float o = 0;
  Tweens::CreateSequence().Append(FloatTween(o, 10, 1)).SetEase(Ease::OutBack);
  Step(0.25f);
  EXPECT_NEAR(w, 2.5f, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(o, 10);  // past the end of the timeline: held there
  Step(0.25f);
  EXPECT_EQ(o, 10);
}

TEST_F(TweenSequenceTest, AnUnscaledSequenceMovesItsChildrenInUnscaledTime) {
  float v = 0;
  Tweens::CreateSequence().Append(FloatTween(v, 10, 1)).SetUpdate(true);
  store().Update(0, 0.5f);
  EXPECT_NEAR(v, 5, 1e-4f);
}

// ---------------------------------------------------------------- targets and nesting

TEST_F(TweenSequenceTest, AChildWhoseTargetIsDestroyedIsSkippedAndTheSequenceGoesOn) {
  GameObject* first = GameObject::Create("first");
  GameObject* gone = GameObject::Create("gone");
  GameObject* last = GameObject::Create("last");
  Sequence s = LoggedSequence("seq");
  s.Append(Logged(Tweens::LocalMove(first->transform(), {1, 0, 0}, 1), "first"))
      .Append(Logged(Tweens::LocalMove(gone->transform(), {1, 0, 0}, 1), "gone"))
      .Join(Logged(Tweens::Scale(gone->transform(), 2.0f, 1), "gone scale"))
      .Append(Logged(Tweens::LocalMove(last->transform(), {1, 0, 0}, 1), "last"));
  RunTo(0.5f, 0.25f);
  runtime.DestroyImmediate(gone);  // before the head reaches it
  RunTo(3.0f, 0.25f);
  EXPECT_EQ(first->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(last->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(Count("gone:kill"), 1);
  EXPECT_EQ(Count("gone:start") + Count("gone:complete") + Count("gone scale:start"), 0);
  EXPECT_EQ(Count("seq:complete"), 1);

  // Destroyed while its child is half way, and with the sequence tied to it.
  log.clear();
  GameObject* mover = GameObject::Create("mover");
  GameObject* owner = GameObject::Create("owner");
  float after = 0;
  Sequence tied = LoggedSequence("tied");
  tied.Append(Logged(Tweens::LocalMove(mover->transform(), {4, 0, 0}, 1), "move"))
      .Append(Logged(FloatTween(after, 1, 1), "after"));
  Sequence ownerBound = LoggedSequence("bound").SetTarget(owner);
  ownerBound.Append(Logged(FloatTween(after, 1, 5), "bound child"));
  RunTo(clock + 0.5f, 0.25f);
  runtime.DestroyImmediate(mover);
  runtime.DestroyImmediate(owner);
  RunTo(clock + 2.0f, 0.25f);
  EXPECT_NEAR(after, 1, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"tied:start", "move:start", "bound:start", "bound child:start", "move:kill",
                                           "bound child:kill", "bound:kill", "after:start", "after:complete",
                                           "tied:complete", "after:kill", "tied:kill"}));
}

TEST_F(TweenSequenceTest, ASequenceInsideASequencePlaysAndDiesWithItsParent) {
  float a = 0, b = 0, c = 0;
  Sequence inner = LoggedSequence("inner");
  inner.Append(Logged(FloatTween(b, 10, 1), "b")).Append(Logged(FloatTween(c, 10, 1), "c"));
  Sequence outer = LoggedSequence("outer");
  outer.Append(Logged(FloatTween(a, 10, 1), "a")).Append(inner).SetLoops(2, LoopType::Yoyo);
  inner.Append(FloatTween(c, 0, 1));  // locked: it is in a sequence
  EXPECT_FLOAT_EQ(outer.Duration(false), 3.0f);
  RunTo(2.5f, 0.25f);
  EXPECT_NEAR(a, 10, 1e-4f);
  EXPECT_NEAR(b, 10, 1e-4f);
  EXPECT_NEAR(c, 5, 1e-4f);
  RunTo(4.5f, 0.25f);  // on the way back, half way into the inner sequence
  EXPECT_NEAR(c, 0, 1e-4f);
  EXPECT_NEAR(b, 5, 1e-4f);
  EXPECT_NEAR(a, 10, 1e-4f);
  outer.Kill();
  EXPECT_EQ(LogWith(":kill"), (std::vector<std::string>{"a:kill", "b:kill", "c:kill", "inner:kill", "outer:kill"}));
  EXPECT_EQ(Count("inner:complete"), 1);
  EXPECT_EQ(store().ActiveCount(), 0);
}

}  // namespace
