#include "src/ads/AppOpenAdController.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"
#include "src/ads/AdsManager.h"
#include "src/ads/ForcedAd.h"
#include "src/foundation/Debug.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

using Engine::Services::AdError;
using Engine::Services::AppOpenAd;
using Engine::Services::AppState;

namespace {

Engine::Services::MobileAds& Service() { return Engine::Runtime::Current().Service<Engine::Services::MobileAds>(); }

AdsManager* Manager() { return AdsManager::IsInstanceNull() ? nullptr : &AdsManager::Instance(); }

}  // namespace

AppOpenAdController::Clock::time_point AppOpenAdController::Now() const {
  return Engine::Runtime::Current().Service<Engine::CalendarClock>().Now();
}

void AppOpenAdController::Start() {
  Engine::Ref<AppOpenAdController> self(this);
  // The notifier calls on a worker thread: hand over only.
  m_AppStateListener = Service().AddAppStateListener([self](AppState state) {
    MainThreadDispatcher::Post([self, state] {
      if (AppOpenAdController* me = self.get()) me->OnAppStateChanged(state);
    });
  });
  InvokeRepeating("InitAds", 0, k_InitPollSeconds);
}

void AppOpenAdController::OnDestroy() {
  if (m_AppStateListener != 0 && Engine::Runtime::HasCurrent()) Service().RemoveAppStateListener(m_AppStateListener);
  m_AppStateListener = 0;
  EndShow();  // a destroyed ad sends no close
  DestroyAd();
}

std::string AppOpenAdController::AppOpenAdUnitId() const {
  const AdmobMediation* adapter = admobMediation.get();
  if (adapter == nullptr)
    if (AdsManager* manager = Manager()) adapter = dynamic_cast<const AdmobMediation*>(manager->network());
  if (adapter == nullptr) return {};
  return Engine::Application::platform() == Engine::RuntimePlatform::Android ? adapter->AdmobAppOpenAdUnitIdAndroidHigh
                                                                            : adapter->AdmobAppOpenAdUnitIdIOSHigh;
}

void AppOpenAdController::InitAds() {
  AdsManager* manager = Manager();
  IMediationNetwork* adapter = manager != nullptr ? manager->network() : nullptr;
  if (adapter == nullptr || !adapter->IsInit() || isMediationInit) return;
  isMediationInit = true;
  CancelInvoke("InitAds");
  LoadAd();
  Invoke("ForceShowAd", k_FirstCheckSeconds);
}

void AppOpenAdController::LoadAd() {
  if (m_Showing) return;  // the held ad is on the screen; its close loads the next one
  DestroyAd();
  Engine::Ref<AppOpenAdController> self(this);
  Service().LoadAppOpen(AppOpenAdUnitId(), {},
                        [self](std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
                          if (error || !ad) return;  // nothing held; the next foreground or check loads again
                          MainThreadDispatcher::Post([self, ad = std::move(ad)]() mutable {
                            if (AppOpenAdController* me = self.get()) me->OnAdLoaded(std::move(ad));
                            else ad->Destroy();
                          });
                        });
}

void AppOpenAdController::OnAdLoaded(std::shared_ptr<AppOpenAd> ad) {
  // Loads overlap when one is asked for before the last completed: the ad
  // held by then is released, never dropped while the service keeps it.
  if (m_Showing) {
    // The held ad is on the screen and its close loads the next one.
    ad->Destroy();
    return;
  }
  DestroyAd();
  _appOpenAd = std::move(ad);
  _expireTime = Now() + TIMEOUT;
  Engine::Ref<AppOpenAdController> self(this);
  const AppOpenAd* key = _appOpenAd.get();
  Engine::Services::FullScreenContentEvents events;
  events.onClosed = [self, key] {
    MainThreadDispatcher::Post([self, key] {
      if (AppOpenAdController* me = self.get()) me->OnAdClosed(key);
    });
  };
  events.onFailedToOpen = [self, key](const AdError&) {
    MainThreadDispatcher::Post([self, key] {
      if (AppOpenAdController* me = self.get()) me->OnAdFailedToOpen(key);
    });
  };
  // Paid, impression, click and open events change nothing here.
  events.onPaid = [](const Engine::Services::AdValue&) {};
  events.onImpressionRecorded = [] {};
  events.onClicked = [] {};
  events.onOpened = [] {};
  _appOpenAd->SetEvents(std::move(events));
}

void AppOpenAdController::ForceShowAd() {
  if (CanShowAd()) return;
  LoadAd();
  Invoke("ForceShowAd", k_RecheckSeconds);
}

bool AppOpenAdController::CanShowAd() const {
  if (!_appOpenAd || !_appOpenAd->CanShowAd() || !(Now() < _expireTime) || !IsOtherAdsClosed) return false;
  const AdsManager* manager = Manager();
  return manager == nullptr || !manager->IsFullScreenAdOpen();
}

void AppOpenAdController::ShowAd() {
  if (m_Showing) return;  // the held ad is on the screen: loading now would destroy it
  if (!CanShowAd()) {
    LoadAd();
    return;
  }
  m_Showing = true;
  IsOtherAdsClosed = false;
  _appOpenAd->Show();
}

void AppOpenAdController::OnAppStateChanged(AppState i_State) {
  if (i_State == AppState::Foreground) ShowAd();
}

void AppOpenAdController::EndShow() {
  if (!m_Showing) return;
  m_Showing = false;
  IsOtherAdsClosed = true;
}

void AppOpenAdController::OnAdClosed(const AppOpenAd* ad) {
  if (_appOpenAd.get() != ad) return;
  EndShow();
  // Only an overlay that exists is told; none is made for it.
  if (!ForcedAd::IsInstanceNull()) ForcedAd::Instance().isAppOpenClosed = true;
  LoadAd();
}

void AppOpenAdController::OnAdFailedToOpen(const AppOpenAd* ad) {
  // The failure itself is ignored; only the one-ad rule is released.
  if (_appOpenAd.get() == ad) EndShow();
}

void AppOpenAdController::DestroyAd() {
  if (!_appOpenAd) return;
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AppOpenAdController::LogResponseInfo() const {
  if (_appOpenAd) Debug::Log("app-open ad " + std::to_string(_appOpenAd->id()) + " of unit " + _appOpenAd->adUnitId());
}

}  // namespace BrevikSDKSlim
