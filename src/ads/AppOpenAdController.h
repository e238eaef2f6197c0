#pragma once
// Shows an app-open ad whenever the app comes back to the foreground. Once the
// ads manager's network adapter has started, it loads an app-open ad from the
// ads service (the adapter's High app-open unit) and keeps it loaded: a 2 s
// check after the start loads again every 5 s until an ad is ready, and every
// close loads the next one. A loaded ad counts as too old 4 hours after it
// loaded (TIMEOUT, on the runtime's calendar clock, CalendarClock.h); a
// return to the foreground then loads a new one instead.
//
// One full-screen ad at a time: IsOtherAdsClosed is false while an
// interstitial, a rewarded video or the app-open ad itself is asked to show
// until it closes or fails to open, and no app-open ad shows while it is
// false or while the ads manager counts a full-screen ad as starting (the
// interstitial's countdown preview).
//
// The ads service calls back on its worker threads (the app-state notifier,
// the load's completion, the ad's events); each callback only hands over to
// the main thread (MainThreadDispatcher), where everything else happens. At
// most one ad is held: a load that completes while another ad is held
// destroys that one first, and a load that completes after the controller is
// gone destroys its ad.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/services/MobileAdsTypes.h"
#include "src/ads/AdmobMediation.h"

namespace Engine::Services {
class AppOpenAd;
struct AdError;
}  // namespace Engine::Services

namespace BrevikSDKSlim {

class AppOpenAdController : public Engine::MonoBehaviour {
 public:
  using Clock = std::chrono::system_clock;

  static constexpr float k_InitPollSeconds = 5.0f;
  static constexpr float k_FirstCheckSeconds = 2.0f;
  static constexpr float k_RecheckSeconds = 5.0f;

  bool isMediationInit = false;
  // False from the moment a full-screen ad (interstitial, rewarded video,
  // app-open ad) is asked to show until it closes or fails to open. Main
  // thread only: the components hand the ads service's callbacks to the main
  // thread before touching it.
  static inline bool IsOtherAdsClosed = true;
  Clock::duration TIMEOUT = std::chrono::hours(4);
  Clock::time_point _expireTime{};
  Engine::Ref<AdmobMediation> admobMediation;

  template <class S>
  static void Describe(S& s) {
    s.Field("admobMediation", &AppOpenAdController::admobMediation);
    s.Method("InitAds", &AppOpenAdController::InitAds);
    s.Method("ForceShowAd", &AppOpenAdController::ForceShowAd);
    s.Method("ShowAd", &AppOpenAdController::ShowAd);
    s.Method("LoadAd", &AppOpenAdController::LoadAd);
  }

  void InitAds();
  void LoadAd();
  void ForceShowAd();
  bool CanShowAd() const;
  void ShowAd();
  void OnAppStateChanged(Engine::Services::AppState i_State);
  void DestroyAd();
  void LogResponseInfo() const;

  // The app-open ad unit: the adapter's High one of the platform.
  std::string AppOpenAdUnitId() const;
  const std::shared_ptr<Engine::Services::AppOpenAd>& heldAd() const { return _appOpenAd; }
  bool isShowing() const { return m_Showing; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnAdLoaded(std::shared_ptr<Engine::Services::AppOpenAd> ad);
  void OnAdClosed(const Engine::Services::AppOpenAd* ad);
  void OnAdFailedToOpen(const Engine::Services::AppOpenAd* ad);
  void EndShow();
  Clock::time_point Now() const;

  std::shared_ptr<Engine::Services::AppOpenAd> _appOpenAd;
  bool m_Showing = false;  // the held ad was shown and has not closed yet
  int m_AppStateListener = 0;
};

}  // namespace BrevikSDKSlim
