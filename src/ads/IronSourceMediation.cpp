/*
 * Plays out simulated ad outcomes through the handlers a network would call. A simulation first
 * makes sure its component has a channel, then calls the handlers in the order of a real show. The
 * banner handlers and the interstitial's opened and show-failed handlers raise their event at
 * once; the others post it to the main-thread queue together with the audio change. Posted work
 * holds its own shared pointer to the channel, so it stays valid if the component is destroyed or
 * given another channel before the queue runs.
 */
#include "src/ads/IronSourceMediation.h"

#include "src/ads/AdAudio.h"
#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

namespace {

// The error every handler reports, whatever the network's record held.
IAdNetworkError DummyError(const IronSourceError& i_Error) {
  // The getters ignore what the record was built with: IronSourceError(100, "Simulated Banner
  // Error") comes out as "100" and "Dummy Description".
  return IAdNetworkError(i_Error.getErrorCode(), i_Error.getDescription());
}

}  // namespace

// ---------------------------------------------------------------- banner

void IronSourceBanner::PrepareChannel() {
  // A channel that is already there is kept, so repeated simulations report to the same listeners.
  if (!m_BannerEventsDummy) m_BannerEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::BannerEventsGlobal);
}

void IronSourceBanner::SimulateFailedBannerLoad() {
  PrepareChannel();
  BannerAdLoadFailedEvent(IronSourceError(100, "Simulated Banner Error"));
}

void IronSourceBanner::BannerAdLoadFailedEvent(const IronSourceError& i_Error) {
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnFailed(DummyError(i_Error));
}

void IronSourceBanner::BannerAdScreenPresentedEvent() {
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnShown();
}

void IronSourceBanner::BannerAdScreenDismissedEvent() {
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void IronSourceBanner::BannerAdDestroyedEvent() {
  if (!m_BannerEventsDummy) return;
  // One destroy raises two events, destroyed and then hidden, so a listener that follows only the
  // hidden event also learns that the banner is gone.
  m_BannerEventsDummy->OnDestroyed();
  m_BannerEventsDummy->OnHidden();
}

// ---------------------------------------------------------------- interstitial

void IronSourceInterstitial::PrepareChannel() {
  if (!m_InterstitialEventsDummy)
    m_InterstitialEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::InterstitialEventsGlobal);
}

void IronSourceInterstitial::SimulateShownSuccessAndClose() {
  MainThreadDispatcher::Instance();  // throws when there is none, before anything changes
  PrepareChannel();
  // Both handlers only post work, so nothing is raised before this method returns. The order
  // matters: the close restores the sound that the show mutes, and the other way round the sound
  // would stay muted.
  InterstitialAdShowSucceededEvent();
  InterstitialAdClosedEvent();
}

void IronSourceInterstitial::SimulateFailedInterstitialLoad() {
  PrepareChannel();
  // This handler has an empty body, so the channel prepared above is the only effect.
  InterstitialAdLoadFailedEvent(IronSourceError(100, "Simulated Interstitial Error"));
}

void IronSourceInterstitial::InterstitialAdOpenedEvent() {
  if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnOpened();
}

void IronSourceInterstitial::InterstitialAdShowSucceededEvent() {
  // The channel is taken now: a later request's channel does not receive the
  // outcome of this show.
  MainThreadDispatcher::Instance().Enqueue([channel = m_InterstitialEventsDummy] {
    // Only the event depends on the channel; the sound is muted without one too, which matches the
    // restore in the closed handler.
    if (channel) channel->OnShownSuccess();
    AdAudio::MuteAllAudioSources();
  });
}

void IronSourceInterstitial::InterstitialAdShowFailedEvent(const IronSourceError& i_Error) {
  if (m_InterstitialEventsDummy) m_InterstitialEventsDummy->OnShownFailed(DummyError(i_Error));
}

void IronSourceInterstitial::InterstitialAdClosedEvent() {
  MainThreadDispatcher::Instance().Enqueue([channel = m_InterstitialEventsDummy] {
    if (channel) channel->OnClosed();
    AdAudio::UnMuteAllAudioSources();
  });
}

// ---------------------------------------------------------------- rewarded video

void IronSourceRewardVideo::PrepareChannel() {
  if (!m_RewardVideoEventsDummy)
    m_RewardVideoEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::RewardVideoEventsGlobal);
}

void IronSourceRewardVideo::SimulateShownSuccessAndClose() {
  MainThreadDispatcher::Instance();  // throws when there is none, before anything changes
  PrepareChannel();
  // The reward is posted without a delay and the close with one, so the success flag is set by the
  // time the close reads it.
  RewardedVideoAdRewardedEvent(IronSourcePlacement("Simulated", "Simulated", 100));
  RewardedVideoAdClosedEvent();
}

void IronSourceRewardVideo::SimulateFailedRewardVideoLoad() {
  // Called only for its throw: with no queue registered, the method ends before a channel is
  // created.
  MainThreadDispatcher::Instance();
  PrepareChannel();
  // No reward event is posted here, so the success flag is left alone and the close reports false
  // unless an earlier reward is still waiting to be closed.
  RewardedVideoAdShowFailedEvent(IronSourceError(100, "Simulated RewardVideo Error"));
  RewardedVideoAdClosedEvent();
}

void IronSourceRewardVideo::RewardedVideoAdOpenedEvent() {
  MainThreadDispatcher::Instance().Enqueue([channel = m_RewardVideoEventsDummy] {
    AdAudio::MuteAllAudioSources();
    if (channel) channel->OnOpened();
  });
}

void IronSourceRewardVideo::RewardedVideoAdRewardedEvent(const IronSourcePlacement&) {
  // The queued work may outlive this component, so it holds a Ref, which is tested when the work
  // runs, and not a bare this.
  Engine::Ref<IronSourceRewardVideo> self(this);
  MainThreadDispatcher::Instance().Enqueue([self, channel = m_RewardVideoEventsDummy] {
    if (IronSourceRewardVideo* me = self.get()) me->m_IsRVSuccess = true;
    if (channel) channel->OnSuccess();
  });
}

void IronSourceRewardVideo::RewardedVideoAdShowFailedEvent(const IronSourceError& i_Error) {
  // The error is built now and captured by value, because i_Error is a reference that may be gone
  // when the queue runs.
  MainThreadDispatcher::Instance().Enqueue([channel = m_RewardVideoEventsDummy, error = DummyError(i_Error)] {
    if (channel) channel->OnFailed(error);
    AdAudio::UnMuteAllAudioSources();
  });
}

void IronSourceRewardVideo::RewardedVideoAdClosedEvent() {
  Engine::Ref<IronSourceRewardVideo> self(this);
  MainThreadDispatcher::Instance().Enqueue(
      [self, channel = m_RewardVideoEventsDummy] {
        // A component destroyed meanwhile reports no reward, and the sound
        // comes back either way.
        IronSourceRewardVideo* me = self.get();
        // The flag is read when the work runs, not when it is posted; at posting time a reward
        // from the same simulation would still be in the queue and the result would be false.
        const bool success = me != nullptr && me->m_IsRVSuccess;
        if (channel) channel->OnClosed(success);
        // Cleared after the report, so the next video starts without a reward.
        if (me != nullptr) me->m_IsRVSuccess = false;
        AdAudio::UnMuteAllAudioSources();
      },
      k_DismissDelaySeconds);
}

// ---------------------------------------------------------------- adapter

void IronSourceMediation::SetRefs() {
  Engine::GameObject* go = gameObject();
  // Within this class the plain name means the field, so the component type needs its namespace in
  // front. A reference that is already set is kept.
  if (!IronSourceBanner) IronSourceBanner = go->GetComponentInChildren<BrevikSDKSlim::IronSourceBanner>(true);
  if (!IronSourceInterstitial)
    IronSourceInterstitial = go->GetComponentInChildren<BrevikSDKSlim::IronSourceInterstitial>(true);
  if (!IronSourceRewardVideo)
    IronSourceRewardVideo = go->GetComponentInChildren<BrevikSDKSlim::IronSourceRewardVideo>(true);
}

}  // namespace BrevikSDKSlim
