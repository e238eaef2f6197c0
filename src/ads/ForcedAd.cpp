/*
 * Runs three timed overlays as coroutines that share one pending action, adReadyToShow, which
 * doubles as the busy flag. A starter stores the action, turns its panel on and starts its
 * routine; the routine waits, runs the action and turns the panel off. The countdown and app-open
 * routines clear the action before calling it, while the ad break holds it until its cover is
 * gone.
 */
#include "src/ads/ForcedAd.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/MobileAds.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AppOpenAdController.h"

namespace BrevikSDKSlim {
namespace {

std::string CountDownText(int seconds) {
  std::string text = ForcedAd::k_CountDownFormat;
  // The 3 is the length of the placeholder "{0}", which the format must contain: without it find
  // returns npos and replace throws.
  text.replace(text.find("{0}"), 3, std::to_string(seconds));
  return text;
}

// No full-screen ad is on the screen or being shown by the adapters.
bool NoFullScreenAdUp() {
  // The flag covers an ad that was asked to show but is not up yet; the service's count covers
  // what is really on the screen.
  return AppOpenAdController::IsOtherAdsClosed &&
         Engine::Runtime::Current().Service<Engine::Services::MobileAds>().fullScreenAdsOnScreen() == 0;
}

}  // namespace

void ForcedAd::SetPanelActive(const AdHolder& panel, bool active) {
  if (Engine::Transform* holder = panel.holder.get()) holder->gameObject()->SetActive(active);
}

bool ForcedAd::IsInterstitialLoaded() {
  return !AdsManager::IsInstanceNull() && AdsManager::Instance().IsInterstitialLoaded();
}

void ForcedAd::RunPendingAction() {
  // The member is emptied before the call, so IsBusy is already false while the action runs, and
  // the action cannot run twice.
  if (AdReadyToShow action = std::exchange(adReadyToShow, nullptr)) action();
}

void ForcedAd::StartCounter(AdReadyToShow i_AdReadyToShow) {
  if (IsBusy()) return;
  adReadyToShow = std::move(i_AdReadyToShow);
  SetPanelActive(CountDown, true);
  StartCoroutine(CounterRoutine());
}

void ForcedAd::ShowAppOpenAd(AdReadyToShow i_AdReadyToShow) {
  if (IsBusy()) return;
  adReadyToShow = std::move(i_AdReadyToShow);
  SetPanelActive(AppOpen, true);
  StartCoroutine(AppOpenRoutine());
}

void ForcedAd::ShowAdBreak(AdReadyToShow i_AdReadyToShow) {
  if (IsBusy() || !IsInterstitialLoaded()) return;
  adReadyToShow = std::move(i_AdReadyToShow);
  SetPanelActive(AdBreak, true);
  StartCoroutine(AdBreakRoutine());
}

Engine::Routine ForcedAd::CounterRoutine() {
  // Starting one above the total lets the loop lower n before showing it. With totalTime 3 the
  // label reads 3, 2, 1, 0 for a second each, and the action runs after four seconds.
  for (int n = CountDown.totalTime + 1;;) {
    if (n <= 0) {
      RunPendingAction();
      SetPanelActive(CountDown, false);
      co_return;
    }
    --n;
    if (Engine::Text* text = CountDown.txtCountDown.get()) text->setText(CountDownText(n));
    co_await Engine::WaitForSeconds(1.0f);
  }
}

Engine::Routine ForcedAd::AppOpenRoutine() {
  co_await Engine::WaitForSeconds(static_cast<float>(AppOpen.totalTime));
  // Cleared just before the action, so that a close left over from an earlier ad does not end this
  // cover at once.
  isAppOpenClosed = false;
  RunPendingAction();
  // Unscaled time keeps the grace period running even when the game's time scale is 0.
  const double shownAt = Engine::Time::unscaledTime();
  for (;;) {
    co_await Engine::WaitForEndOfFrame();
    if (isAppOpenClosed) break;
    if (NoFullScreenAdUp() && Engine::Time::unscaledTime() - shownAt >= k_AppOpenCoverGraceSeconds) break;
  }
  SetPanelActive(AppOpen, false);
}

Engine::Routine ForcedAd::AdBreakRoutine() {
  co_await Engine::WaitForSeconds(static_cast<float>(AdBreak.totalTime));
  // Checked again because the interstitial may have been used or lost during the wait; the action
  // is then dropped without running.
  if (IsInterstitialLoaded()) {
    if (adReadyToShow) adReadyToShow();
    // The action stays pending meanwhile, so no other ad break starts.
    co_await Engine::WaitForSeconds(k_AdBreakAfterShowSeconds);
  }
  SetPanelActive(AdBreak, false);
  adReadyToShow = nullptr;
}

void ForcedAd::OnApplicationPause(bool paused) {
  // Returning to the app only hides the panels; the pending action and the routines are not
  // touched here.
  if (paused) return;
  SetPanelActive(CountDown, false);
  SetPanelActive(AppOpen, false);
  SetPanelActive(AdBreak, false);
}

void ForcedAd::OnValidate() {
  CountDown.holder = transform()->Find("CountDown");
  if (Engine::Transform* label = transform()->Find("CountDown/ADCountDown/TXT_CountDown"))
    CountDown.txtCountDown = label->gameObject()->GetComponent<Engine::Text>();
  // Only the countdown gets a fixed duration here; the other two panels keep the totalTime they
  // have.
  CountDown.totalTime = 3;
  AppOpen.holder = transform()->Find("AppOpen");
  AdBreak.holder = transform()->Find("AdBreak");
}

}  // namespace BrevikSDKSlim
