#pragma once
// The player stand-in in front of the cross-promotion views. When the video
// interstitial comes up it watches the clip to its end panel, now and then
// (by the seed) taps the store button, and closes it, as a player taps the
// overlay's own buttons (the overlay takes every touch, so nothing reaches the
// game meanwhile). On the room list the session asks it now and then (every 20
// to 60 s by the seed) to tap the more-games button; when the panel opens it
// watches the tiles' videos for up to 10 s, may tap the store button, and
// closes the panel.
// Each show and close is reported as a line:
//   video interstitial shown: Garden Pop (VideoInterstitial0)
//   video interstitial closed after 2.1 s
//   more-games panel opened: Tidy Tiles playing
//   more-games panel closed after 1.2 s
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
  // Taps the more-games button when its time has come; true when the panel opened.
  bool MaybeOpenMoreGames(double now, const Report& report);
  bool moreGamesOpen() const;

 private:
  bool ActOnInterstitial(double now, const Report& report);
  bool ActOnMoreGames(double now, const Report& report);

  std::mt19937_64 m_Random;
  bool m_Watching = false;
  double m_ShownAt = 0;
  double m_NextMoreGamesLook = 30;  // simulated seconds
  bool m_PanelOpen = false;
  double m_PanelOpenedAt = 0;
};
