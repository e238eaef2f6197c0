// The simulated ads service's outcomes file (content/services/mobile-ads.json).
// Whatever it holds is either refused with DataError or read into settings the
// service can run on: a bounded worker count, durations that end, rates that
// are probabilities; and the outcomes drawn from them are the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Registry.h"
#include "engine/services/MobileAdsOutcomes.h"

namespace {

using namespace Engine::Services;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Ends(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= 600; }
bool Rate(double p) { return std::isfinite(p) && p >= 0 && p <= 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Fuzz::ParseJson(Fuzz::Text(data, size, 64 << 10));
  if (!json) return 0;
  MobileAdsSettings settings;
  try {
    settings = MobileAdsSettings::FromJson(*json);
  } catch (const Engine::DataError& e) {
    Fuzz::Refused(e);
    return 0;
  }
  Require(settings.workerThreads >= 1 && settings.workerThreads <= 16);
  Require(Ends(settings.initDelaySeconds) && Ends(settings.consent.delaySeconds));
  for (const FormatBehaviour& b : settings.formats)
    Require(Rate(b.fillRate) && Rate(b.showFailRate) && Rate(b.rewardRate) && Ends(b.loadDelaySeconds) &&
            Ends(b.closeSeconds) && b.paidValueMicros >= 0);
  OutcomeSource source(settings);
  for (int round = 0; round < 4; ++round) {
    for (std::size_t f = 0; f < k_AdFormatCount; ++f) {
      const auto format = static_cast<AdFormat>(f);
      Require(Ends(source.NextLoad(format).delaySeconds));
      const ShowOutcome show = source.NextShow(format);
      Require(Ends(show.closeSeconds) && std::isfinite(show.rewardSeconds));
    }
  }
  return 0;
}
