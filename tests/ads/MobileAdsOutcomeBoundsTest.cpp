// The simulated ads service's outcomes file is outside input: counts and
// durations out of their bounds are refused when the file is read (the service
// then runs on its defaults), and a worker thread the system refuses is an
// error, not an abort.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/core/Logger.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"
#include "engine/services/MobileAdsDelivery.h"
#include "engine/services/MobileAdsOutcomes.h"

namespace {

using namespace Engine::Services;
using nlohmann::json;

TEST(MobileAdsOutcomeBounds, CountsAndDurationsOutOfBoundsAreRefusedNamingTheKey) {
  struct Case {
    const char* what;
    json data;
    const char* key;
  };
  const Case cases[] = {
      {"a thread per worker past the bound", {{"workerThreads", 100000}}, "workerThreads"},
      {"no worker", {{"workerThreads", 0}}, "workerThreads"},
      {"a fraction of a worker", {{"workerThreads", 1.5}}, "workerThreads"},
      {"a count past any integer", {{"workerThreads", 1e300}}, "workerThreads"},
      {"an ad that never closes", {{"formats", {{"interstitial", {{"closeSeconds", -1}}}}}}, "closeSeconds"},
      {"a scripted ad that never closes",
       {{"script", {{"rewarded", {{"shows", json::array({{{"closeSeconds", -1}}})}}}}}},
       "closeSeconds"},
      {"a load that takes a year", {{"formats", {{"banner", {{"loadDelaySeconds", 3e7}}}}}}, "loadDelaySeconds"},
      {"a fill rate above one", {{"formats", {{"rewarded", {{"fillRate", 2}}}}}}, "fillRate"},
      {"a negative reward rate", {{"formats", {{"rewarded", {{"rewardRate", -0.5}}}}}}, "rewardRate"},
      {"a negative paid value", {{"formats", {{"banner", {{"paidValueMicros", -1}}}}}}, "paidValueMicros"},
      {"an error code past int", {{"script", {{"banner", {{"loads", json::array({{{"errorCode", 1e12}}})}}}}}},
       "errorCode"},
      {"a negative seed", {{"seed", -1}}, "seed"},
      {"a consent that never answers", {{"consent", {{"delaySeconds", 1e9}}}}, "delaySeconds"},
      {"an initialisation that never ends", {{"initialization", {{"delaySeconds", -3}}}}, "delaySeconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      MobileAdsSettings::FromJson(c.data);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

TEST(MobileAdsOutcomeBounds, ValuesAtTheBoundsAreKept) {
  const MobileAdsSettings s = MobileAdsSettings::FromJson(
      {{"workerThreads", 16},
       {"seed", 4294967295u},
       {"formats", {{"interstitial", {{"closeSeconds", 0}, {"fillRate", 1}, {"loadDelaySeconds", 600}}}}},
       {"script", {{"rewarded", {{"shows", json::array({{{"rewardSeconds", -1}, {"closeSeconds", 5}}})}}}}}});
  EXPECT_EQ(s.workerThreads, 16);
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.formats[static_cast<std::size_t>(AdFormat::Interstitial)].loadDelaySeconds, 600);
  EXPECT_EQ(s.scriptedShows[static_cast<std::size_t>(AdFormat::Rewarded)].at(0).rewardSeconds, -1);
}

// The file names itself in the refusal, so the service's message says which file to mend.
TEST(MobileAdsOutcomeBounds, AFileWithABadCountIsRefusedNamingTheFile) {
  TempDir dir("snug-ads-bounds");
  std::ofstream(dir / "mobile-ads.json") << R"({"workerThreads": 100000})";
  try {
    MobileAdsSettings::Load(dir / "mobile-ads.json");
    FAIL() << "accepted";
  } catch (const Engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("mobile-ads.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("100000"), std::string::npos) << e.what();
  }
}

// The service itself: a refused file is said on the log even with logging
// switched off (as the shipped settings have it), and the session runs on the
// defaults, whose ads close.
TEST(MobileAdsOutcomeBounds, TheServiceSaysWhyAndRunsOnTheDefaults) {
  TempDir content("snug-ads-content");
  TempDir data("snug-ads-data");
  std::filesystem::create_directories(content / "services");
  std::ofstream(content / MobileAds::k_SettingsFile)
      << R"({"workerThreads": 100000, "formats": {"interstitial": {"closeSeconds": -1}}})";
  Engine::RuntimeSettings settings;
  settings.contentDir = content.path();
  settings.dataDir = data.path();
  Engine::Runtime runtime(std::move(settings));
  std::vector<std::string> logged;
  runtime.logger().SetSink([&](Engine::LogType, std::string_view line) { logged.emplace_back(line); });
  runtime.logger().setLogEnabled(false);
  const MobileAdsSettings& used = runtime.Service<MobileAds>().settings();
  EXPECT_EQ(used.workerThreads, MobileAdsSettings::Defaults().workerThreads);
  EXPECT_EQ(used.formats[static_cast<std::size_t>(AdFormat::Interstitial)].closeSeconds,
            MobileAdsSettings::Defaults().formats[static_cast<std::size_t>(AdFormat::Interstitial)].closeSeconds);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("workerThreads"), std::string::npos) << logged[0];
}

// Before, the delivery destroyed its started (joinable) threads on the way out
// of the constructor: std::terminate.
TEST(MobileAdsOutcomeBounds, AWorkerThreadTheSystemRefusesIsAnErrorAndTheStartedOnesAreJoined) {
  std::atomic<int> started{0};
  const CallbackDelivery::ThreadStarter refuseThird = [&](std::function<void()> body) {
    if (started == 2) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    ++started;
    return std::thread(std::move(body));
  };
  try {
    CallbackDelivery delivery(4, refuseThird);
    FAIL() << "the delivery started without its third worker";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("worker thread 3 of 4"), std::string::npos) << e.what();
  }
  EXPECT_EQ(started.load(), 2);
}

}  // namespace
