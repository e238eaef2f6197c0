#pragma once
// The player now and then leaving the game for another app and coming back,
// so the game sees the background and the foreground (and app-open ads get
// their chance) as on a device. The gaps between trips, 20 to 60 simulated
// seconds, follow the run's seed from a stream of their own, so the player's
// other choices stay those of the seed and the same seed makes the same trips.
#include <cstdint>
#include <random>
#include <string>

class AppSwitcher {
 public:
  static constexpr int k_MinGapSeconds = 20;
  static constexpr int k_MaxGapSeconds = 60;

  explicit AppSwitcher(std::uint64_t seed);

  // A trip is due at this simulated time; the next one is drawn.
  bool Due(double now);
  double nextTrip() const { return m_NextTrip; }

 private:
  double Gap();

  std::mt19937_64 m_Random;
  double m_NextTrip;
};

// The summary's words for the app-open ads: "app-open ads shown 2 on 3 returns
// to the foreground".
std::string AppOpenSummaryText(int appOpenAdsShown, int foregroundReturns);
