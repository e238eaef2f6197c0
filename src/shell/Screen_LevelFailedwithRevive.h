#pragma once
// The revive screen, opened when the countdown runs out while continues are
// left. A fill circle counts TimeToAllowRevive seconds down (scaled time);
// when it empties, or "No Thanks Button" is pressed, the level fails for good
// (GameOver(true) of the game loop, which opens "Screen_LevelFailed") and the
// screen closes. "Revive Button", usable while a rewarded video is loaded,
// asks for one; its reward continues the level and closes the screen.
//
// The countdown stops while the video request is out and runs on from where
// it stopped when the request fails or is released (see
// Screen_RewardedVideoRequest.h: no answer while no ad is on screen counts as
// a failure), so the screen never stays frozen. It is paused before the
// request goes out, so an adapter that answers at once is handled too. While
// a request is out the revive button is not usable, so presses do not pile up
// requests; giving up stays possible.
//
// Scene data:
//   {"type": "BrevikSDKSlim.Screen_LevelFailedwithRevive", "m_RVCircle": "path",
//    "m_Revive": "path", "m_NoThanks": "path"}
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/Screen_RewardedVideoRequest.h"

namespace BrevikSDKSlim {

class Screen_LevelFailedwithRevive : public MenuScreenBase {
 public:
  static inline const std::string k_RevivePlacement = "LevelFailedRevive_ReviveRV";

  Engine::Ref<Engine::Image> m_RVCircle;
  Engine::Ref<ExtendedButton> m_Revive;
  Engine::Ref<Engine::Button> m_NoThanks;

  template <class S>
  static void Describe(S& s) {
    MenuScreenBase::Describe(s);
    s.Field("m_RVCircle", &Screen_LevelFailedwithRevive::m_RVCircle);
    s.Field("m_Revive", &Screen_LevelFailedwithRevive::m_Revive);
    s.Field("m_NoThanks", &Screen_LevelFailedwithRevive::m_NoThanks);
    s.Method("SetRefs", &Screen_LevelFailedwithRevive::SetRefs);
    s.Method("GameOver", &Screen_LevelFailedwithRevive::GameOver);
  }

  // Authoring step: "RV Circle", "Revive Button", "No Thanks Button".
  void SetRefs();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnReviveRvButton();
  void OnNoThanksButtons();
  // Give up: the level fails for good and the screen closes. Also the end of the countdown.
  void GameOver();

  // The running countdown fill tween (dead once it ended or was killed).
  Engine::Tween circleTween() const { return m_CircleTween; }
  bool canClickButtons() const { return m_CanClickButtons; }
  bool isWaitingForVideo() const { return m_Video.pending(); }

 private:
  void OnReviveRewarded();
  void OnReviveVideoReleased();
  Engine::Delegate<> ReviveHandler() {
    return Engine::Delegate<>::Bind(this, &Screen_LevelFailedwithRevive::OnReviveRvButton);
  }
  Engine::Delegate<> NoThanksHandler() {
    return Engine::Delegate<>::Bind(this, &Screen_LevelFailedwithRevive::OnNoThanksButtons);
  }

  Engine::Tween m_CircleTween;
  Engine::Tween m_NoThanksCall;
  bool m_CanClickButtons = false;
  RewardedVideoRequest m_Video;
};

}  // namespace BrevikSDKSlim
