// Two runtimes in one process share nothing: each has its own service journal,
// random stream, tween store and logger. A runtime made while another lives
// becomes current and hands the first back when it goes, so the two live side by
// side: the static fronts answer the current one, and each runtime's own pieces
// stay reachable (and working) through it while the other is current.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServiceJournal.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/Random.h"

namespace {

using namespace Engine;
using BrevikSDKSlim::Random;
using BrevikSDKSlim::RandomStream;
using Services::ServiceJournal;

std::vector<int> Draw(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::Range(0, 1'000'000));
  return out;
}

std::vector<std::string> CallNames(const ServiceJournal& journal) {
  std::vector<std::string> out;
  for (const auto& call : journal.calls()) out.push_back(call.service + "." + call.call);
  return out;
}

// A linear tween of `value` to 1 over one second, in the current runtime's store.
Tween Linear(float& value) {
  return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
}

TEST(TwoRuntimesTest, NothingOneRuntimeRecordsDrawsTweensOrLogsShowsInTheOther) {
  Runtime first(RuntimeSettings{});
  ServiceJournal& firstJournal = ServiceJournal::Get();
  EXPECT_EQ(&firstJournal, &first.Service<ServiceJournal>());
  EXPECT_EQ(&Logger::Default(), &first.logger());
  EXPECT_EQ(&TweenStore::Current(), &first.tweens());
  std::vector<std::string> firstLog;
  first.logger().SetSink([&](LogType, std::string_view text) { firstLog.emplace_back(text); });

  Random::Seed(5);
  const std::vector<int> seedFive = Draw(4);  // what a stream seeded with 5 gives
  Random::Seed(5);
  ASSERT_EQ(Draw(2), std::vector<int>(seedFive.begin(), seedFive.begin() + 2));
  Services::Haptics::Vibrate();
  float firstValue = 0;
  Linear(firstValue);

  {
    Runtime second(RuntimeSettings{});
    ServiceJournal& secondJournal = ServiceJournal::Get();
    ASSERT_NE(&secondJournal, &firstJournal);
    EXPECT_EQ(&Logger::Default(), &second.logger());
    EXPECT_EQ(&TweenStore::Current(), &second.tweens());
    EXPECT_TRUE(secondJournal.calls().empty()) << "the first runtime's calls do not show";
    EXPECT_EQ(second.tweens().ActiveCount(), 0) << "nor its tweens";

    Random::Seed(5);
    EXPECT_EQ(Draw(4), seedFive) << "the second stream is seeded on its own";
    Draw(10);
    Services::Haptics::Vibrate();
    Services::Haptics::Vibrate();
    std::vector<std::string> secondLog;
    second.logger().SetSink([&](LogType, std::string_view text) { secondLog.emplace_back(text); });
    Logger::Default().LogError("the second runtime's error");
    float secondValue = 0;
    Linear(secondValue).OnUpdate([] { throw std::runtime_error("second's callback"); });

    // Each runtime's store moves its own tweens and reports to its own logger,
    // whichever runtime is current.
    second.tweens().Update(0.5f, 0.5f);
    Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);  // into the current (second) store
    first.tweens().Update(0.25f, 0.25f);
    first.Service<ServiceJournal>().Record("test", "meanwhile");
    EXPECT_FLOAT_EQ(secondValue, 0.5f);
    EXPECT_FLOAT_EQ(firstValue, 0.25f);
    EXPECT_EQ(first.tweens().ActiveCount(), 1);
    EXPECT_EQ(second.tweens().ActiveCount(), 2);
    EXPECT_EQ(CallNames(secondJournal), (std::vector<std::string>{"haptics.Vibrate", "haptics.Vibrate"}));
    ASSERT_EQ(secondLog.size(), 2u);
    EXPECT_NE(secondLog[1].find("second's callback"), std::string::npos);
    EXPECT_TRUE(firstLog.empty()) << "the second runtime's reports reach only its own sink";
  }

  // The first runtime is current again, as it was left.
  EXPECT_EQ(&ServiceJournal::Get(), &firstJournal);
  EXPECT_EQ(&Logger::Default(), &first.logger());
  EXPECT_EQ(&TweenStore::Current(), &first.tweens());
  EXPECT_EQ(Draw(2), std::vector<int>(seedFive.begin() + 2, seedFive.end()))
      << "the second runtime's seeding and draws did not move the first stream";
  EXPECT_EQ(CallNames(firstJournal), (std::vector<std::string>{"haptics.Vibrate", "test.meanwhile"}));
  Logger::Default().LogWarning("the first runtime's warning");
  EXPECT_EQ(firstLog, (std::vector<std::string>{"the first runtime's warning"}));
  first.tweens().Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(firstValue, 0.5f);
}

TEST(TwoRuntimesTest, WithNoRuntimeTheFrontsFailInsteadOfUsingAHiddenStore) {
  ASSERT_FALSE(Runtime::HasCurrent());
  const std::vector<std::pair<std::string, std::function<void()>>> fronts = {
      {"ServiceJournal::Get", [] { ServiceJournal::Get(); }},
      {"Logger::Default", [] { Logger::Default(); }},
      {"Random", [] { Random::Seed(1); }},
      {"TweenStore::Current", [] { TweenStore::Current(); }},
  };
  for (const auto& [name, call] : fronts) {
    try {
      call();
      ADD_FAILURE() << name << " answered with no runtime";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("no engine runtime"), std::string::npos) << name << ": " << e.what();
    }
  }

  // A store of one's own works without a runtime, and reports to its own logger.
  TweenStore store;
  TweenStore::SetCurrent(&store);
  std::vector<std::string> reports;
  store.logger().SetSink([&](LogType, std::string_view text) { reports.emplace_back(text); });
  float value = 0;
  Linear(value).OnComplete([] { throw std::runtime_error("own store"); });
  store.Update(1, 1);
  TweenStore::SetCurrent(nullptr);
  EXPECT_FLOAT_EQ(value, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("own store"), std::string::npos);
}

}  // namespace
