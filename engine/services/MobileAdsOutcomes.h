#pragma once
// What the simulated ads service answers: per format and per call, a load fills
// or reports no fill with an error code, and a show opens and closes (with or
// without a reward) or fails to open. Scripted outcomes are used first, in the
// order given; once a format's script is used up, a seeded generator answers
// like a well-filled network, so a session is repeatable for a given seed.
//
// The settings come from content/services/mobile-ads.json (see Load); every key
// is optional and falls back to the documented default.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/MobileAdsTypes.h"

namespace Engine::Services {

struct LoadOutcome {
  bool fill = true;
  int errorCode = static_cast<int>(AdErrorCode::NoFill);
  std::string message = "No fill.";
  double delaySeconds = 0;  // from the load call to its completion, in real time
};

struct ShowOutcome {
  bool opens = true;  // false: the content fails to open with the error below
  int errorCode = static_cast<int>(AdErrorCode::ShowFailed);
  std::string message = "The ad could not be shown.";
  bool rewardEarned = true;   // rewarded ads only
  // From the show to the close; below 0 the ad never closes (scripted from code
  // only: the settings file keeps every duration within 0..600 s).
  double closeSeconds = 0;
  double rewardSeconds = -1;  // from the show to the reward; below 0 with the close
  bool clicked = false;       // the user taps the ad once it is open (scripted only)
};

// The generator's behaviour for one format.
struct FormatBehaviour {
  double fillRate = 1.0;
  double loadDelaySeconds = 0.5;
  double showFailRate = 0.0;
  double rewardRate = 1.0;  // share of rewarded shows watched to the end
  double closeSeconds = 3.0;
  std::int64_t paidValueMicros = 1000;
};

enum class ConsentFormOutcome { Consent = 0, Dismiss = 1, Error = 2 };

struct ConsentSettings {
  // The hash of this simulated device's advertising identifier, as a consent
  // module reports it to developers for their test-device lists.
  std::string deviceIdHash = "00000000000000000000000000000000";
  bool inEea = false;  // the device's real geography
  ConsentFormOutcome formOutcome = ConsentFormOutcome::Consent;
  ConsentFormOutcome privacyFormOutcome = ConsentFormOutcome::Consent;
  double delaySeconds = 0.2;
};

struct MobileAdsSettings {
  std::uint32_t seed = 1;
  int workerThreads = 2;
  double initDelaySeconds = 0.3;
  bool initCompletes = true;
  std::array<FormatBehaviour, k_AdFormatCount> formats{};
  std::array<std::vector<LoadOutcome>, k_AdFormatCount> scriptedLoads{};
  std::array<std::vector<ShowOutcome>, k_AdFormatCount> scriptedShows{};
  ConsentSettings consent;

  // A well-filled network: every load fills after 0.5 s, nothing fails to show,
  // every rewarded video is watched to the end.
  static MobileAdsSettings Defaults();
  // Throws DataError naming the key for a value of the wrong kind, or a count
  // or duration out of its bounds (1..16 worker threads, 0..600 s, rates 0..1).
  static MobileAdsSettings FromJson(const nlohmann::json& data);
  // The file's settings; the defaults when the file does not exist. A file that
  // is not valid JSON, or holds a wrong value, throws DataError naming it.
  static MobileAdsSettings Load(const std::filesystem::path& file);
};

// Main thread only: outcomes are decided when the app makes its call.
class OutcomeSource {
 public:
  explicit OutcomeSource(const MobileAdsSettings& settings);

  LoadOutcome NextLoad(AdFormat format);
  ShowOutcome NextShow(AdFormat format);

  void ScriptLoads(AdFormat format, const std::vector<LoadOutcome>& outcomes);
  void ScriptShows(AdFormat format, const std::vector<ShowOutcome>& outcomes);
  void ClearScripts();
  FormatBehaviour& behaviour(AdFormat format) { return m_Behaviour[Index(format)]; }
  void Reseed(std::uint32_t seed) { m_Random.seed(seed); }

 private:
  static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
  bool Draw(double probability);

  std::array<FormatBehaviour, k_AdFormatCount> m_Behaviour;
  std::array<std::deque<LoadOutcome>, k_AdFormatCount> m_Loads;
  std::array<std::deque<ShowOutcome>, k_AdFormatCount> m_Shows;
  std::mt19937 m_Random;
};

}  // namespace Engine::Services
