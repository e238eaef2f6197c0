#include "engine/services/MobileAdsFormats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/services/MobileAdsCore.h"

namespace Engine::Services {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
  }
  return "?";
}

std::string AdError::ToString() const { return std::to_string(code) + " : " + message; }

AdSize AdSize::AnchoredAdaptivePortrait(int width) {
  // Density-free pixels: the screen's pixels at 160 dots per inch; a screen
  // that reports no density counts as 320, as phones commonly are.
  int w = width;
  if (w == k_FullWidth) {
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 320.0f;
    w = static_cast<int>(std::lround(Screen::safeArea().width * 160.0f / dpi));
  }
  w = std::max(w, 32);
  // Adaptive banners keep roughly the 320 x 50 proportion, between 50 and 90 high.
  const int h = std::clamp(static_cast<int>(std::lround(w * 50.0 / 320.0)), 50, 90);
  return AdSize{w, h};
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(std::weak_ptr<detail::MobileAdsCore> core, AdFormat format, std::string adUnitId,
                           std::uint64_t lane)
    : m_Core(std::move(core)), m_Format(format), m_AdUnitId(std::move(adUnitId)), m_Lane(lane) {}

void FullScreenAd::SetEvents(FullScreenContentEvents events) {
  std::lock_guard guard(m_EventsLock);
  m_Events = std::move(events);
}

FullScreenContentEvents FullScreenAd::Events() const {
  std::lock_guard guard(m_EventsLock);
  return m_Events;
}

void FullScreenAd::Destroy() {
  const bool wasDestroyed = m_Destroyed.exchange(true, std::memory_order_acq_rel);
  // An ad that outlived its service belongs to no session's journal.
  if (!m_Core.expired())
    detail::MobileAdsCore::Record("Destroy", {{"format", ToString(m_Format)}, {"ad", m_Lane}, {"again", wasDestroyed}});
  if (wasDestroyed) return;
  // A destroyed ad sends no close: it leaves the screen now.
  LeaveScreen();
  // The handlers may hold the app's objects; they are released here, on the
  // main thread, rather than whenever the last reference goes.
  SetEvents({});
}

void FullScreenAd::LeaveScreen() {
  if (!m_OnScreen) return;
  m_OnScreen = false;
  if (auto core = m_Core.lock()) core->LeaveScreen(m_Format, m_AdUnitId);
}

void FullScreenAd::Fire(double delay, std::function<void(const FullScreenContentEvents&)> deliver) {
  auto core = m_Core.lock();
  if (!core) return;
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  core->Post(m_Lane, delay, [self, deliver = std::move(deliver)] {
    if (self->destroyed()) return;
    deliver(self->Events());
  });
}

void FullScreenAd::StartShow(std::function<void(const Reward&)> onReward) {
  auto core = m_Core.lock();
  if (!core) return;
  detail::MobileAdsCore::Record("Show", {{"format", ToString(m_Format)}, {"adUnitId", m_AdUnitId}, {"ad", m_Lane}});
  if (!CanShowAd()) {
    const AdErrorCode code = destroyed() ? AdErrorCode::AdNotReady : AdErrorCode::AdAlreadyUsed;
    const AdError error{static_cast<int>(code), destroyed() ? "The ad was destroyed." : "The ad has already been shown."};
    // A destroyed ad sends nothing, so this reaches only an ad shown twice.
    Fire(0, [error](const FullScreenContentEvents& e) {
      if (e.onFailedToOpen) e.onFailedToOpen(error);
    });
    return;
  }
  m_Shown = true;
  const ShowOutcome outcome = core->outcomes.NextShow(m_Format);
  if (!outcome.opens) {
    const AdError error{outcome.errorCode, outcome.message};
    Fire(0, [error](const FullScreenContentEvents& e) {
      if (e.onFailedToOpen) e.onFailedToOpen(error);
    });
    return;
  }
  m_OnScreen = true;
  core->EnterScreen(m_Format, m_AdUnitId);
  const AdValue value{core->outcomes.behaviour(m_Format).paidValueMicros, "USD", 3};
  Fire(0, [value, clicked = outcome.clicked](const FullScreenContentEvents& e) {
    if (e.onOpened) e.onOpened();
    if (e.onImpressionRecorded) e.onImpressionRecorded();
    if (e.onPaid) e.onPaid(value);
    if (clicked && e.onClicked) e.onClicked();
  });
  const bool rewards = m_Format == AdFormat::Rewarded && outcome.rewardEarned && onReward;
  const bool rewardWithClose = outcome.rewardSeconds < 0 || outcome.rewardSeconds == outcome.closeSeconds;
  if (rewards && !rewardWithClose) {
    Fire(outcome.rewardSeconds, [onReward](const FullScreenContentEvents&) { onReward(Reward{}); });
  }
  if (outcome.closeSeconds < 0) {
    // Never closes; a reward due with the close is never earned either.
    return;
  }
  // The ad leaves the screen on the main thread, in the frame its close is
  // delivered; a worker must not touch the game's input.
  Runtime* runtime = &core->runtime;
  Fire(outcome.closeSeconds, [onReward = rewards && rewardWithClose ? onReward : nullptr, runtime,
                              self = shared_from_this()](const FullScreenContentEvents& e) {
    // The reward at the end of the video, then the close, in one delivery.
    if (onReward) onReward(Reward{});
    runtime->PostToMainThread([self] { self->LeaveScreen(); });
    if (e.onClosed) e.onClosed();
  });
}

// ---------------------------------------------------------------- banner view

BannerView::BannerView(std::weak_ptr<detail::MobileAdsCore> core, std::string adUnitId, AdSize size,
                       AdPosition position, std::uint64_t lane)
    : m_Core(std::move(core)), m_AdUnitId(std::move(adUnitId)), m_Size(size), m_Position(position), m_Lane(lane) {}

void BannerView::SetEvents(BannerViewEvents events) {
  std::lock_guard guard(m_EventsLock);
  m_Events = std::move(events);
}

BannerViewEvents BannerView::Events() const {
  std::lock_guard guard(m_EventsLock);
  return m_Events;
}

void BannerView::LoadAd(const AdRequest& request) {
  detail::MobileAdsCore::Record("BannerLoadAd", {{"adUnitId", m_AdUnitId},
                                                 {"banner", m_Lane},
                                                 {"keywords", request.keywords},
                                                 {"destroyed", destroyed()}});
  auto core = m_Core.lock();
  if (!core || destroyed()) return;
  ++m_LoadCount;
  const LoadOutcome outcome = core->outcomes.NextLoad(AdFormat::Banner);
  std::shared_ptr<BannerView> self = shared_from_this();
  if (m_AdUnitId.empty() || !outcome.fill) {
    const AdError error = m_AdUnitId.empty()
                              ? AdError{static_cast<int>(AdErrorCode::InvalidRequest), "Invalid ad unit id."}
                              : AdError{outcome.errorCode, outcome.message};
    core->Post(m_Lane, outcome.delaySeconds, [self, error] {
      if (self->destroyed()) return;
      if (auto e = self->Events(); e.onLoadFailed) e.onLoadFailed(error);
    });
    return;
  }
  if (m_Visible) core->NotifyShown(AdFormat::Banner, m_AdUnitId);
  const AdValue value{core->outcomes.behaviour(AdFormat::Banner).paidValueMicros, "USD", 3};
  core->Post(m_Lane, outcome.delaySeconds, [self, value] {
    if (self->destroyed()) return;
    const BannerViewEvents e = self->Events();
    if (e.onLoaded) e.onLoaded();
    if (e.onImpressionRecorded) e.onImpressionRecorded();
    if (e.onPaid) e.onPaid(value);
  });
}

void BannerView::Show() {
  detail::MobileAdsCore::Record("BannerShow", {{"banner", m_Lane}, {"destroyed", destroyed()}});
  if (!destroyed()) m_Visible = true;
}

void BannerView::Hide() {
  detail::MobileAdsCore::Record("BannerHide", {{"banner", m_Lane}, {"destroyed", destroyed()}});
  if (!destroyed()) m_Visible = false;
}

void BannerView::Destroy() {
  ++m_DestroyCalls;
  const bool wasDestroyed = m_Destroyed.exchange(true, std::memory_order_acq_rel);
  if (!m_Core.expired()) detail::MobileAdsCore::Record("BannerDestroy", {{"banner", m_Lane}, {"again", wasDestroyed}});
  if (wasDestroyed) return;
  m_Visible = false;
  SetEvents({});
}

}  // namespace Engine::Services
