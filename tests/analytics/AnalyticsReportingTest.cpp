// What the analytics manager reports: the game loop's level hooks with their
// level numbers, and the six ad reporters on the global ad channels, with and
// without the attribution events.
#include <string>
#include <vector>

#include "AnalyticsTestKit.h"
#include "src/ads/AdNetworkError.h"

namespace {

using namespace AnalyticsTest;
using BrevikSDKSlim::AdsManagerBase;
using BrevikSDKSlim::IAdNetworkError;

class AnalyticsReporting : public AnalyticsFixture {};

// The number reported is the stored level plus one when the zero-based switch is on, and the
// stored level itself when it is off. The two cases that store 1 show the difference: "02" with
// the switch, "01" without.
TEST_F(AnalyticsReporting, LevelHooksReportTheStoredLevelNumberedFromOneByDefault) {
  struct Case {
    int stored;
    bool zeroBased;
    std::string nn;
  };
  // Stored 9 becomes "10" and stored 123 becomes "124", so the two digits are a minimum width and
  // longer numbers are not cut.
  const Case cases[] = {{1, true, "02"}, {1, false, "01"}, {9, true, "10"},
                        {0, true, "01"}, {123, false, "123"}, {123, true, "124"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nn);
    // SetUp runs once for the whole test, not once per case, so the loop repeats the worker
    // setting after each Restart.
    Restart();
    runtime().setWaitForWorkers(true);
    Build(std::string("\"IsCurrentLevelZeroBased\": ") + (c.zeroBased ? "true" : "false"));
    Storage().setCurrentLevel(c.stored);
    // Building the hub may journal events of its own, and the comparisons below are on whole
    // lists, so the journal has to be empty from here.
    ClearJournal();
    Analytics().LevelLoaded();
    Analytics().LevelStarted();
    Analytics().LevelContinued();
    Analytics().LevelCompleted();
    Analytics().LevelFailed();
    // LevelLoaded was called first but has no entry here: an accepted design event from it would
    // make the list too long and fail the test.
    EXPECT_EQ(Designs(), (std::vector<Design>{Sent("LevelStarted:LevelId:" + c.nn),
                                              Sent("LevelContinued:LevelId:" + c.nn),
                                              Sent("LevelCompleted:LevelId:" + c.nn),
                                              Sent("LevelFailed:LevelId:" + c.nn)}));
    // LevelContinued adds a design event but no progression event, so this list has three entries
    // against four above.
    EXPECT_EQ(Progressions(), (std::vector<std::string>{"Start " + c.nn, "Complete " + c.nn, "Fail " + c.nn}));
    // CurrentLevel() gives the reported number, not the stored one: stored 1 with the zero-based
    // switch reads back as 2.
    EXPECT_EQ(Analytics().CurrentLevel(), c.stored + (c.zeroBased ? 1 : 0));
  }
}

// In the editor the design events sent through LogEvent are held back. The progression event and
// the design event handed over directly still go out, the latter without a value.
TEST_F(AnalyticsReporting, ProgressionEventsLeaveInTheEditorWhereDesignEventsDoNot) {
  runtime().application().isEditor = true;
  Build();
  Storage().setCurrentLevel(1);
  ClearJournal();
  Analytics().LevelStarted();
  AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Raise("LevelCompleted");
  EXPECT_EQ(Designs(), std::vector<Design>{Direct("ad_show:interstitial:LevelCompleted")});
  EXPECT_EQ(Progressions(), std::vector<std::string>{"Start 02"});
}

// One ad event to raise, with what it must leave behind. The attribution list holds what is
// expected with the switch on; the test replaces it with an empty list when the switch is off.
struct AdCase {
  const char* name;
  std::function<void()> raise;
  std::vector<Design> designs;
  std::vector<AttributionEvent> attribution;
};

// The failure lambdas capture the error by value because they run after this function has returned
// and its local error is gone.
std::vector<AdCase> AdCases() {
  const IAdNetworkError error(3, "No fill.");
  const Pairs net{{"Network", "ironSource"}};
  // Puts the network pair first and the given pairs after it, so a placement of Home gives
  // Network, then Placement. The lists are compared in order, so the pairs must be written in the
  // order in which they are sent.
  auto with = [&](Pairs more) {
    Pairs p = net;
    p.insert(p.end(), more.begin(), more.end());
    return p;
  };
  // A shown ad gives two attribution events and a failed one gives only ad_show, with the error's
  // code as text ("3") and its description. Interstitials carry no Type pair. The rewarded design
  // events spell True and False with a capital, while the attribution values are lower case.
  return {
      {"banner shown", [] { AdsManagerBase::BannerEventsGlobal.ShownEvent.Raise("Home"); },
       {Sent("ad_show:banner:true")},
       {{"ad_banner", with({{"Placement", "Home"}})},
        {"ad_show", with({{"Type", "banner"}, {"Placement", "Home"}, {"Success", "true"}})}}},
      {"banner failed", [error] { AdsManagerBase::BannerEventsGlobal.FailedEvent.Raise("Home", error); },
       {Sent("ad_show:banner:false")},
       {{"ad_show", with({{"Type", "banner"}, {"Placement", "Home"}, {"Success", "false"}, {"ErrCode", "3"},
                          {"ErrDesc", "No fill."}})}}},
      {"interstitial shown", [] { AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Raise("LevelCompleted"); },
       {Sent("ad_show:interstitial:true"), Direct("ad_show:interstitial:LevelCompleted")},
       {{"ad_intersititial", with({{"Placement", "LevelCompleted"}})},
        {"ad_show", with({{"Placement", "LevelCompleted"}, {"Success", "true"}})}}},
      {"interstitial failed",
       [error] { AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent.Raise("LevelCompleted", error); },
       {Sent("ad_show:interstitial:false")},
       {{"ad_show", with({{"Placement", "LevelCompleted"}, {"Success", "false"}, {"ErrCode", "3"},
                          {"ErrDesc", "No fill."}})}}},
      {"rewarded success",
       [] { AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Raise("LevelFailedRevive_ReviveRV"); },
       {Sent("ad_show:rewardVideo:True"), Direct("ad_show:rewardVideo:LevelFailedRevive_ReviveRV")},
       {{"ad_reward", with({{"Placement", "LevelFailedRevive_ReviveRV"}})},
        {"ad_show", with({{"Type", "reward"}, {"Placement", "LevelFailedRevive_ReviveRV"}, {"Success", "true"}})}}},
      {"rewarded failed",
       [error] { AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Raise("LevelFailedRevive_ReviveRV", error); },
       {Sent("ad_show:rewardVideo:False")},
       {{"ad_show", with({{"Type", "reward"}, {"Placement", "LevelFailedRevive_ReviveRV"}, {"Success", "false"},
                          {"ErrCode", "3"}, {"ErrDesc", "No fill."}})}}},
  };
}

// The expected design events are the same for both switch values; only the attribution list
// depends on the switch.
TEST_F(AnalyticsReporting, AdReportersSendTheirDesignEventsAndWithTheSwitchTheAttributionEvents) {
  for (const bool attribution : {false, true}) {
    for (const AdCase& c : AdCases()) {
      SCOPED_TRACE(std::string(c.name) + (attribution ? ", attribution on" : ", attribution off"));
      Restart();
      runtime().setWaitForWorkers(true);
      // The key is set before Build, because the attribution service needs it to start, and for
      // both switch values, so an empty list with the switch off cannot come from a service that
      // never started.
      Settings().General.AppsFlyerId = "a-test-key";
      Build(std::string("\"SendAdsEventsAppsFlyer\": ") + (attribution ? "true" : "false"));
      ClearJournal();
      c.raise();
      EXPECT_EQ(Designs(), c.designs);
      EXPECT_EQ(AttributionEvents(), attribution ? c.attribution : std::vector<AttributionEvent>{});
      // The two readers above list accepted events only, so a rejected one would go unnoticed
      // there. With the switch off, this also shows that nothing was handed over and refused.
      EXPECT_EQ(Rejected("productAnalytics") + Rejected("attribution"), 0);
    }
  }
}

}  // namespace
