#pragma once
// One rewarded-video request of a result screen (level completed, revive), and
// the safety net that keeps the screen from waiting for an answer that never
// comes.
//
// The ads manager answers some requests with nothing at all: a request whose
// gates are closed calls no callback, and on the live network path a video
// closed without a reward raises nothing either. A screen that waited for the
// failure callback would stay locked. So a pending request is also given up
// ("released") once no full-screen ad has been on screen for
// k_ReturnGraceSeconds of real time in a row: the reward of a video that was
// watched arrives in the first frame after it left the screen, well within
// that time.
//
// Outcomes, each for the request that is current (a newer request or
// Abandon() makes the older one's callbacks do nothing):
//   - the success callback runs onReward, also after a release (the player
//     still gets what was watched, as long as the screen takes it);
//   - the failure callback, or the grace running out, runs onRelease once,
//     while the request is pending.
// Callbacks arriving during Request() itself (an adapter that answers at
// once) are handled the same way, so the caller sets its waiting state
// before calling Request. Callbacks for a screen that has been destroyed do
// nothing.
//
// Main thread only; Tick is called from the screen's per-frame step.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace BrevikSDKSlim {

class RewardedVideoRequest {
 public:
  static constexpr float k_ReturnGraceSeconds = 1.0f;

  RewardedVideoRequest() = default;
  RewardedVideoRequest(const RewardedVideoRequest&) = delete;
  RewardedVideoRequest& operator=(const RewardedVideoRequest&) = delete;

  // Asks the ads manager for a video with the placement. Does nothing while a
  // request is pending.
  void Request(Engine::MonoBehaviour* i_Owner, const std::string& i_Placement, std::function<void()> i_OnReward,
               std::function<void()> i_OnRelease);
  // Counts the time without a full-screen ad; releases the request when the grace is over.
  void Tick(float i_UnscaledDeltaTime);
  // Forgets the current request: none of its callbacks will do anything.
  void Abandon();

  bool pending() const { return m_Pending; }

 private:
  void OnReward(std::uint64_t i_Serial);
  void Release(std::uint64_t i_Serial);

  std::uint64_t m_Serial = 0;
  bool m_Pending = false;
  bool m_Answered = false;  // the current request's reward was taken
  float m_TimeWithoutAd = 0;
  std::function<void()> m_OnReward;
  std::function<void()> m_OnRelease;
};

}  // namespace BrevikSDKSlim
