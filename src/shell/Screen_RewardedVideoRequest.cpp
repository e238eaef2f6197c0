/*
 * Numbers each video request and checks that serial in the callbacks, so answers to replaced or
 * abandoned requests have no effect. A reward goes through OnReward, while a reported failure and
 * the timeout counted in Tick both go through Release.
 */
#include "src/shell/Screen_RewardedVideoRequest.h"

#include <utility>

#include "src/ads/AdsManager.h"
#include "src/ads/AppOpenAdController.h"

namespace BrevikSDKSlim {

void RewardedVideoRequest::Request(Engine::MonoBehaviour* i_Owner, const std::string& i_Placement,
                                   std::function<void()> i_OnReward, std::function<void()> i_OnRelease) {
  if (m_Pending) return;
  const std::uint64_t serial = ++m_Serial;
  m_Pending = true;
  m_Answered = false;
  m_TimeWithoutAd = 0;
  m_OnReward = std::move(i_OnReward);
  m_OnRelease = std::move(i_OnRelease);
  // The request lives inside its screen: a live screen means a live request.
  const Engine::Ref<Engine::MonoBehaviour> owner(i_Owner);
  AdsManager::Instance().ShowRewardVideo(
      [this, owner, serial] {
        if (owner) OnReward(serial);
      },
      [this, owner, serial] {
        if (owner) Release(serial);
      },
      i_Placement);
}

void RewardedVideoRequest::Tick(float i_UnscaledDeltaTime) {
  if (!m_Pending) return;
  if (!AppOpenAdController::IsOtherAdsClosed) {
    // An ad on screen restarts the count: after 0.6 s without one, an ad sets it back to 0 and the
    // full second is needed again.
    m_TimeWithoutAd = 0;
    return;
  }
  m_TimeWithoutAd += i_UnscaledDeltaTime;
  if (m_TimeWithoutAd >= k_ReturnGraceSeconds) Release(m_Serial);
}

void RewardedVideoRequest::Abandon() {
  ++m_Serial;
  m_Pending = false;
}

void RewardedVideoRequest::OnReward(std::uint64_t i_Serial) {
  // Tests m_Answered and not m_Pending, because Release clears the latter and a reward arriving
  // after it must still count. The flag blocks a second reward for the same request.
  if (i_Serial != m_Serial || m_Answered) return;
  m_Answered = true;
  m_Pending = false;
  // The handler may start another request, which replaces the stored handlers.
  const std::function<void()> onReward = m_OnReward;
  if (onReward) onReward();
}

void RewardedVideoRequest::Release(std::uint64_t i_Serial) {
  if (i_Serial != m_Serial || !m_Pending) return;
  m_Pending = false;
  const std::function<void()> onRelease = m_OnRelease;
  if (onRelease) onRelease();
}

}  // namespace BrevikSDKSlim
