/*
 * Prepares the channels of the MAX components and looks the components up for the adapter. A
 * simulation here creates a channel with the global handlers if the component has none, and raises
 * no event on it. The banner handlers report on that same channel and do nothing while it is
 * empty.
 */
#include "src/ads/MAXMediation.h"

#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"

namespace BrevikSDKSlim {

void MAXBanner::SimulateFailedBannerLoad() {
  if (!m_BannerEventsDummy) m_BannerEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::BannerEventsGlobal);
}

void MAXBanner::OnBannerAdPresented() {
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnShown();
}

void MAXBanner::OnBannerAdDismissed() {
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void MAXBanner::OnBannerAdDestroyed() {
  if (!m_BannerEventsDummy) return;
  m_BannerEventsDummy->OnDestroyed();
  m_BannerEventsDummy->OnHidden();
}

void MAXInterstitial::SimulateShownSuccessAndClose() {
  if (!m_InterstitialEventsDummy)
    m_InterstitialEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::InterstitialEventsGlobal);
}

// Both interstitial outcomes come down to preparing the channel, so the failure reuses the success
// body.
void MAXInterstitial::SimulateFailedInterstitialLoad() { SimulateShownSuccessAndClose(); }

void MAXRewardVideo::SimulateFailedRewardVideoLoad() {
  if (!m_RewardVideoEventsDummy)
    m_RewardVideoEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::RewardVideoEventsGlobal);
}

void MAXMediation::SetRefs() {
  Engine::GameObject* go = gameObject();
  // The namespace is needed because the plain name means the field inside this class.
  if (!MAXBanner) MAXBanner = go->GetComponentInChildren<BrevikSDKSlim::MAXBanner>(true);
  if (!MAXInterstitial) MAXInterstitial = go->GetComponentInChildren<BrevikSDKSlim::MAXInterstitial>(true);
  if (!MAXRewardVideo) MAXRewardVideo = go->GetComponentInChildren<BrevikSDKSlim::MAXRewardVideo>(true);
}

}  // namespace BrevikSDKSlim
