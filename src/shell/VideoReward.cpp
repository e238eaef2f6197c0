/*
 * Two coroutines take turns driving the button: one polls until a video is found, the other drains
 * the overlay and then hands back to the first. They share m_Checking, m_CoolingDown and
 * rewardedVideoState, and StartActivation tests all three so that no second check starts. A press
 * clears the found video before the show, and the show's callbacks decide which coroutine runs
 * next.
 */
#include "src/shell/VideoReward.h"

#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace BrevikSDKSlim {

bool VideoReward::IsRewardVideoLoaded() {
  return !AdsManager::IsInstanceNull() && AdsManager::Instance().IsRewardVideoLoaded();
}

void VideoReward::SetUsable(bool i_Usable) {
  Engine::CanvasGroup* group = cbButton.get();
  if (group == nullptr) return;
  group->setInteractable(i_Usable);
  group->setAlpha(i_Usable ? 1.0f : disableAlphaValue);
  group->setBlocksRaycasts(i_Usable);
}

void VideoReward::OnEnable() {
  // Routines stop when the component is disabled; their flags start afresh.
  m_Checking = false;
  m_CoolingDown = false;
  if (coolDownTimer) {
    if (Engine::Image* overlay = coolDownImage.get()) overlay->gameObject()->SetActive(false);
    if (!coolDownName.empty() && Engine::PlayerPrefs::HasKey(coolDownName)) StartTime();
  }
  StartActivation();
}

void VideoReward::StartActivation() {
  // A disabled button starts again from OnEnable.
  if (m_Checking || rewardedVideoState || m_CoolingDown || !isActiveAndEnabled()) return;
  m_Checking = true;
  StartCoroutine(ActivationRoutine());
}

Engine::Routine VideoReward::ActivationRoutine() {
  while (!rewardedVideoState && !m_CoolingDown) {
    co_await Engine::WaitForSeconds(k_AvailabilityCheckSeconds);
    // A cool-down can begin during the wait; leaving here keeps the check from making the button
    // usable under the overlay.
    if (m_CoolingDown) break;
    rewardedVideoState = IsRewardVideoLoaded();
    SetUsable(rewardedVideoState);
  }
  m_Checking = false;
}

void VideoReward::OnButtonPress() {
  if (m_CoolingDown) return;
  if (!IsRewardVideoLoaded()) {
    // The video found earlier is gone (another caller used it): grey again and look for the next one.
    rewardedVideoState = false;
    SetUsable(false);
    StartActivation();
    return;
  }
  // The video is used by this show: the button waits for the next one.
  rewardedVideoState = false;
  SetUsable(false);
  // The callbacks may run after the button is destroyed, so they test a Ref instead of capturing
  // this.
  Engine::Ref<VideoReward> self(this);
  AdsManager::Instance().ShowRewardVideo(
      [self] {
        if (VideoReward* me = self.get()) me->DiamondVideoReward();
      },
      [self] {
        if (VideoReward* me = self.get()) me->StartActivation();
      },
      k_NoPlacement);
}

void VideoReward::DiamondVideoReward() {
  if (coolDownTimer) StartTime();
  else StartActivation();
}

void VideoReward::StartTime() {
  if (!isActiveAndEnabled()) return;
  // The old routine must stop first, or its end would clear m_CoolingDown while the new one still
  // counts.
  if (m_CoolingDown) StopCoroutine(m_CoolDown);
  m_CoolingDown = true;
  SetUsable(false);
  m_CoolDown = StartCoroutine(CoolDownRoutine());
}

Engine::Routine VideoReward::CoolDownRoutine() {
  Engine::Image* overlay = coolDownImage.get();
  if (overlay != nullptr) {
    overlay->setFillAmount(1);
    overlay->gameObject()->SetActive(true);
  }
  const double start = Engine::Time::time();
  const double length = coolDownSeconds > 0 ? coolDownSeconds : 0;
  // A zero length starts at fill 0, which skips the loop and its division by length.
  float fill = length > 0 ? 1.0f : 0.0f;
  remainingtime = static_cast<float>(length);
  while (fill >= k_CoolDownDoneFill) {
    co_await Engine::WaitForSeconds(k_CoolDownStepSeconds);
    const double left = length - (Engine::Time::time() - start);
    remainingtime = left > 0 ? static_cast<float>(left) : 0.0f;
    // With 30 s, 12 s in leaves 18 and a fill of 0.6; the loop ends below 0.03 s.
    fill = static_cast<float>(remainingtime / length);
    if (Engine::Image* image = coolDownImage.get()) image->setFillAmount(fill);
  }
  remainingtime = 0;
  if (Engine::Image* image = coolDownImage.get()) image->gameObject()->SetActive(false);
  // Cleared before StartActivation, which returns at once while the flag is set.
  m_CoolingDown = false;
  StartActivation();
}

}  // namespace BrevikSDKSlim
