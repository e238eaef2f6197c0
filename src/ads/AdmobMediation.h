#pragma once
// The live network adapter over the mobile ads service. It keeps the app and
// ad-unit identifiers of both platforms (stored values, else the settings
// asset's defaults), starts the service when the ads manager asks, polls once
// a second until the service reports ready, then initialises its format
// components (one banner, interstitial and rewarded components in preference
// order, each Low or High) and reports ready. Afterwards it answers
// availability questions and forwards show requests to the first component
// that has an ad.
//
// The service's ready signal arrives on a worker thread and only sets an
// atomic flag; the poll, on the main thread, acts on it.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "src/ads/MediationInterfaces.h"
#include "engine/core/Event.h"

namespace Engine::Services {
class MobileAds;
}

namespace BrevikSDKSlim {

class AdmobBanner;
class AdmobInterstitial;
class AdmobRewardVideo;

class AdmobMediation : public MediationNetwork {
 public:
  Engine::Ref<AdmobBanner> admobBanner;
  // The format components in preference order: availability questions and
  // show requests walk the same list.
  std::vector<Engine::Ref<AdmobInterstitial>> admobInterstitial;
  std::vector<Engine::Ref<AdmobRewardVideo>> admobRewardVideo;

  std::string AdMobAppIdAndroid;
  std::string AdmobBannerAdUnitIdAndroid;
  std::string AdmobInterstitialAdUnitIdAndroidHigh;
  std::string AdmobRewardVideoAdUnitIdAndroidHigh;
  std::string AdmobAppOpenAdUnitIdAndroidLow;
  std::string AdmobInterstitialAdUnitIdAndroidLow;
  std::string AdmobRewardVideoAdUnitIdAndroidLow;
  std::string AdmobAppOpenAdUnitIdAndroidHigh;
  std::string AdMobAppIdIos;
  std::string AdmobBannerAdUnitIdIOS;
  std::string AdmobInterstitialAdUnitIdIOSHigh;
  std::string AdmobRewardVideoAdUnitIdIOSHigh;
  std::string AdmobAppOpenAdUnitIdIOSHigh;
  std::string AdmobInterstitialAdUnitIdIOSLow;
  std::string AdmobRewardVideoAdUnitIdIOSLow;
  std::string AdmobAppOpenAdUnitIdIOSLow;

  static constexpr float k_SdkPollSeconds = 1.0f;

  template <class S>
  static void Describe(S& s) {
    s.Field("admobBanner", &AdmobMediation::admobBanner);
    s.Field("admobInterstitial", &AdmobMediation::admobInterstitial);
    s.Field("admobRewardVideo", &AdmobMediation::admobRewardVideo);
    s.Method("WaitForSdkInitializedEvent", &AdmobMediation::WaitForSdkInitializedEvent);
  }

  // ---- IMediationNetwork
  bool IsInit() const override { return m_Sdk->ready.load(std::memory_order_acquire); }
  void setIsInit(bool value) override { m_Sdk->ready.store(value, std::memory_order_release); }
  void Init(InitializedCallback i_InitializedCallback) override;
  void Validate() override { SetRefs(); }
  void SetRefs() override;
  bool IsInterstitialAvailable() override;
  bool IsRewardVideoAvailable() override;
  void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
  void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) override;
  void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) override;
  void HideBanner() override;
  void DestroyBanner() override;
  void LoadInterstitial() override;
  void LoadRewardedVideo() override;
  void ShowMediationDebugger() override {}
  void OnAppPause(bool) override {}
  Engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnInterstitialAdReadyEvent; }
  Engine::Event<>& OnInitializedCallback() override { return m_OnInitializedCallback; }
  IBanner* Banner() override;
  IInterstitial* Interstitial() override;
  IRewardVideo* RewardVideo() override;

  // Reads the sixteen stored identifiers; a key that is absent or holds ""
  // takes the settings asset's value. Each read ends the subscription to the
  // bridge's OnTrovaInit, so the bridge's copy is read only when it comes
  // between Start and Init.
  void GetRemoteValues();
  void WaitForSdkInitializedEvent();
  // The mediated networks' consent flags; nothing in the game calls it.
  static void Consent(bool value);

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override { OnAppPause(paused); }

  static Engine::Services::MobileAds& Service();

 private:
  // Written by the service's worker, read by the poll.
  struct SdkState {
    std::atomic<bool> ready{false};
  };

  std::shared_ptr<SdkState> m_Sdk = std::make_shared<SdkState>();
  Engine::Event<> m_OnInterstitialAdReadyEvent = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> m_OnInitializedCallback = Engine::Event<>::WithEmptyHandler();
  bool m_InitRequested = false;
  bool m_FormatsInitialized = false;
  // On the bridge's static OnTrovaInit from Start until the next read; it
  // calls this adapter only while it lives.
  Engine::Delegate<> m_TrovaInitHook;
};

}  // namespace BrevikSDKSlim
