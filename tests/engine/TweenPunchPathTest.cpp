// Punches, path moves, local and local-axis rotations, and float properties of
// objects (the camera's field of view), driven through transforms of a runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

class TweenKindsTest : public ::testing::Test {
 protected:
  TweenKindsTest() : runtime(RuntimeSettings{}) { runtime.CreateScene("Tween kinds"); }

  TweenStore& store() { return runtime.tweens(); }
  void Step(float dt) { store().Update(dt, dt); }
  Transform* Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->transform();
  }

  static void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
  }
  // Same rotation (q and -q are the same rotation).
  static void ExpectRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, 1e-5f)
        << "got euler " << ToEulerAngles(actual).x << "," << ToEulerAngles(actual).y << ","
        << ToEulerAngles(actual).z;
  }

  Runtime runtime;
};

// ---------------------------------------------------------------- punches

// How each punch kind reads the value it shakes, as a vector comparable with the
// punch: position and scale directly; rotation as the Euler angles of
// start^-1 * rotation (the turn about the object's own axes).
struct PunchKind {
  const char* name;
  std::function<Tween(Transform*, Vector3, float, int, float)> spawn;
  std::function<Vector3(const Transform*, const Quaternion& startRotation)> offset;
};

Vector3 SignedEuler(const Quaternion& q) {
  Vector3 e = ToEulerAngles(q);
  for (int i = 0; i < 3; ++i)
    if (e[i] > 180.0f) e[i] -= 360.0f;
  return e;
}

const std::vector<PunchKind>& PunchKinds() {
  static const std::vector<PunchKind> kinds = {
      {"position", Tweens::PunchPosition,
       [](const Transform* t, const Quaternion&) { return t->localPosition() - Vector3(1, 2, 3); }},
      {"scale", Tweens::PunchScale,
       [](const Transform* t, const Quaternion&) { return t->localScale() - Vector3(2, 2, 2); }},
      {"rotation", Tweens::PunchRotation,
       [](const Transform* t, const Quaternion& start) {
         return SignedEuler(glm::inverse(start) * t->localRotation());
       }},
  };
  return kinds;
}

struct PunchRun {
  std::vector<Vector3> offsets;  // after each frame
  Vector3 endPosition, endScale;
  Quaternion endRotation;
  Quaternion startRotation;
};

class TweenPunchTest : public TweenKindsTest {
 protected:
  // Runs a Linear punch of 1 s in 1 ms frames from a known start.
  PunchRun Run(const PunchKind& kind, Vector3 punch, int vibrato, float elasticity) {
    Transform* t = Make("punched");
    t->setLocalPosition({1, 2, 3});
    t->setLocalScale({2, 2, 2});
    t->setLocalEulerAngles({10, 20, 30});
    PunchRun run;
    run.startRotation = t->localRotation();
    Tween tween = kind.spawn(t, punch, 1.0f, vibrato, elasticity).SetEase(Ease::Linear);
    for (int i = 0; i < 1000; ++i) {
      Step(0.001f);
      run.offsets.push_back(kind.offset(t, run.startRotation));
    }
    Step(0.01f);  // past the end, whatever the rounding of the thousand steps
    EXPECT_FALSE(tween.IsActive());
    run.endPosition = t->localPosition();
    run.endScale = t->localScale();
    run.endRotation = t->localRotation();
    return run;
  }
};

TEST_F(TweenPunchTest, EndsExactlyOnTheStartValue) {
  for (const PunchKind& kind : PunchKinds()) {
    for (float elasticity : {0.0f, 0.4f, 1.0f}) {
      SCOPED_TRACE(std::string(kind.name) + ", elasticity " + std::to_string(elasticity));
      const PunchRun run = Run(kind, {3, -6, 9}, 7, elasticity);
      EXPECT_EQ(run.endPosition, Vector3(1, 2, 3));
      EXPECT_EQ(run.endScale, Vector3(2, 2, 2));
      EXPECT_EQ(run.endRotation, run.startRotation);  // bit for bit, not just close
    }
  }
}

TEST_F(TweenPunchTest, TheFirstSwingReachesThePunchAndLaterOnesDieAway) {
  const Vector3 punch(0, 20, 0);
  for (const PunchKind& kind : PunchKinds()) {
    SCOPED_TRACE(kind.name);
    const PunchRun run = Run(kind, punch, 4, 1.0f);
    // Four swings of 0.25 s: peaks at 0.125, 0.375, 0.625, 0.875 of heights 1, -3/4, 1/2, -1/4.
    const float peaks[] = {1.0f, -0.75f, 0.5f, -0.25f};
    for (int k = 0; k < 4; ++k) {
      const Vector3& at = run.offsets[static_cast<std::size_t>(125 + 250 * k - 1)];
      ExpectVector(at, punch * peaks[k], 2e-3f);
    }
    float highest = 0, lowest = 0;
    for (const Vector3& o : run.offsets) {
      highest = std::max(highest, o.y);
      lowest = std::min(lowest, o.y);
      EXPECT_NEAR(o.x, 0, 1e-3f);
    }
    EXPECT_NEAR(highest, 20, 2e-3f);  // reached, never passed
    EXPECT_NEAR(lowest, -15, 2e-3f);
  }
}

TEST_F(TweenPunchTest, ElasticityScalesTheSwingsBackPastTheStart) {
  const Vector3 punch(4, -8, 2);
  for (const PunchKind& kind : PunchKinds()) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
      SCOPED_TRACE(std::string(kind.name) + ", elasticity " + std::to_string(elasticity));
      const PunchRun run = Run(kind, punch, 10, elasticity);
      // How far past the start each axis goes on the far side, as a fraction of the punch.
      float farSide = 0;
      int swingsOut = 0;
      bool out = false;
      for (const Vector3& o : run.offsets) {
        const float along = glm::dot(o, punch) / glm::dot(punch, punch);
        farSide = std::max(farSide, -along);
        if (!out && along > 0.05f) ++swingsOut;
        out = along > 0.05f;
        if (elasticity == 0.0f) {
          for (int i = 0; i < 3; ++i) EXPECT_GE(o[i] * punch[i], -1e-4f) << "axis " << i << " went past the start";
        }
      }
      // The second swing (height 9/10) is the deepest on the far side.
      EXPECT_NEAR(farSide, 0.9f * elasticity, 2e-3f);
      EXPECT_EQ(swingsOut, 5);  // ten swings, every other one towards the punch
    }
  }
}

TEST_F(TweenPunchTest, AOneSwingSquashDipsAndSpringsBack) {
  // The box's squash: its height dips towards 0.24 and comes back, in 0.3 s with
  // one swing, no elasticity and the in-out sine curve.
  Transform* box = Make("box");
  box->setLocalScale({1.5f, 1.2f, 1.5f});
  const float startY = box->localScale().y;
  Tweens::PunchScale(box, Vector3(0, 0.24f - startY, 0), 0.3f, 1, 0).SetEase(Ease::InOutSine);
  float lowest = startY;
  for (int i = 0; i < 30; ++i) {
    Step(0.01f);
    lowest = std::min(lowest, box->localScale().y);
    EXPECT_LE(box->localScale().y, startY);
    EXPECT_EQ(box->localScale().x, 1.5f);
    if (i == 14) {
      EXPECT_NEAR(box->localScale().y, 0.24f, 1e-4f);  // half way: the bottom of the dip
    }
  }
  Step(0.01f);
  EXPECT_NEAR(lowest, 0.24f, 1e-4f);
  EXPECT_EQ(box->localScale(), Vector3(1.5f, 1.2f, 1.5f));
  EXPECT_EQ(store().ActiveCount(), 0);
}

TEST_F(TweenPunchTest, CompletingEarlyLandsOnTheStart) {
  Transform* t = Make("punched");
  t->setLocalScale({1, 1, 1});
  Tween tween = Tweens::PunchScale(t, {1, 1, 1}, 1);
  Step(0.05f);
  EXPECT_NE(t->localScale(), Vector3(1, 1, 1));
  tween.Complete();
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

// ---------------------------------------------------------------- paths

class TweenPathTest : public TweenKindsTest {};

TEST_F(TweenPathTest, ALinearPathMovesAtConstantSpeedAndEndsOnTheLastPoint) {
  Transform* t = Make("walker");
  const std::array<Vector3, 3> points = {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 5, 0)};
  Tweens::Path(t, points, 3, PathType::Linear).SetEase(Ease::Linear);  // 15 units in 3 s
  const std::vector<std::pair<float, Vector3>> expected = {
      {0.5f, {2.5f, 0, 0}}, {1.5f, {7.5f, 0, 0}}, {2.0f, {10, 0, 0}}, {2.5f, {10, 2.5f, 0}}};
  float clock = 0;
  for (const auto& [time, position] : expected) {
    Step(time - clock);
    clock = time;
    SCOPED_TRACE(time);
    ExpectVector(t->position(), position);
  }
  Step(1);
  EXPECT_EQ(t->position(), Vector3(10, 5, 0));  // exactly
}

TEST_F(TweenPathTest, ACatmullRomPathCurvesThroughEveryPointAtEvenSpeed) {
  // The throw: from inside the box, over a point two units above the middle, to
  // the hover point.
  Transform* item = Make("item");
  const Vector3 down(0, 0, 0), up(4, 1, 0);
  const Vector3 mid = (down + up) * 0.5f + Vector3(0, 2, 0);
  item->setPosition(down);
  Tweens::Path(item, {down, mid, up}, 1, PathType::CatmullRom, PathMode::Full3D, 10).SetEase(Ease::Linear);
  std::vector<Vector3> trail;
  for (int i = 0; i < 100; ++i) {
    Step(0.01f);
    trail.push_back(item->position());
  }
  Step(0.01f);
  EXPECT_EQ(item->position(), up);
  // Through the middle point (frames land within 0.03 of it), and curved: a
  // quarter of the way it is well above the straight line to the middle point.
  float nearestToMid = 1e9f;
  for (const Vector3& p : trail) nearestToMid = std::min(nearestToMid, glm::length(p - mid));
  EXPECT_LT(nearestToMid, 0.035f);
  const Vector3 chord = glm::normalize(mid - down);
  const Vector3 quarter = trail[24] - down;
  EXPECT_GT(glm::cross(chord, quarter).z, 0.1f);
  // Equal time, equal distance along the curve. (By spline parameter, the
  // fastest frame would cover three times the slowest one's distance.)
  float shortest = 1e9f, longest = 0;
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const float stepLength = glm::length(trail[i] - trail[i - 1]);
    shortest = std::min(shortest, stepLength);
    longest = std::max(longest, stepLength);
  }
  EXPECT_LT(longest / shortest, 1.03f);
}

TEST_F(TweenPathTest, TheStartPositionIsPutInFrontOnlyWhenTheObjectIsElsewhere) {
  struct Case {
    const char* name;
    Vector3 start;
    bool relative;
    Vector3 half;  // a straight path at half time
    Vector3 end;
  };
  const Case cases[] = {
      {"on the first point", {0, 0, 0}, false, {5, 0, 0}, {10, 0, 0}},
      {"a hair from the first point", {0, 5e-5f, 0}, false, {5, 0, 0}, {10, 0, 0}},
      {"elsewhere: starts from where it is", {-10, 0, 0}, false, {0, 0, 0}, {10, 0, 0}},
      {"relative: offsets from the start", {-10, 0, 0}, true, {-5, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make("walker");
    t->setPosition(c.start);
    Tweens::Path(t, {Vector3(0, 0, 0), Vector3(10, 0, 0)}, 1, PathType::Linear).SetEase(Ease::Linear)
        .SetRelative(c.relative);
    Step(0.5f);
    ExpectVector(t->position(), c.half);
    Step(0.5f);
    ExpectVector(t->position(), c.end, 1e-6f);
  }
}

TEST_F(TweenPathTest, ALocalPathWorksInTheParentsSpace) {
  Transform* parent = Make("parent");
  parent->setPosition({100, 0, 0});
  parent->setLocalScale({2, 2, 2});
  Transform* child = Make("child", parent);
  Tweens::LocalPath(child, {Vector3(0, 0, 0), Vector3(0, 4, 0)}, 1, PathType::Linear).SetEase(Ease::Linear);
  Step(0.5f);
  ExpectVector(child->localPosition(), {0, 2, 0});
  Step(0.5f);
  EXPECT_EQ(child->localPosition(), Vector3(0, 4, 0));
  ExpectVector(child->position(), {100, 8, 0});
}

TEST_F(TweenPathTest, LoopsRunBackAlongThePathOrShiftIt) {
  struct Case {
    LoopType type;
    float at;  // seconds into a 1 s path of two loops
    Vector3 expected;
  };
  const Vector3 a(0, 0, 0), b(2, 0, 0), c(2, 2, 0);
  const Case cases[] = {
      {LoopType::Restart, 1.25f, {1, 0, 0}},
      {LoopType::Yoyo, 1.25f, {2, 1, 0}},
      {LoopType::Incremental, 1.25f, {3, 2, 0}},
      {LoopType::Incremental, 5.0f, {4, 4, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    Transform* t = Make("walker");
    Tweens::Path(t, {a, b, c}, 1, PathType::Linear).SetEase(Ease::Linear).SetLoops(2, k.type);
    Step(k.at);
    ExpectVector(t->position(), k.expected);
  }
}

TEST_F(TweenPathTest, DegenerateAndOverlongWaypointLists) {
  std::vector<std::string> warnings;
  Logger::Default().setLogEnabled(true);
  Logger::Default().SetSink([&](LogType type, std::string_view text) {
    if (type == LogType::Warning) warnings.emplace_back(text);
  });
  // No waypoints: the path is where the object stands.
  Transform* still = Make("still");
  still->setPosition({3, 3, 3});
  Tween none = Tweens::Path(still, std::span<const Vector3>(), 1);
  // All points the same: no length to travel.
  Transform* same = Make("same");
  same->setPosition({1, 1, 1});
  Tweens::Path(same, {Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1)}, 1);
  // Twenty points along x: only the first sixteen are kept.
  std::vector<Vector3> many;
  for (int i = 0; i < 20; ++i) many.emplace_back(static_cast<float>(i), 0, 0);
  Transform* far = Make("far");
  Tweens::Path(far, many, 1, PathType::Linear, PathMode::Full3D, 1000);
  Step(0.5f);
  EXPECT_EQ(still->position(), Vector3(3, 3, 3));
  EXPECT_EQ(same->position(), Vector3(1, 1, 1));
  Step(0.5f);
  Logger::Default().SetSink(nullptr);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(far->position(), Vector3(15, 0, 0));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("20"), std::string::npos);
  EXPECT_FALSE(Tweens::Path(nullptr, {Vector3(0, 0, 0)}, 1).IsActive());
  EXPECT_FALSE(Tweens::LocalPath(nullptr, {Vector3(0, 0, 0)}, 1).IsActive());
}

// ---------------------------------------------------------------- local rotations

class TweenLocalRotateTest : public TweenKindsTest {};

TEST_F(TweenLocalRotateTest, EulerModesTurnTheLocalRotation) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 to;
    RotateMode mode;
    float quarterY;
    float endY;
  };
  const Case cases[] = {
      {"fast through zero", {0, 340, 0}, {0, 20, 0}, RotateMode::Fast, 350, 20},
      {"beyond 360 the long way", {0, 20, 0}, {0, 340, 0}, RotateMode::FastBeyond360, 100, 340},
      {"two turns", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Under a turned parent, so world and local angles differ.
    Transform* parent = Make("parent");
    parent->setEulerAngles({0, 0, 90});
    Transform* t = Make("spinner", parent);
    t->setLocalEulerAngles(c.start);
    Tweens::LocalRotate(t, c.to, 1, c.mode).SetEase(Ease::Linear);
    Step(0.25f);
    ExpectRotation(t->localRotation(), Euler(0, c.quarterY, 0));
    Step(0.75f);
    ExpectRotation(t->localRotation(), Euler(0, c.endY, 0));
    ExpectRotation(parent->rotation(), Euler(0, 0, 90));
  }
}

TEST_F(TweenLocalRotateTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
  // Tipped over 90 degrees about X, "turn 90 about Y" is about its own Y axis,
  // not the parent's.
  struct Case {
    const char* name;
    std::function<Tween(Transform*, Vector3)> spawn;
    std::function<Quaternion(const Transform*)> read;
  };
  const std::vector<Case> cases = {
      {"local", [](Transform* t, Vector3 by) { return Tweens::LocalRotate(t, by, 1, RotateMode::LocalAxisAdd); },
       [](const Transform* t) { return t->localRotation(); }},
      {"world", [](Transform* t, Vector3 by) { return Tweens::Rotate(t, by, 1, RotateMode::LocalAxisAdd); },
       [](const Transform* t) { return t->rotation(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* parent = Make("parent");
    parent->setEulerAngles({0, 30, 0});
    Transform* t = Make("spinner", parent);
    t->setLocalEulerAngles({90, 0, 0});
    const Quaternion start = c.read(t);
    c.spawn(t, {0, 90, 0}).SetEase(Ease::Linear).SetRelative(false);  // relative by nature either way
    Step(0.5f);
    ExpectRotation(c.read(t), start * Euler(0, 45, 0));
    Step(0.5f);
    ExpectRotation(c.read(t), start * Euler(0, 90, 0));
    // Not the turn about the parent's (or world's) Y axis.
    EXPECT_LT(std::fabs(glm::dot(c.read(t), Euler(0, 90, 0) * start)), 0.99f);
    // Added again, it turns on from where it is (the rotator started twice).
    c.spawn(t, {0, 90, 0}).SetEase(Ease::Linear);
    Step(1);
    ExpectRotation(c.read(t), start * Euler(0, 180, 0));
  }
}

TEST_F(TweenLocalRotateTest, LocalAxisAddLoopsAndFullTurns) {
  Transform* t = Make("spinner");
  t->setLocalEulerAngles({0, 0, 45});
  const Quaternion start = t->localRotation();
  // 720 about its own X: a quarter of the way is half a turn (a short-way
  // rotation could never get there).
  Tween spin = Tweens::LocalRotate(t, {720, 0, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Step(0.25f);
  ExpectRotation(t->localRotation(), start * Euler(180, 0, 0));
  spin.Kill();
  t->setLocalRotation(start);
  Tweens::LocalRotate(t, {0, 0, 60}, 1, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Step(2.5f);
  ExpectRotation(t->localRotation(), start * Euler(0, 0, 150));
  EXPECT_FALSE(Tweens::LocalRotate(nullptr, {0, 0, 0}, 1).IsActive());
}

// ---------------------------------------------------------------- properties and the camera

class TweenPropertyTest : public TweenKindsTest {
 protected:
  Camera* MakeCamera(const char* name) {
    Camera* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->setFieldOfView(60);
    return camera;
  }
};

TEST_F(TweenPropertyTest, FieldOfViewTweensChainByCompletion) {
  // The focus pulse: to 57, then back to 60, half a second each.
  Camera* camera = MakeCamera("camera");
  int completes = 0;
  Tweens::FieldOfView(camera, 57, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++completes;
    Tweens::FieldOfView(camera, 60, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  });
  EXPECT_TRUE(store().IsTweeningTarget(camera));
  Step(0.25f);
  EXPECT_NEAR(camera->fieldOfView(), 58.5f, 1e-4f);
  Step(0.25f);
  EXPECT_NEAR(camera->fieldOfView(), 57, 1e-4f);
  Step(0.25f);
  EXPECT_NEAR(camera->fieldOfView(), 58.5f, 1e-4f);
  Step(0.25f);
  EXPECT_NEAR(camera->fieldOfView(), 60, 1e-4f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(store().IsTweeningTarget(camera));
}

TEST_F(TweenPropertyTest, APropertyTweenIsTheObjectsAndDiesWithIt) {
  Camera* camera = MakeCamera("camera");
  Object unrelated;
  Tween zoom = Tweens::FieldOfView(camera, 30, 1).SetEase(Ease::Linear).SetTarget(&unrelated);  // stays the camera's
  EXPECT_EQ(store().KillTarget(&unrelated), 0);
  Step(0.5f);
  EXPECT_NEAR(camera->fieldOfView(), 45, 1e-4f);
  EXPECT_EQ(store().KillTarget(camera, true), 1);
  EXPECT_NEAR(camera->fieldOfView(), 30, 1e-4f);

  // A property of a plain object: the setter is never called once it is gone.
  auto owner = std::make_unique<Object>("owner");
  float value = 0;
  int sets = 0, kills = 0;
  Tween tween = Tweens::FloatProperty(
                    owner.get(), [&](Object&) { return value; },
                    [&](Object& object, float v) {
                      EXPECT_EQ(&object, owner.get());
                      value = v;
                      ++sets;
                    },
                    4, 1)
                    .SetEase(Ease::Linear)
                    .SetRelative()
                    .OnKill([&] { ++kills; });
  value = 1;
  Step(0.5f);
  EXPECT_NEAR(value, 3, 1e-5f);
  owner.reset();
  Step(0.5f);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive() || zoom.IsActive());
  EXPECT_FALSE(Tweens::FieldOfView(nullptr, 1, 1).IsActive());
}

// ---------------------------------------------------------------- target safety of the new kinds

TEST_F(TweenKindsTest, NewKindsOnADestroyedTargetAreKilledWithoutTouchingIt) {
  const std::vector<std::pair<const char*, std::function<Tween(GameObject*)>>> kinds = {
      {"punch position", [](GameObject* g) { return Tweens::PunchPosition(g->transform(), {1, 1, 1}, 1); }},
      {"punch rotation", [](GameObject* g) { return Tweens::PunchRotation(g->transform(), {0, 30, 0}, 1); }},
      {"path", [](GameObject* g) { return Tweens::Path(g->transform(), {Vector3(0, 0, 0), Vector3(5, 5, 5)}, 1); }},
      {"local path", [](GameObject* g) { return Tweens::LocalPath(g->transform(), {Vector3(5, 5, 5)}, 1); }},
      {"local rotate", [](GameObject* g) { return Tweens::LocalRotate(g->transform(), {0, 90, 0}, 1); }},
      {"local axis add",
       [](GameObject* g) { return Tweens::LocalRotate(g->transform(), {0, 90, 0}, 1, RotateMode::LocalAxisAdd); }},
      {"field of view", [](GameObject* g) { return Tweens::FieldOfView(g->AddComponent<Camera>(), 10, 1); }},
  };
  for (const auto& [name, spawn] : kinds) {
    for (bool complete : {false, true}) {
      SCOPED_TRACE(std::string(name) + (complete ? ", completed" : ", next update"));
      GameObject* object = GameObject::Create("target");
      int completes = 0, kills = 0;
      Tween tween = spawn(object).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
      Step(0.25f);
      runtime.DestroyImmediate(object);
      if (complete) {
        tween.Complete();
      } else {
        Step(0.25f);
      }
      EXPECT_FALSE(tween.IsActive());
      EXPECT_EQ(completes, 0);
      EXPECT_EQ(kills, 1);
    }
  }
  EXPECT_EQ(store().ActiveCount(), 0);
}

}  // namespace
