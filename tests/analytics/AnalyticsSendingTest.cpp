// The analytics manager's sending rules: design-event names, the gates of
// LogEvent, the launch event's two routes, the value's precision, and the
// events that reach it from the foundation (store links) and the engine (pause).
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTestKit.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ProductAnalytics.h"
#include "src/analytics/AnalyticsNames.h"
#include "src/foundation/RemoteConfig.h"
#include "src/foundation/Utils.h"

namespace {

using namespace AnalyticsTest;
using BrevikSDKSlim::DesignEventName;
using std::nullopt;
using Opt = std::optional<std::string>;

class AnalyticsSending : public AnalyticsFixture {};

// A missing category does not stop the name once there is an action: no category with Act and
// Label gives ":Act:Label", starting with the separator. Without an action the result is the
// category alone, or an empty string.
TEST(DesignEventNames, ActionAndLabelShapeTheName) {
  struct Case {
    Opt category, action, label;
    std::string expected;
  };
  const Case cases[] = {
      {"RateUs", "Yes", "None", "RateUs:Yes:None"},
      {"Cat", "Act", nullopt, "Cat:Act"},
      {"Cat", nullopt, "Label", "Cat"},  // no action: the label is not used either
      {"Cat", nullopt, nullopt, "Cat"},
      {"Cat", "", "", "Cat::"},  // an empty string counts as present
      {"Cat", "", nullopt, "Cat:"},
      {"Cat", "Act", "", "Cat:Act:"},
      {nullopt, nullopt, "Label", ""},
      {nullopt, "Act", "Label", ":Act:Label"},
      {"", nullopt, nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(DesignEventName(c.category, c.action, c.label), c.expected);
  }
}

// The sign is not counted among the two digits, so -3 becomes "-03" rather than "-3".
TEST(DesignEventNames, LevelNumbersHaveAtLeastTwoDigits) {
  EXPECT_EQ(BrevikSDKSlim::LevelNumberText(1), "01");
  EXPECT_EQ(BrevikSDKSlim::LevelNumberText(0), "00");
  EXPECT_EQ(BrevikSDKSlim::LevelNumberText(12), "12");
  EXPECT_EQ(BrevikSDKSlim::LevelNumberText(123), "123");
  EXPECT_EQ(BrevikSDKSlim::LevelNumberText(-3), "-03");
}

// Two moments matter for the service bit: when the hub is created, which decides whether the
// service is initialised, and when the event is sent. LogEvent needs the bit at both.
TEST_F(AnalyticsSending, LogEventSendsOnlyOutsideTheEditorWithTheServiceBitSetAndInitialised) {
  struct Case {
    const char* name;
    bool editor;
    int bitsAtCreation;
    int bitsWhenSending;
    bool sent;
  };
  // The bit under test is 16. The value 60 is 32 + 16 + 8 + 4 and contains it; 44 is 32 + 8 + 4,
  // the same set without it.
  const Case cases[] = {
      {"device, product analytics on", false, 16, 16, true},
      {"device, every service", false, 60, 60, true},
      {"editor", true, 60, 60, false},
      {"bit cleared after initialisation", false, 60, 44, false},
      {"bit set but never initialised", false, 44, 60, false},
      {"bit never set", false, 44, 44, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    runtime().setWaitForWorkers(true);
    runtime().application().isEditor = c.editor;
    Build("\"AnalyticsServices\": " + std::to_string(c.bitsAtCreation));
    // Written to the field after Build, so it changes what LogEvent checks without initialising
    // the service again or undoing its initialisation.
    Analytics().AnalyticsServices = static_cast<BrevikSDKSlim::eAnalyticsServices>(c.bitsWhenSending);
    ClearJournal();
    Analytics().LogEvent("RateUs", std::string("Yes"), std::string("None"), 0);
    EXPECT_EQ(Designs(), c.sent ? std::vector<Design>{Sent("RateUs:Yes:None")} : std::vector<Design>{});
    // Progression events go to the service directly, past every gate of LogEvent.
    Storage().setCurrentLevel(1);
    // This may add design events as well, which is why the design list was compared before this
    // call.
    Analytics().LevelStarted();
    // Only the bits at creation count here. With 60 then 44 the progression event still leaves
    // although LogEvent is blocked; with 44 then 60 it does not.
    const bool initialised = (c.bitsAtCreation & 16) != 0;
    EXPECT_EQ(Progressions(), initialised ? std::vector<std::string>{"Start 02"} : std::vector<std::string>{});
  }
}

// The value 16 sets the product analytics bit alone, so the launch event follows the timer and
// does not wait for the backend.
TEST_F(AnalyticsSending, TheLaunchEventGoesOutTwoSecondsAfterStartOnlyWithTheBackendBitClear) {
  // Stored before Build, so the count is already there when the launch event picks it up as its
  // value.
  Engine::PlayerPrefs::SetInt("TotalAttempts", 12);
  Build(R"("AnalyticsServices": 16)");
  // Stops just short of the two seconds; the 0.2 further down takes the total to 2.1 and past the
  // delay.
  StepFor(1.9);
  EXPECT_TRUE(Designs().empty());
  StepFor(0.2);
  // Read back from storage instead of written as a fixed number, because the start itself may
  // change the count.
  const std::string launches = std::to_string(Storage().GameLaunchCount());
  EXPECT_EQ(Designs(), std::vector<Design>{Sent("LogAppLaunchEvent:GameLaunchCount:" + launches, 12)});
  StepFor(5);
  EXPECT_EQ(Designs().size(), 1u) << "once";
}

// The two seconds are counted from the backend-ready action, not from the start: after ten idle
// seconds the event still needs the full delay once the action has been raised.
TEST_F(AnalyticsSending, WithEveryServiceTheLaunchEventWaitsForTheBackendReadyAction) {
  Build(R"("SendGameLaunchEventAppsFlyer": true)");
  StepFor(10);
  EXPECT_TRUE(Designs().empty()) << "nothing raises the backend-ready action by itself";
  Analytics().OnFirebaseInitialized();
  StepFor(1.9);
  EXPECT_TRUE(Designs().empty());
  StepFor(0.2);
  ASSERT_EQ(Designs().size(), 1u);
  EXPECT_EQ(Designs()[0].id, "LogAppLaunchEvent:GameLaunchCount:" + std::to_string(Storage().GameLaunchCount()));
  EXPECT_TRUE(AttributionEvents().empty()) << "without a key the attribution service never started";
  // The journal is not cleared in this test, so the count covers everything since SetUp, building
  // the hub included. The launch event is the only thing the attribution service refused.
  EXPECT_EQ(Rejected("attribution"), 1) << "the launch event it was handed is rejected, and says so";
}

// For this category the action, label and value of the caller are dropped. "Whatever" and 99 are
// replaced by the stored launch count, 5, and the stored attempts, 12.
TEST_F(AnalyticsSending, TheLaunchCategoryBuildsItsOwnNameWhateverTheCallerPasses) {
  Engine::PlayerPrefs::SetInt("TotalAttempts", 12);
  Build();
  // Set after Build so that nothing done during the start can change the 5 before the event is
  // built.
  Storage().setGameLaunchCount(5);
  ClearJournal();
  Analytics().LogEvent("LogAppLaunchEvent", std::string("Whatever"), nullopt, 99);
  EXPECT_EQ(Designs(), std::vector<Design>{Sent("LogAppLaunchEvent:GameLaunchCount:5", 12)});
}

// The value travels as a double, which holds whole numbers exactly up to 2^53 and beyond that only
// some of them. The warning depends on whether this particular value changes in the conversion,
// not on its size alone.
TEST_F(AnalyticsSending, LargeValuesArriveExactlyAndAValueTheServiceCannotHoldIsReported) {
  Build();
  runtime().logger().setLogEnabled(true);  // the hub turned it off with the settings' debug switch
  std::vector<std::string> warnings;
  // The message is a view that need not outlive the call, so each warning is copied into a string
  // of its own.
  runtime().logger().SetSink([&](Engine::LogType type, std::string_view message) {
    if (type == Engine::LogType::Warning) warnings.emplace_back(message);
  });
  ClearJournal();
  // 2^24 + 1 is 16777217, the first positive whole number that a float cannot hold.
  const std::int64_t aboveFloat = (std::int64_t{1} << 24) + 1;
  Analytics().LogEvent("Coins", std::string("Total"), nullopt, aboveFloat);
  ASSERT_EQ(Designs().size(), 1u);
  EXPECT_EQ(Designs()[0].value, 16777217.0) << "a float would have sent 16777216";
  EXPECT_TRUE(warnings.empty());
  // 2^53 + 1 is 9007199254740993, which a double rounds to 9007199254740992.
  Analytics().LogEvent("Coins", std::string("Total"), nullopt, (std::int64_t{1} << 53) + 1);
  EXPECT_EQ(warnings.size(), 1u) << "beyond 2^53 the rounding is not silent";
  Analytics().LogEvent("Coins", std::string("Total"), nullopt, std::int64_t{1} << 60);
  // The smallest value is -2^63, a power of two with a sign, so a double holds it exactly.
  Analytics().LogEvent("Coins", std::string("Total"), nullopt, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(warnings.size(), 1u) << "powers of two arrive exactly";
  // The largest value is 2^63 - 1, and as a double it becomes 2^63, one more than the integer type
  // can hold. A check that converts the double back to compare must catch this case before
  // converting.
  Analytics().LogEvent("Coins", std::string("Total"), nullopt, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(warnings.size(), 2u) << "the largest value rounds up past the integers, without overflow";
  // All five events were accepted: the warning comes in addition to the event and does not hold it
  // back.
  EXPECT_EQ(Designs().size(), 5u);
}

// The links are opened through static functions and the pauses come from the runtime, so the
// events arrive only if the manager is attached to both. A part with nothing to say is sent as
// "None", as both parts are for LogOpenUrlEvent.
TEST_F(AnalyticsSending, StoreLinksAndPausesReachTheProductAnalyticsService) {
  Build();
  ClearJournal();
  BrevikSDKSlim::Utils::OpenUrlStore("com.marvane.other", "");
  BrevikSDKSlim::Utils::OpenCrossPromoUrlStore("com.marvane.third", "");
  runtime().SendApplicationPause(true);
  runtime().SendApplicationPause(false);
  Analytics().LogOpenUrlEvent();
  EXPECT_EQ(Designs(), (std::vector<Design>{Sent("OpenStoreURL:com.marvane.other:None"),
                                            Sent("OpenCrossPromoUrlStore:com.marvane.third:None"),
                                            Sent("OnApplicationPause:True:None"), Sent("OnApplicationPause:False:None"),
                                            Sent("OpenUrlAppPage:None:None")}));
}

// The events are static and outlive a manager, so a handler left behind would be called on a
// destroyed object. Handlers are counted relative to the start of the test, because others may
// already be attached.
TEST_F(AnalyticsSending, ADestroyedManagerLeavesNoHandlerOnTheStaticEvents) {
  auto& storeLinks = BrevikSDKSlim::Utils::OnStoreLinkOpened;
  auto& ready = BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent;
  const std::size_t linksBefore = storeLinks.Count();
  const std::size_t readyBefore = ready.Count();
  Build();
  EXPECT_EQ(storeLinks.Count(), linksBefore + 1);
  EXPECT_EQ(ready.Count(), readyBefore + 2) << "the launch timer and the remote settings' bootstrap";
  runtime().Destroy(Analytics().gameObject());
  // The counts are compared only after a step, which lets the requested destruction run.
  Step();
  EXPECT_EQ(storeLinks.Count(), linksBefore);
  EXPECT_EQ(ready.Count(), readyBefore + 1) << "only the remote settings' bootstrap is left";
  ClearJournal();
  // Each raise tries one way into the destroyed manager, among them the ad channel, whose handlers
  // are not counted above. The three seconds that follow outlast the two-second launch delay, so a
  // surviving timer would show up.
  BrevikSDKSlim::AdsManagerBase::BannerEventsGlobal.ShownEvent.Raise("Banner");
  BrevikSDKSlim::Utils::OpenUrlStore("com.marvane.other", "");
  ready.Raise();
  StepFor(3);
  EXPECT_TRUE(Designs().empty());
}

// The version text arrives as a design event without a value and is also kept as the service's
// first custom dimension.
TEST_F(AnalyticsSending, TheConfigVersionAndExceptionsGoStraightToTheService) {
  Build();
  ClearJournal();
  BrevikSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Raise(true);
  EXPECT_EQ(Designs(), std::vector<Design>{Direct("ConfigVersion_0.1")});
  EXPECT_EQ(runtime().Service<Engine::Services::ProductAnalytics>().customDimension01(), "ConfigVersion_0.1");
  auto& service = runtime().Service<Engine::Services::ProductAnalytics>();
  EXPECT_EQ(service.maxErrorReports(), 100);
  Analytics().LogGAException("LoadRoom", "missing key", "at LoadRoom");
  // One logged exception raises the limit on error reports by five, from 100 to 105.
  EXPECT_EQ(service.maxErrorReports(), 105);
  const auto& last = Journal().calls().back();
  EXPECT_EQ(last.call, "ErrorEvent");
  // The text is the first argument, then " Error: ", then the second; the stack trace is passed on
  // unchanged.
  EXPECT_EQ(last.arguments["message"], "LoadRoom Error: missing key");
  EXPECT_EQ(last.arguments["stackTrace"], "at LoadRoom");
  EXPECT_EQ(last.arguments["accepted"], true);
}

}  // namespace
