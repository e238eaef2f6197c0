// Steps a scene build defers until every object exists: each runs once, in the
// order deferred, with its captures kept alive exactly as long as it is, and an
// error it throws names the place that deferred it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DeferredStep.h"
#include "engine/core/Registry.h"

namespace {

using Engine::DataError;
using Engine::DeferredStep;
using Engine::LoadContext;

// A capture of the given size, holding a token whose use count shows how many
// copies of the capture are alive.
template <std::size_t Size>
struct Capture {
  std::shared_ptr<int> token;
  std::array<char, Size> padding{};
  void operator()() { ++*token; }
};

template <class T>
class DeferredStepSizes : public ::testing::Test {};
// One that fits inside the step, one that must go to the heap.
using Sizes = ::testing::Types<Capture<8>, Capture<256>>;
TYPED_TEST_SUITE(DeferredStepSizes, Sizes);

TYPED_TEST(DeferredStepSizes, RunsTheCaptureAndEndsItOnceAcrossMoves) {
  auto token = std::make_shared<int>(0);
  {
    std::vector<DeferredStep> steps;
    for (int i = 0; i < 20; ++i) steps.emplace_back(TypeParam{token});  // the vector grows and moves them
    EXPECT_EQ(token.use_count(), 21);
    DeferredStep moved = std::move(steps[3]);
    DeferredStep assigned([] {});
    assigned = std::move(steps[4]);
    EXPECT_EQ(token.use_count(), 21);  // a move neither copies nor drops the capture
    moved();
    assigned();
    for (std::size_t i = 5; i < steps.size(); ++i) steps[i]();
    EXPECT_EQ(*token, 17);
  }
  EXPECT_EQ(token.use_count(), 1);  // every capture ended, each once
}

TEST(DeferredStepTest, TakesAStdFunctionAndAMutableLambda) {
  int runs = 0;
  std::function<void()> f = [&runs] { ++runs; };
  DeferredStep fromFunction(f);
  fromFunction();
  std::string value = "moved";
  std::string received;
  DeferredStep mutableStep([&received, v = std::move(value)]() mutable { received = std::move(v); });
  mutableStep();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(received, "moved");
}

TEST(LoadContextDeferTest, RunsStepsInOrderIncludingThoseDeferredWhileResolving) {
  // Enough steps, before and during the resolution, to fill several of the
  // context's blocks of steps.
  constexpr int k_Waiting = 300;
  constexpr int k_Late = 300;
  LoadContext ctx(nullptr);
  std::vector<std::string> order;
  std::vector<std::string> expected{"a"};
  ctx.Defer([&] {
    order.push_back("a");
    // Deferred from inside a step: they run after the ones already waiting.
    for (int i = 0; i < k_Late; ++i) ctx.Defer([&order, i] { order.push_back("late" + std::to_string(i)); });
  });
  for (int i = 0; i < k_Waiting; ++i) {
    ctx.Defer([&order, i] { order.push_back("b" + std::to_string(i)); });
    expected.push_back("b" + std::to_string(i));
  }
  for (int i = 0; i < k_Late; ++i) expected.push_back("late" + std::to_string(i));
  ctx.ResolveDeferred();
  EXPECT_EQ(order, expected);
  order.clear();
  ctx.ResolveDeferred();  // resolved steps are gone
  EXPECT_TRUE(order.empty());
}

TEST(LoadContextDeferTest, AnErrorNamesWhereItsStepWasDeferred) {
  const std::string longWhere = "Room/" + std::string(500, 'x') + ": Game.Lamp.Target";
  struct Case {
    std::string where;  // where() when the failing step is deferred
    int before;         // steps deferred ahead of it
    std::string message;
  };
  for (const Case& c : {Case{"Room/Lamp: Game.Lamp.Target", 1, "Room/Lamp: Game.Lamp.Target: no object"},
                        Case{"", 1, "no object"},
                        Case{"Room/Lamp: Game.Lamp.Target", 200, "Room/Lamp: Game.Lamp.Target: no object"},
                        Case{longWhere, 500, longWhere + ": no object"}}) {
    LoadContext ctx(nullptr);
    int before = 0;
    int after = 0;
    for (int i = 0; i < c.before; ++i) {
      ctx.setWhere("Room/First" + std::to_string(i) + ": Game.First.Ok");
      ctx.Defer([&] { ++before; });
    }
    ctx.setWhere(c.where);
    ctx.Defer([] { throw DataError("no object"); });
    ctx.setWhere("Room/Other: Game.Other.Later");  // what where() says later does not matter
    ctx.Defer([&] { ++after; });
    try {
      ctx.ResolveDeferred();
      ADD_FAILURE() << "no error for " << c.where;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, 0);  // nothing after the failing step runs
    ctx.ResolveDeferred();  // nor later: the failure dropped what was left
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, 0);
  }
}

}  // namespace
