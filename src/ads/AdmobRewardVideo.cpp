#include "src/ads/AdmobRewardVideo.h"

#include "src/ads/AdAudio.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdmobMediation.h"
#include "src/ads/AppOpenAdController.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/services/MobileAds.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

using Engine::Services::AdError;
using Engine::Services::RewardedAd;

std::string AdmobRewardVideo::RewardVideoAdUnitId() const {
  const AdmobMediation* adapter = admobMediation.get();
  if (adapter == nullptr) adapter = GetComponentInParent<AdmobMediation>();
  if (adapter == nullptr) return {};
  const bool android = Engine::Application::platform() == Engine::RuntimePlatform::Android;
  if (rewardedPlacement == RewardedPlacement::RewardedLow)
    return android ? adapter->AdmobRewardVideoAdUnitIdAndroidLow : adapter->AdmobRewardVideoAdUnitIdIOSLow;
  return android ? adapter->AdmobRewardVideoAdUnitIdAndroidHigh : adapter->AdmobRewardVideoAdUnitIdIOSHigh;
}

void AdmobRewardVideo::CreateRewardedAd() {
  // Real time: a paused game (time scale 0) still gets its next video.
  const double now = Engine::Time::realtimeSinceStartup();
  if (delay + k_LoadThrottleSeconds > now) return;
  if (m_IsLoading) return;  // its completion answers this request too
  delay = now;
  const std::string unit = RewardVideoAdUnitId();
  if (m_RewardedAd) {
    m_RewardedAd->Destroy();
    m_RewardedAd.reset();
  }
  m_IsLoading = true;
  Engine::Ref<AdmobRewardVideo> self(this);
  AdmobMediation::Service().LoadRewarded(
      unit, {}, [self](std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
        MainThreadDispatcher::Post([self, ad = std::move(ad), error]() mutable {
          if (AdmobRewardVideo* me = self.get()) me->OnLoaded(std::move(ad), error);
          else if (ad) ad->Destroy();
        });
      });
}

void AdmobRewardVideo::OnLoaded(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
  m_IsLoading = false;
  if (error || !ad) return;  // silent; the next question after the throttle loads again
  m_RewardedAd = std::move(ad);
}

bool AdmobRewardVideo::IsRewardVideoAvailable() {
  if (m_RewardedAd && m_RewardedAd->CanShowAd()) return true;
  CreateRewardedAd();
  return false;
}

void AdmobRewardVideo::LoadRewardVideo() {
  if (m_RewardedAd && !IsRewardVideoAvailable()) CreateRewardedAd();
}

void AdmobRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoCallbacks, bool i_IsDummyAd) {
  m_RewardVideoEventsDummy = i_RewardVideoCallbacks;
  if (i_IsDummyAd) return;
  if (!IsRewardVideoAvailable()) {
    LoadRewardVideo();
    return;
  }
  AppOpenAdController::IsOtherAdsClosed = false;

  // The reward is bound to this show and this caller's channel.
  Show show{std::move(m_RewardedAd), std::move(i_RewardVideoCallbacks), std::make_shared<ShowFlags>()};
  Engine::Ref<AdmobRewardVideo> self(this);
  const std::shared_ptr<ShowFlags> flags = show.flags;
  Engine::Services::FullScreenContentEvents events;
  events.onOpened = [self] {
    MainThreadDispatcher::Post([self] {
      if (AdmobRewardVideo* me = self.get()) me->OnAdOpeningEvent.Raise();
    });
  };
  events.onClosed = [self, flags] {
    flags->ended.store(true, std::memory_order_release);
    MainThreadDispatcher::Post([self] {
      if (self.get() == nullptr) return;
      AppOpenAdController::IsOtherAdsClosed = true;
      AdAudio::UnMuteAllAudioSources();
    });
  };
  events.onFailedToOpen = [self, flags](const AdError&) {
    flags->ended.store(true, std::memory_order_release);
    MainThreadDispatcher::Post([self] {
      AdmobRewardVideo* me = self.get();
      if (me == nullptr) return;
      AppOpenAdController::IsOtherAdsClosed = true;
      me->OnAdFailedToShowEvent.Raise();
    });
  };
  show.ad->SetEvents(std::move(events));
  show.ad->Show([flags](const Engine::Services::Reward&) { flags->rewardEarned.store(true, std::memory_order_release); });
  m_Shows.push_back(std::move(show));
}

void AdmobRewardVideo::Update() {
  // Each show is settled in the first frame after it left the screen: with a
  // reward, Closed(true) on its own channel; without one, nothing.
  for (std::size_t i = 0; i < m_Shows.size();) {
    Show& show = m_Shows[i];
    // The end is read first: a reward earned before it is then visible too.
    if (!show.flags->ended.load(std::memory_order_acquire)) {
      ++i;
      continue;
    }
    Show done = std::move(show);
    m_Shows.erase(m_Shows.begin() + static_cast<std::ptrdiff_t>(i));
    done.ad->Destroy();
    if (done.flags->rewardEarned.load(std::memory_order_acquire) && done.channel) done.channel->OnClosed(true);
  }
}

void AdmobRewardVideo::PrepareChannel() {
  if (!m_RewardVideoEventsDummy)
    m_RewardVideoEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::RewardVideoEventsGlobal);
}

void AdmobRewardVideo::OnDestroy() {
  // A destroyed ad sends no close, so the flag its show cleared is set here.
  if (!m_Shows.empty()) AppOpenAdController::IsOtherAdsClosed = true;
  if (m_RewardedAd) m_RewardedAd->Destroy();
  m_RewardedAd.reset();
  for (Show& show : m_Shows) show.ad->Destroy();
  m_Shows.clear();
}

}  // namespace BrevikSDKSlim
