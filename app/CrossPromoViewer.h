#pragma once
// The player stand-in in front of the cross-promotion views. When the video
// interstitial comes up it watches the clip to its end panel, now and then
// (by the seed) taps the store button, and closes it, as a player taps the
// overlay's own buttons (the overlay takes every touch, so nothing reaches the
// game meanwhile). Each show and close is reported as a line:
//   video interstitial shown: Garden Pop (VideoInterstitial0)
//   video interstitial closed after 2.1 s
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

class CrossPromoViewer {
 public:
  using Report = std::function<void(const std::string& kind, const nlohmann::json& fields, const std::string& prose)>;

  explicit CrossPromoViewer(std::uint64_t seed) : m_Random(seed ^ 0x5eed'c805'0001ULL) {}

  // Once a frame, before the player acts. True while a view holds the screen.
  bool Act(double now, const Report& report);

 private:
  std::mt19937_64 m_Random;
  bool m_Watching = false;
  double m_ShownAt = 0;
};
