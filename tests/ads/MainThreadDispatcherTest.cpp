// The main-thread queue: work queued from other threads runs in the next frame
// in queue order, runs without the lock held, survives a failing action, keeps
// its first registration, and is dropped when the last dispatcher goes.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace {

using BrevikSDKSlim::MainThreadDispatcher;

class DispatcherTest : public RuntimeFixture {
 protected:
  MainThreadDispatcher* Add(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<MainThreadDispatcher>();
  }
};

TEST_F(DispatcherTest, WorkFromAnotherThreadRunsInTheNextFrameInQueueOrder) {
  Add("Dispatcher");
  std::vector<int> ran;
  std::thread worker([&] {
    MainThreadDispatcher::Post([&] { ran.push_back(1); });
    MainThreadDispatcher::Instance().Enqueue([&] {
      ran.push_back(2);
      // Queued while the step runs: it runs in the same step.
      MainThreadDispatcher::Post([&] { ran.push_back(3); });
    });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs outside a frame";
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  Step();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(DispatcherTest, ActionsRunWithTheLockReleased) {
  Add("Dispatcher");
  bool inner = false;
  MainThreadDispatcher::Post([&] {
    // A worker that queues while this action runs must not wait for it: if
    // the step held the lock, this join would never return.
    std::thread worker([&] { MainThreadDispatcher::Post([&] { inner = true; }); });
    worker.join();
  });
  Step();
  EXPECT_TRUE(inner);
}

TEST_F(DispatcherTest, AFailingActionIsReportedAndTheOthersStillRun) {
  Add("Dispatcher");
  std::vector<std::string> reports;
  Engine::Logger::Default().SetSink([&](Engine::LogType, std::string_view m) { reports.emplace_back(m); });
  std::vector<int> ran;
  MainThreadDispatcher::Post([&] { ran.push_back(1); });
  MainThreadDispatcher::Post([] { throw std::runtime_error("broken hand-off"); });
  MainThreadDispatcher::Post([&] { ran.push_back(3); });
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_FALSE(reports.empty());
  EXPECT_EQ(MainThreadDispatcher::PendingCountForTest(), 0u);
}

TEST_F(DispatcherTest, DelayedWorkWaitsForRealTimeAlsoAtTimeScaleZero) {
  Add("Dispatcher");
  Engine::Time::setTimeScale(0);
  int ran = 0;
  MainThreadDispatcher::Post([&] { ++ran; }, 0.05f);
  Step(0.02);  // taken from the queue: the wait starts here
  Step(0.02);
  Step(0.02);
  EXPECT_EQ(ran, 0) << "0.04 s of real time since it was taken";
  Step(0.02);
  EXPECT_EQ(ran, 1) << "the first frame past 0.05 s";
  StepFor(0.5, 0.02);
  EXPECT_EQ(ran, 1);
}

TEST_F(DispatcherTest, TheFirstRegistrationIsKeptAndTheNextTakesOverWhenItGoes) {
  MainThreadDispatcher* first = Add("First");
  MainThreadDispatcher* second = Add("Second");
  ASSERT_TRUE(MainThreadDispatcher::Exists());
  EXPECT_EQ(&MainThreadDispatcher::Instance(), first) << "a second dispatcher neither replaces nor clears the first";

  // Both drain the one queue; whichever steps first runs the work, once.
  int ran = 0;
  MainThreadDispatcher::Post([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 1);

  runtime().Destroy(first->gameObject());
  EXPECT_EQ(&MainThreadDispatcher::Instance(), first) << "destroyed at the end of the frame, not before";
  Step();
  EXPECT_EQ(&MainThreadDispatcher::Instance(), second);

  runtime().Destroy(second->gameObject());
  Step();
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  try {
    MainThreadDispatcher::Instance();
    FAIL() << "no dispatcher: Instance must throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), MainThreadDispatcher::k_MissingMessage);
  }
}

TEST_F(DispatcherTest, WorkStillPendingWhenTheLastDispatcherGoesIsDropped) {
  MainThreadDispatcher* only = Add("Dispatcher");
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  MainThreadDispatcher::Post([token] { ++*token; });
  token.reset();
  runtime().DestroyImmediate(only->gameObject());
  EXPECT_EQ(MainThreadDispatcher::PendingCountForTest(), 0u);
  EXPECT_TRUE(watch.expired()) << "the dropped work's captures are released";

  // Work queued with no dispatcher waits for the next one.
  int ran = 0;
  MainThreadDispatcher::Post([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 0);
  Add("Later");
  Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(DispatcherTest, ManyThreadsQueueingWhileFramesRunLoseNothingAndKeepEachThreadsOrder) {
  Add("Dispatcher");
  constexpr int k_Threads = 8;
  constexpr int k_PerThread = 400;
  std::vector<std::vector<int>> seen(k_Threads);  // main thread only
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < k_Threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < k_PerThread; ++i) MainThreadDispatcher::Post([&seen, t, i] { seen[t].push_back(i); });
      done.fetch_add(1);
    });
  }
  while (done.load() < k_Threads) Step();
  for (auto& w : workers) w.join();
  Step();
  for (int t = 0; t < k_Threads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(k_PerThread)) << "thread " << t;
    for (int i = 0; i < k_PerThread; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

}  // namespace
