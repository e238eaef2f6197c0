// Image alpha fades: the value over time with the colour kept, zero duration,
// the tween dying with its graphic, and a null graphic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/Image.h"

namespace {

using namespace Engine;

// Steps the tween store directly instead of running frames, so elapsed time in a test is exactly
// the sum of its Update calls.
class GraphicTweensTest : public ::testing::Test {
 protected:
  GraphicTweensTest() : runtime(RuntimeSettings{}) { runtime.CreateScene("Fade test"); }

  TweenStore& store() { return runtime.tweens(); }
  void Update(float dt) { store().Update(dt, dt); }
  Image* MakeImage(const std::string& name, Color color) {
    Image* image = GameObject::Create(name)->AddComponent<Image>();
    image->setColor(color);
    return image;
  }
  // Compares with a tolerance because interpolated channels need not be exact floats.
  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
  }

  Runtime runtime;
};

TEST_F(GraphicTweensTest, FadeReadsTheAlphaAtItsStartAndKeepsTheColour) {
  Image* image = MakeImage("Panel", {0.2f, 0.4f, 0.6f, 1.0f});
  int completed = 0;
  // The delay leaves a gap in which the alpha can change before the fade reads its start value.
  GraphicTweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });

  // The start value is the alpha when the delay runs out, not at the call.
  image->setColor({0.2f, 0.4f, 0.6f, 0.8f});
  // Uses up the delay exactly, so the fade is at its start and the colour must be untouched.
  Update(0.5f);
  ExpectColor(image->color(), {0.2f, 0.4f, 0.6f, 0.8f});
  Update(0.5f);
  // Halfway from 0.8 to 0 is 0.4. A start value taken at the call would have been 1.0 and given
  // 0.5 here.
  ExpectColor(image->color(), {0.2f, 0.4f, 0.6f, 0.4f});

  // A colour change while it runs is kept; only the alpha is the tween's.
  image->setColor({0.0f, 1.0f, 0.0f, 0.4f});
  Update(0.5f);
  ExpectColor(image->color(), {0.0f, 1.0f, 0.0f, 0.0f});
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(store().ActiveCount(), 0);
  EXPECT_EQ(image->tintColor(), Color::white()) << "the tint is not the fade's";
}

TEST_F(GraphicTweensTest, ZeroDurationLandsOnTheNextUpdate) {
  struct Case {
    const char* name;
    bool relative;
    float alpha;
    float expected;
  };
  // Absolute lands on the given alpha, 0.25. Relative adds it to the alpha at the start: 0.8 - 0.5
  // = 0.3.
  const Case cases[] = {{"absolute", false, 0.25f, 0.25f}, {"relative", true, -0.5f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = MakeImage(c.name, {1.0f, 0.5f, 0.0f, 0.8f});
    int completed = 0;
    GraphicTweens::Fade(image, c.alpha, 0.0f).SetRelative(c.relative).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(image->color().a, 0.8f) << "nothing changes before the store updates";
    // A step of zero is enough to finish a tween without duration, but it does take a step.
    Update(0.0f);
    ExpectColor(image->color(), {1.0f, 0.5f, 0.0f, c.expected});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(store().ActiveCount(), 0);
    runtime.DestroyImmediate(image->gameObject());
  }
}

TEST_F(GraphicTweensTest, TheFadeBelongsToItsGraphicAndDiesWithIt) {
  struct Case {
    const char* name;
    std::function<void(Image*)> destroy;
  };
  // Covers the image going with its whole object, and the component going alone while its object
  // lives on.
  const std::vector<Case> cases = {
      {"object destroyed", [this](Image* image) { runtime.DestroyImmediate(image->gameObject()); }},
      {"image destroyed", [this](Image* image) { runtime.DestroyImmediate(image); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* doomed = MakeImage("Doomed", Color::white());
    Image* other = MakeImage("Other", Color::white());
    // Counted apart because a fade that loses its graphic must report a kill and not a completion.
    int killed = 0;
    int completed = 0;
    const Tween fade = GraphicTweens::Fade(doomed, 0.0f, 1.0f).SetEase(Ease::Linear).OnKill([&] { ++killed; })
                           .OnComplete([&] { ++completed; });
    const Tween sibling = GraphicTweens::Fade(other, 0.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_TRUE(store().IsTweeningTarget(doomed));
    Update(0.25f);

    // The graphic's memory is gone: the next update must kill the tween without touching it.
    c.destroy(doomed);
    Update(0.25f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(sibling.IsActive()) << "an equal tween on another graphic is another tween";
    // Two steps of 0.25 on a linear fade from 1 to 0 in one second leave 0.5, so the sibling lost
    // no time to the kill.
    EXPECT_NEAR(other->color().a, 0.5f, 1e-5f);

    // KillTarget finds a fade by its graphic.
    EXPECT_EQ(store().KillTarget(other), 1);
    runtime.DestroyImmediate(other->gameObject());
    // Empties the store so that the next case starts without leftovers.
    store().Clear();
  }
}

TEST_F(GraphicTweensTest, NullGraphicGivesADeadHandle) {
  int calls = 0;
  Tween fade = GraphicTweens::Fade(nullptr, 0.5f, 1.0f);
  // Chained calls on a dead handle must be harmless, so callers can build a fade without checking
  // the graphic first.
  fade.SetEase(Ease::Linear).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(store().ActiveCount(), 0);
  // Goes well past the one-second duration, so a tween that had been created after all would have
  // completed and raised the count.
  Update(2.0f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
