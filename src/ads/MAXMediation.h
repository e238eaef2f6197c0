#pragma once
// The AppLovin MAX adapter: no network SDK behind it. It never initialises,
// never has an ad and raises nothing; its simulated outcomes only give a
// component the channel it would report on (a new one carrying the global
// handlers), and the simulated rewarded success does not even do that.
#include <memory>
#include <string>

#include "src/ads/InertMediationNetwork.h"
#include "engine/core/Object.h"

namespace BrevikSDKSlim {

class MAXBanner : public Engine::MonoBehaviour, public IBanner {
 public:
  static constexpr const char* ClassName = "MAXBanner";

  std::shared_ptr<BannerEvents> m_BannerEventsDummy;
  bool m_IsBannerRequested = false;  // never set
  std::string AndroidPlacementId = "banner_android";
  std::string IOSPlacementId = "banner_ios";

  template <class S>
  static void Describe(S& s) {
    s.Field("AndroidPlacementId", &MAXBanner::AndroidPlacementId);
    s.Field("IOSPlacementId", &MAXBanner::IOSPlacementId);
  }

  void Initialize() override {}
  void ShowBanner(std::shared_ptr<BannerEvents>) override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SimulateFailedBannerLoad() override;
  void OnAppPause(bool) override {}

  const std::string& PlacementId() const { return AndroidPlacementId; }
  std::string BannerAdUnitId() const { return "max-banner-unit"; }

  // The network's banner events.
  void OnBannerAdPresented();
  void OnBannerAdDismissed();
  void OnBannerAdDestroyed();
};

class MAXInterstitial : public Engine::MonoBehaviour, public IInterstitial {
 public:
  static constexpr const char* ClassName = "MAXInterstitial";

  std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
  std::string AndroidPlacementId = "interstitial_android";
  std::string IOSPlacementId = "interstitial_ios";
  int m_RetryAttempt = 0;  // never used

  template <class S>
  static void Describe(S& s) {
    s.Field("AndroidPlacementId", &MAXInterstitial::AndroidPlacementId);
    s.Field("IOSPlacementId", &MAXInterstitial::IOSPlacementId);
  }

  void Initialize() override {}
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
  void LoadInterstitial() override {}
  void SimulateShownSuccessAndClose() override;
  void SimulateFailedInterstitialLoad() override;
  void OnAppPause(bool) {}

  const std::string& PlacementId() const { return AndroidPlacementId; }
  std::string InterstitialAdUnitId() const { return "max-interstitial-unit"; }
};

class MAXRewardVideo : public Engine::MonoBehaviour, public IRewardVideo {
 public:
  static constexpr const char* ClassName = "MAXRewardVideo";

  std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
  bool m_IsRVSuccess = false;
  int m_RetryAttempt = 0;  // never used

  void Initialize() override {}
  bool IsRewardVideoAvailable() override { return false; }
  void ShowRewardVideo(std::shared_ptr<RewardVideoEvents>, bool) override {}
  void SimulateShownSuccessAndClose() override {}
  void SimulateFailedRewardVideoLoad() override;
  void OnAppPause(bool) {}

  std::string RewardVideoAdUnitId() const { return "max-rewarded-unit"; }
};

class MAXMediation : public InertMediationNetwork {
 public:
  Engine::Ref<BrevikSDKSlim::MAXBanner> MAXBanner;
  Engine::Ref<BrevikSDKSlim::MAXInterstitial> MAXInterstitial;
  Engine::Ref<BrevikSDKSlim::MAXRewardVideo> MAXRewardVideo;

  template <class S>
  static void Describe(S& s) {
    s.Field("MAXBanner", &MAXMediation::MAXBanner);
    s.Field("MAXInterstitial", &MAXMediation::MAXInterstitial);
    s.Field("MAXRewardVideo", &MAXMediation::MAXRewardVideo);
  }

  // Each empty reference becomes the first component of its class among this
  // object and its children, inactive ones included.
  void SetRefs() override;
  IBanner* Banner() override { return MAXBanner.get(); }
  IInterstitial* Interstitial() override { return MAXInterstitial.get(); }
  IRewardVideo* RewardVideo() override { return MAXRewardVideo.get(); }

 protected:
  const char* AdapterName() const override { return "MAXMediation"; }
};

}  // namespace BrevikSDKSlim
