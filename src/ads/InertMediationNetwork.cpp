/*
 * Forwards each show, hide, destroy and interstitial-load request to the format component the
 * derived adapter returns from Banner(), Interstitial() or RewardVideo(), and drops the request
 * when that is null. The component is asked for afresh on every call, so one that SetRefs() finds
 * later is used from the next request on. A rewarded-video load reaches no component: it is
 * answered here with a recorded result and a log line.
 */
#include "src/ads/InertMediationNetwork.h"

#include <string>

#include "src/foundation/Debug.h"

namespace BrevikSDKSlim {

bool InertMediationNetwork::IsInterstitialAvailable() {
  IInterstitial* interstitial = Interstitial();
  // A missing component counts as no ad; the null test has to come first, as the right side
  // dereferences the pointer.
  return interstitial != nullptr && interstitial->IsInterstitialAvailable();
}

bool InertMediationNetwork::IsRewardVideoAvailable() {
  IRewardVideo* rewarded = RewardVideo();
  return rewarded != nullptr && rewarded->IsRewardVideoAvailable();
}

void InertMediationNetwork::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
  if (IBanner* banner = Banner()) banner->ShowBanner(std::move(i_BannerEvents));
}

void InertMediationNetwork::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                             bool i_IsDummyAd) {
  if (IInterstitial* interstitial = Interstitial())
    interstitial->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
}

void InertMediationNetwork::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                            bool i_IsDummyAd) {
  if (IRewardVideo* rewarded = RewardVideo()) rewarded->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
}

void InertMediationNetwork::HideBanner() {
  if (IBanner* banner = Banner()) banner->HideBanner();
}

void InertMediationNetwork::DestroyBanner() {
  if (IBanner* banner = Banner()) banner->DestroyBanner();
}

void InertMediationNetwork::LoadInterstitial() {
  if (IInterstitial* interstitial = Interstitial()) interstitial->LoadInterstitial();
}

void InertMediationNetwork::LoadRewardedVideo() {
  // A scene that wires this adapter in place of a live one asks for loads like
  // any other; the answer is a plain "not available", never an escaping error.
  m_LastRewardedVideoLoad = InertLoadResult::NotAvailable;
  // For the IronSource adapter the line ends in "no ad network behind IronSourceMediation".
  Debug::engineLogger().LogWarning(std::string(k_NotAvailableMessage) + AdapterName());
}

}  // namespace BrevikSDKSlim
