#include "src/ads/AdmobInterstitial.h"

#include "src/ads/AdAudio.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdmobMediation.h"
#include "src/ads/AppOpenAdController.h"
#include "engine/core/Application.h"
#include "engine/services/MobileAds.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

using Engine::Services::AdError;
using Engine::Services::InterstitialAd;

std::string AdmobInterstitial::InterstitialAdUnitId() const {
  const AdmobMediation* adapter = admobMediation.get();
  if (adapter == nullptr) adapter = GetComponentInParent<AdmobMediation>();
  if (adapter == nullptr) return {};
  const bool android = Engine::Application::platform() == Engine::RuntimePlatform::Android;
  if (interstitialPlacement == InterstitialPlacement::InterstitialLow)
    return android ? adapter->AdmobInterstitialAdUnitIdAndroidLow : adapter->AdmobInterstitialAdUnitIdIOSLow;
  return android ? adapter->AdmobInterstitialAdUnitIdAndroidHigh : adapter->AdmobInterstitialAdUnitIdIOSHigh;
}

void AdmobInterstitial::RequestInterstitial() {
  // One load at a time: its completion answers every request made meanwhile,
  // and no loaded ad is ever replaced without being destroyed.
  if (m_IsLoading) return;
  const std::string unit = InterstitialAdUnitId();
  if (m_Interstitial) {
    m_Interstitial->Destroy();
    m_Interstitial.reset();
  }
  m_IsLoading = true;
  Engine::Ref<AdmobInterstitial> self(this);
  AdmobMediation::Service().LoadInterstitial(
      unit, {}, [self](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
        // A worker thread: hand over, touch nothing.
        MainThreadDispatcher::Post([self, ad = std::move(ad), error]() mutable {
          if (AdmobInterstitial* me = self.get()) me->OnLoaded(std::move(ad), error);
          else if (ad) ad->Destroy();
        });
      });
}

void AdmobInterstitial::OnLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
  m_IsLoading = false;
  if (error || !ad) return;  // silent; the next availability question loads again
  m_RetryAttempt = 0;
  Engine::Ref<AdmobInterstitial> self(this);
  const InterstitialAd* key = ad.get();
  const auto ended = [self, key] {
    MainThreadDispatcher::Post([self, key] {
      if (AdmobInterstitial* me = self.get()) me->OnShowEnded(key);
    });
  };
  Engine::Services::FullScreenContentEvents events;
  events.onClosed = ended;
  events.onFailedToOpen = [ended](const AdError&) { ended(); };
  ad->SetEvents(std::move(events));
  m_Interstitial = std::move(ad);
}

void AdmobInterstitial::OnShowEnded(const InterstitialAd* ad) {
  if (!m_Showing || m_Showing.get() != ad) return;
  m_Showing->Destroy();
  m_Showing.reset();
  AppOpenAdController::IsOtherAdsClosed = true;
  // One new load: the shown ad is no longer held, so only this asks.
  if (!(m_Interstitial && m_Interstitial->CanShowAd())) RequestInterstitial();
}

bool AdmobInterstitial::IsInterstitialAvailable() {
  if (m_Interstitial && m_Interstitial->CanShowAd()) return true;
  RequestInterstitial();
  return false;
}

void AdmobInterstitial::LoadInterstitial() {
  if (!m_Interstitial) return;
  if (!IsInterstitialAvailable()) RequestInterstitial();
}

void AdmobInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) {
  // The request's channel is kept even when nothing can be shown: a later
  // outcome (a simulated show, a show failure) reaches this caller.
  m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
  if (!i_IsDummyAd) {
    if (!IsInterstitialAvailable()) {
      LoadInterstitial();
      return;  // nothing raised
    }
    AppOpenAdController::IsOtherAdsClosed = false;
    // The ad on screen is held apart, so questions asked while it shows load
    // a new one instead of destroying it.
    m_Showing = std::move(m_Interstitial);
    m_Showing->Show();
  }
  if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnOpened();
}

void AdmobInterstitial::PrepareChannel() {
  if (!m_InterstitialEventsDummy)
    m_InterstitialEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::InterstitialEventsGlobal);
}

void AdmobInterstitial::SimulateShownSuccessAndClose() {
  PrepareChannel();
  MainThreadDispatcher& queue = MainThreadDispatcher::Instance();  // throws when there is none
  const std::shared_ptr<InterstitialEvents> channel = m_InterstitialEventsDummy;
  queue.Enqueue([channel] {
    channel->OnShownSuccess();
    AdAudio::MuteAllAudioSources();
  });
  LoadInterstitial();
  queue.Enqueue([channel] {
    channel->OnClosed();
    AdAudio::UnMuteAllAudioSources();
  });
}

void AdmobInterstitial::SimulateFailedInterstitialLoad() { PrepareChannel(); }

void AdmobInterstitial::OnDestroy() {
  // A destroyed ad sends no close, so the flag its show cleared is set here.
  if (m_Showing) AppOpenAdController::IsOtherAdsClosed = true;
  if (m_Interstitial) m_Interstitial->Destroy();
  if (m_Showing) m_Showing->Destroy();
  m_Interstitial.reset();
  m_Showing.reset();
}

}  // namespace BrevikSDKSlim
