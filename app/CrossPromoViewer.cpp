/*
 * Plays the player's part in front of the cross-promotion views, a step per call, with choices
 * drawn from one seeded generator. Act serves the interstitial first and turns to the more-games
 * panel only when the interstitial doesn't hold the screen. MaybeOpenMoreGames opens the panel and
 * ActOnMoreGames follows it until it closes. Each view has a flag and an opening time, so a show
 * is reported once and its length is known at the close.
 */
#include "CrossPromoViewer.h"

#include <cstdio>

#include "src/ads/AdsManager.h"
#include "src/crosspromo/MoreGamesPanel.h"
#include "src/crosspromo/VideoInterstitial.h"

namespace {

// A draw of 1 out of 1 to 3 taps the store button, about one view in three.
constexpr int k_StoreTapOneIn = 3;
// The more-games button is looked at every 20 to 60 simulated seconds.
constexpr double k_MoreGamesLookMin = 20;
constexpr double k_MoreGamesLookMax = 60;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

}  // namespace

bool CrossPromoViewer::Act(double now, const Report& report) {
  if (ActOnInterstitial(now, report)) return true;
  return ActOnMoreGames(now, report);
}

bool CrossPromoViewer::moreGamesOpen() const {
  return !BrevikSDKSlim::MG_Manager::IsInstanceNull() && BrevikSDKSlim::MG_Manager::Instance().IsOpen();
}

bool CrossPromoViewer::MaybeOpenMoreGames(double now, const Report& report) {
  using namespace BrevikSDKSlim;
  if (MG_Manager::IsInstanceNull() || now < m_NextMoreGamesLook) return false;
  // An open full-screen ad leaves the time of the look as it is, so the look is put off only until
  // the ad has gone, not by another 20 to 60 s.
  if (!AdsManager::IsInstanceNull() && AdsManager::Instance().IsFullScreenAdOpen()) return false;
  // Drawn before the panel is asked to open, so a look that opens nothing also waits for the next
  // gap.
  m_NextMoreGamesLook = now + std::uniform_real_distribution<double>(k_MoreGamesLookMin, k_MoreGamesLookMax)(m_Random);
  MG_Manager::Instance().Show_MoreGameAd();
  if (!moreGamesOpen()) return false;
  ActOnMoreGames(now, report);  // reports the opening
  return true;
}

bool CrossPromoViewer::ActOnMoreGames(double now, const Report& report) {
  using namespace BrevikSDKSlim;
  if (!moreGamesOpen()) {
    // If the panel went away without being closed below, no closing is reported, but the next
    // opening counts as a new one.
    m_PanelOpen = false;
    return false;
  }
  MG_Manager& panel = MG_Manager::Instance();
  MoreGame* playing = panel.Tile(panel.preIndex);
  if (!m_PanelOpen) {
    m_PanelOpen = true;
    m_PanelOpenedAt = now;
    const std::string title = playing != nullptr && playing->ad_data ? playing->ad_data->label : "";
    report("more-games-opened", {{"playing", title}},
           "more-games panel opened: " + (title.empty() ? std::string("nothing") : title) + " playing");
    return true;
  }
  // One clip is watched (or, with nothing playing, a second), then the panel goes.
  const bool watching = playing != nullptr && playing->isSelected && playing->videoPlayer &&
                        (!playing->videoPlayer->isPrepared() || playing->videoPlayer->isPlaying());
  // Time runs from the panel's opening, so a clip still playing at 10 s is cut off and one that
  // ends at 4 s lets the panel go then. A player not yet prepared counts as watching and is waited
  // for within the same 10 s.
  if (watching && now - m_PanelOpenedAt < 10) return true;
  if (!watching && now - m_PanelOpenedAt < 1) return true;
  // The draw comes after the null checks: with no ad in the tile the generator doesn't advance,
  // and later choices shift accordingly.
  if (playing != nullptr && playing->ad_data && std::uniform_int_distribution<int>(1, k_StoreTapOneIn)(m_Random) == 1) {
    panel.OpenUrl();
    report("more-games-store", {}, "more-games panel: store button tapped");
  }
  panel.CloseAd();
  m_PanelOpen = false;
  report("more-games-closed", {{"seconds", now - m_PanelOpenedAt}},
         "more-games panel closed after " + Seconds(now - m_PanelOpenedAt) + " s");
  return false;
}

bool CrossPromoViewer::ActOnInterstitial(double now, const Report& report) {
  using BrevikSDKSlim::VideoInterstitial;
  if (VideoInterstitial::IsInstanceNull()) return false;
  VideoInterstitial& overlay = VideoInterstitial::Instance();
  if (!overlay.IsShowing()) {
    m_Watching = false;
    return false;
  }
  if (!m_Watching) {
    m_Watching = true;
    m_ShownAt = now;
    const std::string title = overlay.ad_ ? overlay.ad_->label : "";
    const std::string campaign = "VideoInterstitial" + std::to_string(overlay.ad_ ? overlay.ad_->creativeIndex : 0);
    report("video-interstitial-shown", {{"title", title}, {"campaign", campaign}},
           "video interstitial shown: " + title + " (" + campaign + ")");
  }
  // Unlike the panel, this wait has no time limit; it lasts until the overlay shows its end panel
  // or stops showing.
  if (!overlay.IsEndPanelShown()) return true;
  if (std::uniform_int_distribution<int>(1, k_StoreTapOneIn)(m_Random) == 1) {
    overlay.OpenLink();
    report("video-interstitial-store", {}, "video interstitial: store button tapped");
  }
  overlay.CloseAd();
  m_Watching = false;
  report("video-interstitial-closed", {{"seconds", now - m_ShownAt}},
         "video interstitial closed after " + Seconds(now - m_ShownAt) + " s");
  // False already in the closing call, so Act goes on to the more-games panel in the same frame.
  return false;
}
