// The player's trips to another app: seeded and repeatable, their gaps in
// bounds, and a session's app-open ads counted the same in its lines, its
// summary and its JSON summary.
#include "AppSwitcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "TempDir.h"

namespace {

// Trips feeds a switcher frame times a sixtieth of a second apart and collects those at which Due
// answers true, so that seeds can be compared and gaps measured. The session test plays twenty
// levels from a fixed seed into a string stream, then holds the printed lines, the returned
// summary and its JSON against one another. Count does the matching by tallying a phrase in the
// output.
std::vector<double> Trips(std::uint64_t seed, double until) {
  AppSwitcher switcher(seed);
  std::vector<double> trips;
  for (double now = 0; now < until; now += 1.0 / 60)
    if (switcher.Due(now)) trips.push_back(now);
  return trips;
}

TEST(AppSwitcher, TheSameSeedMakesTheSameTripsWithGapsInBounds) {
  const std::vector<double> trips = Trips(4, 1000);
  EXPECT_EQ(trips, Trips(4, 1000));
  EXPECT_NE(trips, Trips(5, 1000));
  // An empty list would pass the loop below without checking a single gap, so the test stops here
  // if there are too few trips.
  ASSERT_GE(trips.size(), 1000u / AppSwitcher::k_MaxGapSeconds);
  double last = 0;
  for (double t : trips) {
    EXPECT_GE(t - last, AppSwitcher::k_MinGapSeconds - 1e-6);
    // Due is asked once a frame, so a trip can be noticed up to 1/60 s late; the bound allows for
    // that frame, and 1e-6 for rounding in the summed times.
    EXPECT_LE(t - last, AppSwitcher::k_MaxGapSeconds + 1.0 / 60 + 1e-6);
    last = t;
  }
}

TEST(AppSwitcher, SummaryWords) {
  EXPECT_EQ(AppOpenSummaryText(2, 3), "app-open ads shown 2 on 3 returns to the foreground");
  EXPECT_EQ(AppOpenSummaryText(0, 1), "app-open ads shown 0 on 1 return to the foreground");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(AppSwitcher, ASessionShowsAppOpenAdsOnTheWayBackAndCountsThem) {
  TempDir data;
  PlayOptions options;
  options.levels = 20;
  options.seed = 4;
  options.dataDir = data.path();
  options.contentDir = SNUG_CONTENT_DIR;
  std::ostringstream out;
  const PlaySummary summary = RunPlaySession(options, out);
  const std::string text = out.str();
  EXPECT_GT(summary.appOpenAdsShown, 0);
  EXPECT_LE(summary.appOpenAdsShown, summary.foregroundReturns) << "one app-open ad at most per return";
  EXPECT_EQ(Count(text, "] ad shown: appOpen "), static_cast<std::size_t>(summary.appOpenAdsShown));
  // Departures and returns must both equal the summary's returns, so a session that ended with the
  // player still away would fail.
  EXPECT_EQ(Count(text, "] app sent to the background\n"), static_cast<std::size_t>(summary.foregroundReturns));
  EXPECT_EQ(Count(text, "] app back in the foreground\n"), static_cast<std::size_t>(summary.foregroundReturns));
  EXPECT_NE(text.find("summary: " + AppOpenSummaryText(summary.appOpenAdsShown, summary.foregroundReturns) + "\n"),
            std::string::npos);
  const nlohmann::json json = SummaryJson(summary);
  EXPECT_EQ(json["appOpenAdsShown"], summary.appOpenAdsShown);
  EXPECT_EQ(json["foregroundReturns"], summary.foregroundReturns);
}

}  // namespace
