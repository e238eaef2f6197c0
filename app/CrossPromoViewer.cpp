#include "CrossPromoViewer.h"

#include <cstdio>

#include "src/crosspromo/VideoInterstitial.h"

namespace {

constexpr int k_StoreTapOneIn = 3;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

}  // namespace

bool CrossPromoViewer::Act(double now, const Report& report) {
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
  if (!overlay.IsEndPanelShown()) return true;
  if (std::uniform_int_distribution<int>(1, k_StoreTapOneIn)(m_Random) == 1) {
    overlay.OpenLink();
    report("video-interstitial-store", {}, "video interstitial: store button tapped");
  }
  overlay.CloseAd();
  m_Watching = false;
  report("video-interstitial-closed", {{"seconds", now - m_ShownAt}},
         "video interstitial closed after " + Seconds(now - m_ShownAt) + " s");
  return false;
}
