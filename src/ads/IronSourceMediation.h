#pragma once
// The IronSource adapter: no network SDK behind it. It keeps the shape of a
// real integration (handlers for the network's events that hand their effects
// to the main-thread queue, as a network's callbacks from another thread
// would), but nothing raises those events except the simulated outcomes that
// the ad test widgets and dummy ad screens trigger. It never initialises and
// never has an ad, in the editor too: it reports no availability it could not
// honour.
//
// Simulated outcomes, each on the component's channel (a component with none
// takes a new channel carrying the global handlers):
//   banner failed load   OnFailed("100 : Dummy Description"), at once
//   interstitial shown   next queue pass: OnShownSuccess, mute; OnClosed, restore
//   interstitial failed  nothing raised
//   rewarded shown       next queue pass: OnSuccess; 0.05 s real time later
//                        OnClosed(true), flag cleared, restore
//   rewarded failed      next queue pass: OnFailed("100 : Dummy Description"),
//                        restore; 0.05 s real time later OnClosed(false)
// The simulations that queue work throw the queue's error (std::runtime_error)
// before changing anything when no main-thread queue is registered.
#include <memory>
#include <string>

#include "src/ads/InertMediationNetwork.h"
#include "src/ads/IronSourceRecords.h"
#include "engine/core/Object.h"

namespace BrevikSDKSlim {

class IronSourceBanner : public Engine::MonoBehaviour, public IBanner {
 public:
  static constexpr const char* ClassName = "IronSourceBanner";

  std::shared_ptr<BannerEvents> m_BannerEventsDummy;
  bool m_IsBannerRequested = false;  // never set
  std::string AndroidPlacementId = "banner_android";
  std::string IOSPlacementId = "banner_ios";

  template <class S>
  static void Describe(S& s) {
    s.Field("AndroidPlacementId", &IronSourceBanner::AndroidPlacementId);
    s.Field("IOSPlacementId", &IronSourceBanner::IOSPlacementId);
  }

  void Initialize() override {}
  void ShowBanner(std::shared_ptr<BannerEvents>) override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SimulateFailedBannerLoad() override;
  void OnAppPause(bool) override {}

  const std::string& PlacementId() const { return AndroidPlacementId; }
  std::string BannerAdUnitId() const { return "ironsource-banner-unit"; }

  // The network's banner events.
  void BannerAdLoadFailedEvent(const IronSourceError& i_Error);
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdDestroyedEvent();

 private:
  void PrepareChannel();
};

class IronSourceInterstitial : public Engine::MonoBehaviour, public IInterstitial {
 public:
  static constexpr const char* ClassName = "IronSourceInterstitial";

  std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
  std::string AndroidPlacementId = "interstitial_android";
  std::string IOSPlacementId = "interstitial_ios";

  template <class S>
  static void Describe(S& s) {
    s.Field("AndroidPlacementId", &IronSourceInterstitial::AndroidPlacementId);
    s.Field("IOSPlacementId", &IronSourceInterstitial::IOSPlacementId);
  }

  void Initialize() override {}
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
  void LoadInterstitial() override {}
  void SimulateShownSuccessAndClose() override;
  void SimulateFailedInterstitialLoad() override;
  void OnAppPause(bool) {}

  const std::string& PlacementId() const { return AndroidPlacementId; }
  std::string InterstitialAdUnitId() const { return "ironsource-interstitial-unit"; }

  // The network's interstitial events.
  void InterstitialAdReadyEvent() {}
  void InterstitialAdLoadFailedEvent(const IronSourceError&) {}
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const IronSourceError& i_Error);
  void InterstitialAdClosedEvent();

 private:
  void PrepareChannel();
};

class IronSourceRewardVideo : public Engine::MonoBehaviour, public IRewardVideo {
 public:
  static constexpr const char* ClassName = "IronSourceRewardVideo";
  // Real time between a rewarded video's end and its Closed event.
  static constexpr float k_DismissDelaySeconds = 0.05f;

  std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
  bool m_IsRVSuccess = false;

  void Initialize() override {}
  bool IsRewardVideoAvailable() override { return false; }
  void ShowRewardVideo(std::shared_ptr<RewardVideoEvents>, bool) override {}
  void SimulateShownSuccessAndClose() override;
  void SimulateFailedRewardVideoLoad() override;
  void OnAppPause(bool) {}

  // The network's rewarded-video events.
  void RewardedVideoAdLoadedEvent() {}
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdRewardedEvent(const IronSourcePlacement& i_Placement);
  void RewardedVideoAdShowFailedEvent(const IronSourceError& i_Error);
  void RewardedVideoAdClosedEvent();

 private:
  void PrepareChannel();
};

class IronSourceMediation : public InertMediationNetwork {
 public:
  Engine::Ref<BrevikSDKSlim::IronSourceBanner> IronSourceBanner;
  Engine::Ref<BrevikSDKSlim::IronSourceInterstitial> IronSourceInterstitial;
  Engine::Ref<BrevikSDKSlim::IronSourceRewardVideo> IronSourceRewardVideo;

  template <class S>
  static void Describe(S& s) {
    s.Field("IronSourceBanner", &IronSourceMediation::IronSourceBanner);
    s.Field("IronSourceInterstitial", &IronSourceMediation::IronSourceInterstitial);
    s.Field("IronSourceRewardVideo", &IronSourceMediation::IronSourceRewardVideo);
  }

  // Each empty reference becomes the first component of its class among this
  // object and its children, inactive ones included.
  void SetRefs() override;
  IBanner* Banner() override { return IronSourceBanner.get(); }
  IInterstitial* Interstitial() override { return IronSourceInterstitial.get(); }
  IRewardVideo* RewardVideo() override { return IronSourceRewardVideo.get(); }

 protected:
  const char* AdapterName() const override { return "IronSourceMediation"; }
};

}  // namespace BrevikSDKSlim
