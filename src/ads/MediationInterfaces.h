#pragma once
// The interfaces between the ads manager and an ad network: the network
// adapter (IMediationNetwork) and its format components (IBanner,
// IInterstitial, IRewardVideo). Show requests take the request's channel; the
// component keeps it and raises its events as the ad proceeds.
//
// Everything here is called on the main thread.
#include <functional>
#include <memory>

#include "src/ads/AdEventChannels.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

namespace BrevikSDKSlim {

class IBanner {
 public:
  virtual ~IBanner() = default;
  virtual void Initialize() = 0;
  virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void SimulateFailedBannerLoad() = 0;
  virtual void OnAppPause(bool i_Pause) = 0;
};

class IInterstitial {
 public:
  virtual ~IInterstitial() = default;
  virtual void Initialize() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) = 0;
  virtual void LoadInterstitial() = 0;
  virtual void SimulateShownSuccessAndClose() = 0;
  virtual void SimulateFailedInterstitialLoad() = 0;
};

class IRewardVideo {
 public:
  virtual ~IRewardVideo() = default;
  virtual void Initialize() = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) = 0;
  virtual void SimulateShownSuccessAndClose() = 0;
  virtual void SimulateFailedRewardVideoLoad() = 0;
};

class IMediationNetwork {
 public:
  using InitializedCallback = std::function<void()>;

  virtual ~IMediationNetwork() = default;
  virtual bool IsInit() const = 0;
  virtual void setIsInit(bool value) = 0;
  // Starts the network; the callback runs once, on the main thread, when it is ready.
  virtual void Init(InitializedCallback i_InitializedCallback) = 0;
  virtual void Validate() = 0;
  virtual void SetRefs() = 0;
  // Whether an ad can be shown now; asking may start a new load.
  virtual bool IsInterstitialAvailable() = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
  virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) = 0;
  virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void OnAppPause(bool i_Pause) = 0;
  // Handlers are added and removed on the events with += and -=.
  virtual Engine::Event<>& OnInterstitialAdReadyEvent() = 0;
  virtual Engine::Event<>& OnInitializedCallback() = 0;
  // The format components; null when the adapter has none.
  virtual IBanner* Banner() = 0;
  virtual IInterstitial* Interstitial() = 0;
  virtual IRewardVideo* RewardVideo() = 0;
};

// A scene component that is a network adapter, so the ads manager can hold it
// by a reference that tests absent once the component is destroyed.
class MediationNetwork : public Engine::MonoBehaviour, public IMediationNetwork {};

}  // namespace BrevikSDKSlim
