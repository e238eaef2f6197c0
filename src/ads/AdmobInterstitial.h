#pragma once
// An interstitial component of the network adapter, over one interstitial ad
// of the ads service. It loads whenever it is asked and has nothing showable,
// reloads after every close or show failure, and keeps the app-open flag up
// to date so that an app-open ad never shows over an interstitial.
//
// On the live path it raises only Opened, right after the show call; Shown and
// Closed come from the simulation. The service's callbacks arrive on a worker
// thread; every one of them is handed to the main thread before it touches
// the component, and is dropped there if the component is gone.
#include <memory>
#include <optional>
#include <string>

#include "src/ads/MediationInterfaces.h"
#include "engine/services/MobileAdsTypes.h"

namespace Engine::Services {
class InterstitialAd;
}

namespace BrevikSDKSlim {

class AdmobMediation;

enum class InterstitialPlacement : int { InterstitialLow = 0, InterstitialHigh = 1 };

class AdmobInterstitial : public Engine::MonoBehaviour, public IInterstitial {
 public:
  Engine::Ref<AdmobMediation> admobMediation;
  std::string AndroidPlacementId = "interstitial_android";
  std::string IOSPlacementId = "interstitial_ios";
  InterstitialPlacement interstitialPlacement = InterstitialPlacement::InterstitialLow;
  int m_RetryAttempt = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("admobMediation", &AdmobInterstitial::admobMediation);
    s.Field("AndroidPlacementId", &AdmobInterstitial::AndroidPlacementId);
    s.Field("IOSPlacementId", &AdmobInterstitial::IOSPlacementId);
    s.Field("interstitialPlacement", &AdmobInterstitial::interstitialPlacement);
  }

  void Initialize() override { RequestInterstitial(); }
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) override;
  void LoadInterstitial() override;
  void SimulateShownSuccessAndClose() override;
  void SimulateFailedInterstitialLoad() override;
  void OnDestroy() override;

  std::string InterstitialAdUnitId() const;
  const std::shared_ptr<InterstitialEvents>& channel() const { return m_InterstitialEventsDummy; }
  bool isLoading() const { return m_IsLoading; }
  bool isShowing() const { return m_Showing != nullptr; }

 private:
  void RequestInterstitial();
  void OnLoaded(std::shared_ptr<Engine::Services::InterstitialAd> ad,
                const std::optional<Engine::Services::AdError>& error);
  void OnShowEnded(const Engine::Services::InterstitialAd* ad);
  void PrepareChannel();

  std::shared_ptr<Engine::Services::InterstitialAd> m_Interstitial;  // loaded, or loaded and failed
  std::shared_ptr<Engine::Services::InterstitialAd> m_Showing;       // on screen until it closes
  std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
  bool m_IsLoading = false;
};

}  // namespace BrevikSDKSlim
