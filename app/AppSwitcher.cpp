#include "AppSwitcher.h"

namespace {

// Keeps the trips' stream apart from the player's, which starts from the seed itself.
constexpr std::uint64_t k_StreamSalt = 0x9E3779B97F4A7C15ull;

}  // namespace

AppSwitcher::AppSwitcher(std::uint64_t seed) : m_Random(seed ^ k_StreamSalt), m_NextTrip(Gap()) {}

// Integer draws only: the same seed gives the same gaps with any standard library.
double AppSwitcher::Gap() {
  const auto span = static_cast<std::uint64_t>(k_MaxGapSeconds - k_MinGapSeconds + 1);
  return static_cast<double>(k_MinGapSeconds) + static_cast<double>(m_Random() % span);
}

bool AppSwitcher::Due(double now) {
  if (now < m_NextTrip) return false;
  m_NextTrip = now + Gap();
  return true;
}

std::string AppOpenSummaryText(int appOpenAdsShown, int foregroundReturns) {
  return "app-open ads shown " + std::to_string(appOpenAdsShown) + " on " + std::to_string(foregroundReturns) +
         (foregroundReturns == 1 ? " return" : " returns") + " to the foreground";
}
