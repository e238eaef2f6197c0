// Tweens that write their value in place (Tweens::To with a pointer): the start
// value read when the tween starts, relative ends, the end value landed exactly,
// a null pointer, and a tween tied to the object holding its value.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

class TweenInPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenStore::SetCurrent(&store); }
  void TearDown() override { TweenStore::SetCurrent(nullptr); }
  void Step(float dt) { store.Update(dt, dt); }

  TweenStore store;
};

struct InPlaceCase {
  const char* name;
  bool relative;
  float delay;
  float startValue;  // what the value holds when the tween starts
  float midway;      // after half the duration (linear)
  float end;
};

TEST_F(TweenInPlaceTest, FloatsReadTheirStartWhenTheTweenStartsAndLandOnTheEnd) {
  const InPlaceCase cases[] = {
      {"absolute", false, 0.0f, 2.0f, 6.0f, 10.0f},
      {"relative", true, 0.0f, 2.0f, 7.0f, 12.0f},
      {"start read after the delay", false, 0.5f, 4.0f, 7.0f, 10.0f},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 1.0f;  // replaced by the start value before the tween starts
    Tween tween = Tweens::To(&value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(c.delay).SetRelative(c.relative);
    if (c.delay > 0.0f) {
      Step(c.delay / 2);
      EXPECT_EQ(value, 1.0f);  // nothing is read or written during the delay
    }
    value = c.startValue;
    Step(c.delay / 2);  // the delay runs out (or there is none): starts without moving on
    EXPECT_FLOAT_EQ(value, c.startValue);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, c.midway);
    Step(0.75f);
    EXPECT_EQ(value, c.end);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenInPlaceTest, AVector3MovesEachAxisAndYoyoLoopsComeBack) {
  Vector3 value(0, 10, -4);
  Tween tween = Tweens::To(&value, Vector3(4, 0, 4), 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value.x, 1.0f);
  EXPECT_FLOAT_EQ(value.y, 7.5f);
  EXPECT_FLOAT_EQ(value.z, -2.0f);
  Step(1.0f);  // back a quarter of the way on the second loop
  EXPECT_FLOAT_EQ(value.x, 3.0f);
  Step(1.0f);
  EXPECT_EQ(value.x, 0.0f);
  EXPECT_EQ(value.y, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenInPlaceTest, ANullValueGivesADeadHandle) {
  EXPECT_FALSE(Tweens::To(static_cast<float*>(nullptr), 1.0f, 1.0f).IsActive());
  EXPECT_FALSE(Tweens::To(static_cast<Vector3*>(nullptr), Vector3(1, 1, 1), 1.0f).IsActive());
  EXPECT_EQ(store.ActiveCount(), 0);
}

// A value inside a component: tied with SetTarget, the tween dies with the
// component's object and never writes into it again.
class Holder : public MonoBehaviour {
 public:
  float value = 0;
};

TEST(TweenInPlaceTargetTest, ATweenTiedToItsHolderDiesWithIt) {
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("test");
  Holder* holder = GameObject::Create("holder")->AddComponent<Holder>();
  bool killed = false;
  Tween tween = Tweens::To(&holder->value, 10.0f, 1.0f).SetTarget(holder).OnKill([&] { killed = true; });
  runtime.Step(0.25);
  EXPECT_GT(holder->value, 0.0f);
  EXPECT_TRUE(runtime.tweens().IsTweeningTarget(holder));
  runtime.Destroy(holder->gameObject());
  runtime.Step(0.25);  // the destruction is flushed at the end of this frame
  runtime.Step(0.25);  // and the tween finds its target gone
  EXPECT_TRUE(killed);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
