// Transform tween kinds, target safety and the runtime driving the store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

// Runs transform tweens against real objects in a scene and checks the values they reach, how they
// behave once their target is gone, and how the runtime's frame loop drives them. Each test gets a
// fresh fixture and so a fresh runtime; tweens made through the factories land in that runtime's
// store without naming it. Most tests move time by updating the store directly, which leaves out
// time scale and end-of-frame deletion. The last test steps the whole runtime instead, because
// those two things are what it checks.
class TweenTransformTest : public ::testing::Test {
 protected:
  TweenTransformTest() : runtime(RuntimeSettings{}) { runtime.CreateScene("Tween test"); }

  TweenStore& store() { return runtime.tweens(); }
  // Passes the same dt for both clocks, so the runtime's timeScale has no influence on tests that
  // use this.
  void Step(float dt) { store().Update(dt, dt); }
  static void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
  // Same rotation (q and -q are the same rotation).
  static void ExpectRotation(const Quaternion& actual, const Quaternion& expected) {
    // The dot product is the cosine of half the angle between the two rotations, so a tolerance of
    // 1e-4 lets them differ by about 1.6 degrees. Taking fabs makes q and -q compare equal, and
    // normalizing first keeps the length of either quaternion out of the result.
    EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, 1e-4f)
        << "got euler " << ToEulerAngles(actual).x << "," << ToEulerAngles(actual).y << ","
        << ToEulerAngles(actual).z;
  }

  Runtime runtime;
};

// The other tests depend on this identity: they create tweens without naming a store and then
// advance runtime.tweens().
TEST_F(TweenTransformTest, FactoriesUseTheRuntimeStore) { EXPECT_EQ(&TweenStore::Current(), &runtime.tweens()); }

TEST_F(TweenTransformTest, PositionAndScaleKindsWriteTheirOwnSpace) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> spawn;
    // May read a different space from the one the tween writes, which checks the conversion
    // through the parent as well as the tween itself.
    std::function<Vector3(const Transform*)> read;
    // Expected reading after 0.5 of the 1 second; end is the reading after the full second.
    Vector3 half;
    Vector3 end;
  };
  auto world = [](const Transform* t) { return t->position(); };
  auto local = [](const Transform* t) { return t->localPosition(); };
  auto scale = [](const Transform* t) { return t->localScale(); };
  // The child starts at local (1,0,0), world (12,0,0), under a parent at (10,0,0) scaled by 2.
  const std::vector<Case> cases = {
      {"world move", [](Transform* t) { return Tweens::Move(t, {20, 0, 0}, 1); }, world, {16, 0, 0}, {20, 0, 0}},
      {"world move seen locally", [](Transform* t) { return Tweens::Move(t, {20, 0, 0}, 1); }, local, {3, 0, 0},
       {5, 0, 0}},
      {"local move", [](Transform* t) { return Tweens::LocalMove(t, {3, 0, 4}, 1); }, local, {2, 0, 2}, {3, 0, 4}},
      {"local move seen in the world", [](Transform* t) { return Tweens::LocalMove(t, {3, 0, 0}, 1); }, world,
       {14, 0, 0}, {16, 0, 0}},
      {"relative world move", [](Transform* t) { return Tweens::Move(t, {4, 2, 0}, 1).SetRelative(); }, world,
       {14, 1, 0}, {16, 2, 0}},
      {"relative local move", [](Transform* t) { return Tweens::LocalMove(t, {0, -2, 0}, 1).SetRelative(); },
       local, {1, -1, 0}, {1, -2, 0}},
      {"scale", [](Transform* t) { return Tweens::Scale(t, Vector3(3, 1, 0), 1); }, scale, {2, 1, 0.5f},
       {3, 1, 0}},
      {"uniform scale", [](Transform* t) { return Tweens::Scale(t, 3.0f, 1); }, scale, {2, 2, 2}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setLocalPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});
    // Linear makes half the time mean half the distance, which the half values rely on. It is set
    // before the first update, so the whole run uses it.
    c.spawn(child->transform()).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectVector(c.read(child->transform()), c.half);
    Step(0.5f);
    ExpectVector(c.read(child->transform()), c.end);
    // Reaching the end must also remove the tween from the store; otherwise leftovers would pile
    // up from case to case.
    EXPECT_EQ(store().ActiveCount(), 0);
    runtime.DestroyImmediate(parent);
  }
}

TEST_F(TweenTransformTest, TheStartValueIsReadWhenTheDelayEnds) {
  Transform* t = GameObject::Create("mover")->transform();
  // The delay ends at 1 s, after the object was moved to 6, so at 1.5 s the tween is halfway from
  // 6 to 10, at 8. A start value captured at creation would give 5 instead.
  Tweens::LocalMove(t, {10, 0, 0}, 1).SetDelay(1).SetEase(Ease::Linear);
  Step(0.5f);
  t->setLocalPosition({6, 0, 0});
  Step(0.5f);
  Step(0.5f);
  ExpectVector(t->localPosition(), {8, 0, 0});
}

TEST_F(TweenTransformTest, QuaternionRotationTakesTheShortestArc) {
  Transform* t = GameObject::Create("spinner")->transform();
  const Vector3 up(0, 1, 0);
  // From no rotation, 270 degrees about up is the same orientation as -90, so the shorter way
  // passes through -45.
  Tweens::LocalRotateQuaternion(t, glm::angleAxis(glm::radians(270.0f), up), 1).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectRotation(t->localRotation(), glm::angleAxis(glm::radians(-45.0f), up));  // not +135
  Step(0.5f);
  ExpectRotation(t->localRotation(), glm::angleAxis(glm::radians(-90.0f), up));

  // Relative: the offset is applied after the start rotation.
  t->setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)));
  const Quaternion offset = glm::angleAxis(glm::radians(60.0f), up);
  // The first tween has finished by now, so it cannot overwrite the new start rotation. No ease is
  // set because only the end value is checked.
  Tweens::LocalRotateQuaternion(t, offset, 1).SetRelative();
  Step(1);
  // The order of the product matters: the two axes differ, so offset * start would be another
  // rotation.
  ExpectRotation(t->localRotation(), glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)) * offset);
}

TEST_F(TweenTransformTest, EulerRotationModes) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 to;
    RotateMode mode;
    bool relative;
    float quarterY;  // the Y angle a quarter of the way
    float endY;
  };
  // Fast from 340 to 20 travels +40, so a quarter of the way is 350. FastBeyond360 from 20 to 340
  // travels the full +320 and passes 100. The relative case adds 360 to 30, passing 120 and ending
  // at 390, which is the same rotation as 30.
  const Case cases[] = {
      {"fast goes through zero", {0, 340, 0}, {0, 20, 0}, RotateMode::Fast, false, 350, 20},
      {"fast the short way back", {0, 20, 0}, {0, 340, 0}, RotateMode::Fast, false, 10, 340},
      {"beyond 360 travels two turns", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, false, 180, 0},
      {"beyond 360 goes the long way", {0, 20, 0}, {0, 340, 0}, RotateMode::FastBeyond360, false, 100, 340},
      {"relative full turn", {0, 30, 0}, {0, 360, 0}, RotateMode::Fast, true, 120, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = GameObject::Create("spinner")->transform();
    t->setEulerAngles(c.start);
    Tweens::Rotate(t, c.to, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
    // A quarter is sampled rather than a half because two turns are at 360 halfway, which looks
    // the same as not having moved.
    Step(0.25f);
    ExpectRotation(t->rotation(), Euler(0, c.quarterY, 0));
    Step(0.75f);
    ExpectRotation(t->rotation(), Euler(0, c.endY, 0));
  }
}

TEST_F(TweenTransformTest, WorldRotationUnderARotatedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setEulerAngles({0, 90, 0});
  Transform* child = GameObject::Create("child", parent->transform())->transform();
  Tweens::Rotate(child, {0, 45, 0}, 1);
  Step(1);
  ExpectRotation(child->rotation(), Euler(0, 45, 0));
  // The parent contributes 90 degrees, so a world angle of 45 needs a local angle of 45 - 90 =
  // -45.
  ExpectRotation(child->localRotation(), Euler(0, -45, 0));
}

TEST_F(TweenTransformTest, NullTargetsGiveDeadHandles) {
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
  EXPECT_FALSE(Tweens::LocalMove(nullptr, {1, 1, 1}, 1).IsActive());
  EXPECT_FALSE(Tweens::Scale(nullptr, 2.0f, 1).IsActive());
  EXPECT_FALSE(Tweens::LocalRotateQuaternion(nullptr, IdentityRotation(), 1).IsActive());
  EXPECT_FALSE(Tweens::Rotate(nullptr, {0, 0, 0}, 1).IsActive());
  // The calls must not leave an entry in the store either, not just return an inactive handle.
  EXPECT_EQ(store().ActiveCount(), 0);
}

// ---------------------------------------------------------------- target safety

TEST_F(TweenTransformTest, ATweenOnADestroyedTargetIsKilledWithoutTouchingIt) {
  struct Case {
    const char* name;
    // Each action is the first thing to reach the tween after the destroy, so each path has to
    // notice the dead target by itself.
    std::function<void(Tween&, TweenStore&)> next;  // what happens after the target is gone
  };
  const std::vector<Case> cases = {
      {"next update", [](Tween&, TweenStore& s) { s.Update(0.1f, 0.1f); }},
      {"next update while paused", [](Tween& t, TweenStore& s) { t.Pause(); s.Update(0.1f, 0.1f); }},
      {"complete", [](Tween& t, TweenStore&) { t.Complete(); }},
      {"kill with complete", [](Tween& t, TweenStore&) { t.Kill(true); }},
      {"kill all with complete", [](Tween&, TweenStore& s) { s.KillAll(true); }},
      {"goto", [](Tween& t, TweenStore&) { t.Goto(0.9f); }},
      {"restart", [](Tween& t, TweenStore&) { t.Restart(); }},
  };
  const std::vector<std::function<Tween(Transform*)>> kinds = {
      [](Transform* t) { return Tweens::Move(t, {5, 0, 0}, 1); },
      [](Transform* t) { return Tweens::LocalMove(t, {5, 0, 0}, 1); },
      [](Transform* t) { return Tweens::Scale(t, 2.0f, 1); },
      [](Transform* t) { return Tweens::LocalRotateQuaternion(t, Euler(0, 90, 0), 1); },
      [](Transform* t) { return Tweens::Rotate(t, {0, 90, 0}, 1); },
  };
  for (const Case& c : cases) {
    // Pairs every action with every tween kind, on a new object and with new counters each time.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(k));
      GameObject* object = GameObject::Create("target");
      int completes = 0, kills = 0, updates = 0;
      Tween tween = kinds[k](object->transform())
                        .OnComplete([&] { ++completes; })
                        .OnKill([&] { ++kills; })
                        .OnUpdate([&] { ++updates; });
      // One update while the target lives brings updates to 1. It must still be 1 at the end,
      // which shows the action ran no further update.
      Step(0.25f);
      runtime.DestroyImmediate(object);
      c.next(tween, store());
      EXPECT_FALSE(tween.IsActive());
      // Holds even for Complete, Kill(true) and KillAll(true): a tween whose target is gone is
      // killed, not completed.
      EXPECT_EQ(completes, 0);
      EXPECT_EQ(kills, 1);
      EXPECT_EQ(updates, 1);
      EXPECT_EQ(store().ActiveCount(), 0);
    }
  }
}

TEST_F(TweenTransformTest, ADestroyedTargetDuringTheDelayIsNeverRead) {
  GameObject* object = GameObject::Create("target");
  int starts = 0, kills = 0;
  Tween tween = Tweens::Move(object->transform(), {1, 1, 1}, 1)
                    .SetDelay(0.5f)
                    .OnStart([&] { ++starts; })
                    .OnKill([&] { ++kills; });
  Step(0.25f);
  runtime.DestroyImmediate(object);
  // Reaches 0.75 s, past the 0.5 s delay, when the start position would have been read from the
  // destroyed object.
  Step(0.5f);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTransformTest, ACallbackTweenTiedToAnObjectDiesWithIt) {
  auto owner = std::make_unique<Object>("owner");
  float value = 0;
  int sets = 0, kills = 0;
  // The setter only touches locals, so SetTarget is the tween's sole link to the owner's lifetime.
  Tween tween = Tweens::To([] { return 0.0f; },
                           [&](float v) {
                             value = v;
                             ++sets;
                           },
                           1, 1)
                    .SetTarget(owner.get())
                    .OnKill([&] { ++kills; });
  EXPECT_TRUE(store().IsTweeningTarget(owner.get()));
  Step(0.5f);
  owner.reset();
  // This step would have finished the tween, so sets staying at 1 shows the setter was not called
  // again.
  Step(0.5f);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTransformTest, KillTargetKillsOnlyThatTargetsTweens) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Object unrelated;
  // Same settings on two targets: two tweens.
  Tween onA = Tweens::LocalMove(a, {4, 0, 0}, 1);
  Tween alsoOnA = Tweens::Scale(a, 2.0f, 1).SetTarget(&unrelated);  // its own target wins
  Tween onB = Tweens::LocalMove(b, {4, 0, 0}, 1);
  float value = 0;
  Tween tied = Tweens::To([] { return 0.0f; }, [&](float v) { value = v; }, 3, 1).SetTarget(a);
  EXPECT_EQ(store().KillTarget(&unrelated), 0);
  // The three are the move, the scale and the tied callback tween. Passing true completes them
  // first, which is why the values below are the end values although no time has passed.
  EXPECT_EQ(store().KillTarget(a, true), 3);
  ExpectVector(a->localPosition(), {4, 0, 0});
  ExpectVector(a->localScale(), {2, 2, 2});
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(onA.IsActive() || alsoOnA.IsActive() || tied.IsActive());
  EXPECT_TRUE(onB.IsActive());
  EXPECT_FALSE(store().IsTweeningTarget(a));
  EXPECT_TRUE(store().IsTweeningTarget(b));
}

// ---------------------------------------------------------------- driven by the runtime

TEST_F(TweenTransformTest, TheRuntimeAdvancesTweensEachFrameAndKillsThemAfterADestroy) {
  GameObject* object = GameObject::Create("target");
  int kills = 0;
  Tween move = Tweens::LocalMove(object->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnKill([&] { ++kills; });
  float unscaled = 0;
  // SetUpdate(true) puts this tween on unscaled time, so it keeps running while timeScale is 0 and
  // reaches 0.5 after two frames.
  Tweens::To([] { return 0.0f; }, [&](float v) { unscaled = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  runtime.Step(0.25);
  ExpectVector(object->transform()->localPosition(), {2.5f, 0, 0});
  runtime.time().timeScale = 0;
  runtime.Step(0.25);
  ExpectVector(object->transform()->localPosition(), {2.5f, 0, 0});
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  runtime.time().timeScale = 1;
  runtime.Destroy(object);  // deleted at the end of the next frame; that frame's tweens still see it
  runtime.Step(0.25);
  EXPECT_EQ(kills, 0);
  EXPECT_TRUE(move.IsActive());
  // The move has had at most 0.75 s of its 1 s of scaled time, so the kill comes from the
  // destroyed target and not from the tween finishing.
  runtime.Step(0.25);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
