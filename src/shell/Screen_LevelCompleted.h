#pragma once
// The level-completed screen and its reward slider.
//
// The screen pays 3 coins through the HUD's coin fly ("No Thanks Button",
// shown TimeToShowNoThanks seconds of real time after the screen), or, after
// a rewarded video ("Claim RV Button", usable while one is loaded), 3 times
// the multiplier under the swinging slider where the claim stopped it. Once
// the coins are paid the game resets 0.5 s (real time) later; the reset hides
// the screen.
//
// The player can always go on. A claim stops the slider and waits for the
// video, but the ads manager does not always answer: a request behind a
// closed gate calls nothing, and on the live network path a video closed
// without a reward raises nothing. So:
//   - "No Thanks Button" stays usable while the video is out: it pays the 3
//     coins and the video's reward, should it still come, is dropped;
//   - a request that fails, or gets no answer while no ad is on screen (see
//     Screen_RewardedVideoRequest.h), makes the claim usable again (the slider
//     stays where it stopped);
//   - the claim button is not usable while its request is out, so presses do
//     not pile up requests.
// Exactly one payout starts per showing of the screen.
//
// Scene data:
//   {"type": "BrevikSDKSlim.Screen_LevelCompleted", "m_CoinGroup": "path",
//    "m_ClaimRV": "path", "m_NoThanks": "path", "rewardSlider": "path"}
//   {"type": "BrevikSDKSlim.RewardSlider", "slider": "path", "rewardMultiplier": [2, 2, 3, 4, 5, 5],
//    "txtRewardMultiplier": ["path", ...], "sliderState": false}
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/shell/CoinGroup.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/Screen_RewardedVideoRequest.h"

namespace BrevikSDKSlim {

// A slider that swings while the reward is open and picks the multiplier.
class RewardSlider : public Engine::MonoBehaviour {
 public:
  // Height of the swing: the value is |sin(2 t)| times this.
  static constexpr float k_SwingAmplitude = 5.0f;

  Engine::Ref<Engine::Slider> slider;
  // One multiplier per integer part of the slider's range (six for 0 to 5).
  std::vector<int> rewardMultiplier;
  std::vector<Engine::Ref<Engine::Text>> txtRewardMultiplier;
  bool sliderState = false;

  template <class S>
  static void Describe(S& s) {
    s.Field("slider", &RewardSlider::slider);
    s.Field("rewardMultiplier", &RewardSlider::rewardMultiplier);
    s.Field("txtRewardMultiplier", &RewardSlider::txtRewardMultiplier);
    s.Field("sliderState", &RewardSlider::sliderState);
  }

  // Each label reads "X" and its multiplier ("X2").
  void Start() override;
  // While swinging: value = |sin(2 t)| * 5, t the scaled game time.
  void Update() override;

  void SetSliderState(bool i_State) { sliderState = i_State; }
  // Swings and shows the slider, or stops and hides it.
  void SetEnableState(bool i_State);
  // The multiplier at the integer part of the slider's value. A value past
  // the table's end takes its last entry, one below 0 its first; an empty
  // table (or no slider value to read) multiplies by 1.
  int RewardValue() const;
};

class Screen_LevelCompleted : public MenuScreenBase {
 public:
  static constexpr int k_BaseReward = 3;
  // Real time from the coins being paid to the game reset.
  static constexpr float k_ResetDelay = 0.5f;
  static inline const std::string k_ClaimPlacement = "LevelCompleted_ClaimRV";

  Engine::Ref<CoinGroup> m_CoinGroup;
  Engine::Ref<ExtendedButton> m_ClaimRV;
  Engine::Ref<Engine::Button> m_NoThanks;
  Engine::Ref<RewardSlider> rewardSlider;

  template <class S>
  static void Describe(S& s) {
    MenuScreenBase::Describe(s);
    s.Field("m_CoinGroup", &Screen_LevelCompleted::m_CoinGroup);
    s.Field("m_ClaimRV", &Screen_LevelCompleted::m_ClaimRV);
    s.Field("m_NoThanks", &Screen_LevelCompleted::m_NoThanks);
    s.Field("rewardSlider", &Screen_LevelCompleted::rewardSlider);
    s.Method("SetRefs", &Screen_LevelCompleted::SetRefs);
  }

  // Authoring step: "Coin Group", "Claim RV Button", "No Thanks Button", "Reward Slider".
  void SetRefs();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnClaimRVButton();
  void OnNoThanksButtons();
  // The coins are paid: the game resets k_ResetDelay later.
  void OnAnimationFinished();

  int moneyToReceive() const { return m_MoneyToReceive; }
  // No payout has started yet.
  bool canClickButtons() const { return m_CanClickButtons; }
  bool isWaitingForVideo() const { return m_Video.pending(); }

 private:
  void OnClaimRewarded();
  void OnClaimVideoReleased();
  // Starts the one payout of this showing.
  void Pay(int i_Amount);
  Engine::Delegate<> ClaimHandler() { return Engine::Delegate<>::Bind(this, &Screen_LevelCompleted::OnClaimRVButton); }
  Engine::Delegate<> NoThanksHandler() {
    return Engine::Delegate<>::Bind(this, &Screen_LevelCompleted::OnNoThanksButtons);
  }

  int m_MoneyToReceive = k_BaseReward;
  bool m_CanClickButtons = false;
  Engine::Tween m_NoThanksCall;
  RewardedVideoRequest m_Video;
};

}  // namespace BrevikSDKSlim
