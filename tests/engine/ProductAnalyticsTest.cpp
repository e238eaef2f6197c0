// The product-analytics stand-in accepts and rejects as the real service does,
// and writes both verdicts to the journal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/ProductAnalytics.h"
#include "engine/services/ServiceJournal.h"

namespace {

using Engine::Services::ProductAnalytics;
using Engine::Services::ProgressionStatus;
using Engine::Services::ServiceJournal;

// Gives each test its own runtime with default settings and takes the service from it. Verdicts
// are checked twice: by the returned bool and by the arguments the journal recorded.
class ProductAnalyticsTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime{Engine::RuntimeSettings{}};
  ProductAnalytics& service() { return runtime.Service<ProductAnalytics>(); }
  // Needs at least one journaled call, since back() on an empty list is undefined. It refers to
  // the latest entry, so read it before the next service call.
  static const nlohmann::json& LastArguments() { return ServiceJournal::Get().calls().back().arguments; }
};

TEST_F(ProductAnalyticsTest, EventIdsFollowTheServicesRules) {
  struct Case {
    std::string id;
    bool valid;
  };
  // Sits exactly on the length limit: 64 characters pass as one part, and one more "a" makes 65
  // and fails.
  const std::string part64(64, 'a');
  const Case cases[] = {
      {"LevelStarted:LevelId:02", true},
      {"a:b:c:d:e", true},
      {"a:b:c:d:e:f", false},  // six parts
      {"OpenStoreURL:com.marvane.snug:None", true},
      {"Rate us (yes)!?:x_y-z", true},
      {"ad_show:interstitial:", false},  // an empty part
      {":a", false},
      {"", false},
      {part64 + ":b", true},
      {part64 + "a:b", false},  // 65 characters
      {"tab\there", false},
      {"slash/part", false},
      {"ümlaut", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // CheckEventId returns the reason for a refusal, so empty text means the id is valid. It is
    // static and needs no initialised service.
    EXPECT_EQ(ProductAnalytics::CheckEventId(c.id).empty(), c.valid) << ProductAnalytics::CheckEventId(c.id);
  }
}

// The two refused events and Initialize make three journal entries; sending the refused events
// later would add more.
TEST_F(ProductAnalyticsTest, EventsBeforeInitialiseAreDroppedAndRecordedAsRejected) {
  EXPECT_FALSE(service().NewDesignEvent("ad_show:interstitial:Home"));
  EXPECT_EQ(LastArguments()["rejected"], "the service is not initialised");
  EXPECT_FALSE(service().NewProgressionEvent(ProgressionStatus::Start, "02"));
  EXPECT_EQ(LastArguments()["accepted"], false);
  service().Initialize();
  // Nothing was queued: only what comes after the initialisation is sent.
  EXPECT_EQ(ServiceJournal::Get().calls().size(), 3u);
  EXPECT_TRUE(service().NewProgressionEvent(ProgressionStatus::Complete, "02"));
  EXPECT_EQ(LastArguments()["status"], "Complete");
  // An explicit zero is still recorded as a value.
  EXPECT_TRUE(service().NewDesignEvent("RateUs:Yes:None", 0));
  EXPECT_EQ(LastArguments()["value"], 0.0);
}

TEST_F(ProductAnalyticsTest, InvalidValuesDimensionsAndErrorsBeyondTheCapAreRejected) {
  // The allowed values are listed before Initialize; the second one tried below is not among them.
  service().settings().customDimensions01 = {"ConfigVersion_0.1"};
  service().Initialize();
  EXPECT_FALSE(service().NewDesignEvent("Coins:Total", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(service().NewProgressionEvent(ProgressionStatus::Fail, "a:b")) << "a progression name is one part";
  EXPECT_TRUE(service().SetCustomDimension01("ConfigVersion_0.1"));
  EXPECT_FALSE(service().SetCustomDimension01("ConfigVersion_9"));
  // The refused value must not replace or clear the accepted one.
  EXPECT_EQ(service().customDimension01(), "ConfigVersion_0.1");
  // With a cap of 1 the first report uses up the allowance, so the identical second one is refused
  // for the cap.
  service().SetMaxErrorReports(1);
  EXPECT_TRUE(service().NewExceptionEvent("Load Error: missing", "at Load"));
  EXPECT_FALSE(service().NewExceptionEvent("Load Error: missing", "at Load"));
  EXPECT_EQ(LastArguments()["rejected"], "the error-report cap is reached");
}

}  // namespace
