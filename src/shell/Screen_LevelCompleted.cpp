/*
 * Pays out once per showing of the result screen, with m_CanClickButtons as the gate: OnEnable
 * opens it, Pay and OnDisable close it, and the button and video handlers return early once it is
 * closed. A claim freezes the slider before asking for the video, so OnClaimRewarded reads a
 * multiplier that no longer moves. The claim and the no-thanks press both end in Pay, which hands
 * the amount to the HUD and schedules the game reset from the HUD's completion callback.
 */
#include "src/shell/Screen_LevelCompleted.h"

#include <cmath>

#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/GameManager.h"
#include "src/shell/HUDManager.h"

namespace BrevikSDKSlim {

// ---------------------------------------------------------------- reward slider

void RewardSlider::Start() {
  // Appended, not `"X" + std::to_string(...)`: GCC 12 at -O3 reports a false -Wrestrict for that prepend.
  for (std::size_t i = 0; i < txtRewardMultiplier.size() && i < rewardMultiplier.size(); ++i)
    if (Engine::Text* label = txtRewardMultiplier[i].get())
      label->setText(std::string("X").append(std::to_string(rewardMultiplier[i])));
}

void RewardSlider::Update() {
  if (!sliderState) return;
  // The absolute value folds the sine into 0 to 5, so the swing repeats every pi/2 (about 1.57)
  // seconds and lingers near the top. At t = 0.5, sin(1) is about 0.84 and the value set is about
  // 4.2.
  if (Engine::Slider* s = slider.get()) s->setValue(std::fabs(std::sin(2.0f * Engine::Time::time())) * k_SwingAmplitude);
}

// The claim and payout paths use SetSliderState instead, which leaves the stopped slider visible.
void RewardSlider::SetEnableState(bool i_State) {
  sliderState = i_State;
  if (Engine::Slider* s = slider.get()) s->gameObject()->SetActive(i_State);
}

int RewardSlider::RewardValue() const {
  // Must come first: size() - 1 below would wrap round on an empty table.
  if (rewardMultiplier.empty()) return 1;
  const Engine::Slider* s = slider.get();
  const float value = s != nullptr ? s->value() : 0.0f;
  // With six entries last is 5, so a value of 2.7 gives index 2, and 7 is capped to index 5. The
  // cap is applied while the number is still a float, so the cast never sees one too large for the
  // table.
  const float last = static_cast<float>(rewardMultiplier.size() - 1);
  // Truncation toward zero, kept inside the table (NaN reads as 0).
  const std::size_t index = value >= 1.0f ? static_cast<std::size_t>(std::fmin(value, last)) : 0;
  return rewardMultiplier[index];
}

// ---------------------------------------------------------------- screen

void Screen_LevelCompleted::SetRefs() {
  m_CoinGroup = ExtensionMethods::FindDeepChild<CoinGroup>(transform(), "Coin Group");
  m_ClaimRV = ExtensionMethods::FindDeepChild<ExtendedButton>(transform(), "Claim RV Button");
  m_NoThanks = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "No Thanks Button");
  rewardSlider = ExtensionMethods::FindDeepChild<RewardSlider>(transform(), "Reward Slider");
}

void Screen_LevelCompleted::OnEnable() {
  MenuScreenBase::OnEnable();
  m_Video.Abandon();
  const bool loaded = AdsManager::Instance().IsRewardVideoLoaded();
  if (ExtendedButton* claim = m_ClaimRV.get()) {
    claim->SetInteractable(loaded);
    claim->onClick += ClaimHandler();
  }
  if (RewardSlider* s = rewardSlider.get()) s->SetEnableState(loaded);
  if (Engine::Button* b = m_NoThanks.get()) b->onClick += NoThanksHandler();
  m_NoThanksCall = HideThenShowAfter(m_NoThanks.get(), MenuSettings().TimeToShowNoThanks);
  m_CanClickButtons = true;
  // Set anew for each showing, because OnClaimRewarded multiplies the amount in place.
  m_MoneyToReceive = k_BaseReward;
  if (CoinGroup* group = m_CoinGroup.get()) group->SetCoins(m_MoneyToReceive, false);
}

void Screen_LevelCompleted::OnDisable() {
  MenuScreenBase::OnDisable();
  if (ExtendedButton* claim = m_ClaimRV.get()) claim->onClick -= ClaimHandler();
  if (Engine::Button* b = m_NoThanks.get()) b->onClick -= NoThanksHandler();
  // Stops the delayed reveal of the no-thanks button, so it cannot fire for a screen that is
  // already hidden.
  m_NoThanksCall.Kill();
  m_Video.Abandon();
  m_CanClickButtons = false;
}

void Screen_LevelCompleted::Update() { m_Video.Tick(Engine::Time::unscaledDeltaTime()); }

void Screen_LevelCompleted::OnClaimRVButton() {
  if (!m_CanClickButtons || m_Video.pending() || !AdsManager::Instance().IsRewardVideoLoaded()) return;
  if (ExtendedButton* claim = m_ClaimRV.get()) claim->SetInteractable(false);
  // The slider has to stop before Request, since the answer may arrive inside that call and
  // OnClaimRewarded reads the slider's value.
  if (RewardSlider* s = rewardSlider.get()) s->SetSliderState(false);
  m_Video.Request(
      this, k_ClaimPlacement, [this] { OnClaimRewarded(); }, [this] { OnClaimVideoReleased(); });
}

void Screen_LevelCompleted::OnClaimRewarded() {
  if (!m_CanClickButtons) return;
  // A slider stopped at 2.7 over the multipliers 2, 2, 3, 4, 5, 5 gives 3, so the base 3 coins
  // become 9. Without a slider the base amount is paid.
  m_MoneyToReceive *= rewardSlider ? rewardSlider->RewardValue() : 1;
  if (CoinGroup* group = m_CoinGroup.get()) group->SetCoins(m_MoneyToReceive, false);
  Pay(m_MoneyToReceive);
}

void Screen_LevelCompleted::OnClaimVideoReleased() {
  if (!m_CanClickButtons) return;
  if (ExtendedButton* claim = m_ClaimRV.get()) claim->SetInteractable(AdsManager::Instance().IsRewardVideoLoaded());
}

void Screen_LevelCompleted::OnNoThanksButtons() {
  if (!m_CanClickButtons) return;
  // Still the base reward here: the multiplied amount is set only in OnClaimRewarded, which pays
  // it at once and closes the gate.
  Pay(m_MoneyToReceive);
}

void Screen_LevelCompleted::Pay(int i_Amount) {
  // Closed before anything else, so a press or a late reward during the coin flight cannot start a
  // second payout.
  m_CanClickButtons = false;
  m_Video.Abandon();
  if (ExtendedButton* claim = m_ClaimRV.get()) claim->SetInteractable(false);
  if (RewardSlider* s = rewardSlider.get()) s->SetSliderState(false);
  // The coin flight may outlast the screen, so the callback holds a Ref and does nothing if the
  // screen is gone by then.
  const Engine::Ref<Screen_LevelCompleted> self(this);
  Engine::RectTransform* spawn = m_CoinGroup ? m_CoinGroup->CoinTarget() : nullptr;
  HUDManager::Instance().AnimateCoins(i_Amount, spawn, [self] {
    if (Screen_LevelCompleted* screen = self.get()) screen->OnAnimationFinished();
  });
}

void Screen_LevelCompleted::OnAnimationFinished() {
  m_CanClickButtons = false;
  // The callback captures nothing of the screen and the tween handle is not kept, so hiding the
  // screen does not cancel the reset.
  Engine::Tweens::DelayedCall(
      k_ResetDelay, [] { GameManager::Instance().ResetGame(); }, true);
}

}  // namespace BrevikSDKSlim
