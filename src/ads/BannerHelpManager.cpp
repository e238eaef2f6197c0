/*
 * Turns the banner shown and hidden events into one flag and answers height queries from that
 * flag, the screen and the canvas scale. The events are followed only between OnEnable and
 * OnDisable, so the flag keeps its last value while the component is disabled.
 */
#include "src/ads/BannerHelpManager.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "src/ads/AdsManager.h"
#include "src/ads/BannerSize.h"

namespace BrevikSDKSlim {

void BannerHelpManager::OnEnable() {
  AdsManagerBase::OnBannerShown += Engine::Delegate<>::Bind(this, &BannerHelpManager::OnBannerShown);
  AdsManagerBase::OnBannerHidden += Engine::Delegate<>::Bind(this, &BannerHelpManager::OnBannerHidden);
}

void BannerHelpManager::OnDisable() {
  Singleton<BannerHelpManager>::OnDisable();
  AdsManagerBase::OnBannerShown -= Engine::Delegate<>::Bind(this, &BannerHelpManager::OnBannerShown);
  AdsManagerBase::OnBannerHidden -= Engine::Delegate<>::Bind(this, &BannerHelpManager::OnBannerHidden);
}

int BannerHelpManager::getBannerSize() { return SmartBannerHeightPixels(); }

float BannerHelpManager::GetBannerSize(const Engine::RectTransform* i_Canvas) const {
  if (!m_IsHaveBanner || i_Canvas == nullptr) return 0;
  const float scale = i_Canvas->transform()->localScale().y;
  if (!std::isfinite(scale) || scale == 0) return 0;
  // With a banner of 150 pixels and a canvas scale of 0.5, the layout gets 300 canvas units.
  return static_cast<float>(getBannerSize()) / scale;
}

}  // namespace BrevikSDKSlim
