/*
 * Races a countdown against two buttons, and the first outcome settles the screen:
 * OnReviveRewarded continues the level, while GameOver ends it for the timer or the no-thanks
 * press. m_CanClickButtons is the shared gate, opened in OnEnable and closed by either outcome. A
 * revive press only pauses the countdown tween; a released request plays it on, and a reward kills
 * it.
 */
#include "src/shell/Screen_LevelFailedwithRevive.h"

#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {

void Screen_LevelFailedwithRevive::SetRefs() {
  m_RVCircle = ExtensionMethods::FindDeepChild<Engine::Image>(transform(), "RV Circle");
  m_Revive = ExtensionMethods::FindDeepChild<ExtendedButton>(transform(), "Revive Button");
  m_NoThanks = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "No Thanks Button");
}

void Screen_LevelFailedwithRevive::OnEnable() {
  MenuScreenBase::OnEnable();
  m_Video.Abandon();
  if (ExtendedButton* revive = m_Revive.get()) {
    revive->SetInteractable(AdsManager::Instance().IsRewardVideoLoaded());
    revive->onClick += ReviveHandler();
  }
  if (Engine::Button* b = m_NoThanks.get()) b->onClick += NoThanksHandler();
  m_NoThanksCall = HideThenShowAfter(m_NoThanks.get(), MenuSettings().TimeToShowNoThanks);
  // The fill tween is also the timer, so without a circle there is no time limit. Being linear
  // from 1 to 0, the fill equals the share of time left: if 5 seconds are allowed, 0.4 means 2
  // seconds to go.
  if (Engine::Image* circle = m_RVCircle.get()) {
    circle->setFillAmount(1);
    const Engine::Ref<Screen_LevelFailedwithRevive> self(this);
    m_CircleTween =
        Engine::Tweens::FloatProperty(circle, &Engine::Image::fillAmount, &Engine::Image::setFillAmount, 0.0f,
                                      MenuSettings().TimeToAllowRevive)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([self] {
              if (Screen_LevelFailedwithRevive* screen = self.get()) screen->GameOver();
            });
  }
  m_CanClickButtons = true;
}

void Screen_LevelFailedwithRevive::OnDisable() {
  MenuScreenBase::OnDisable();
  if (ExtendedButton* revive = m_Revive.get()) revive->onClick -= ReviveHandler();
  if (Engine::Button* b = m_NoThanks.get()) b->onClick -= NoThanksHandler();
  m_NoThanksCall.Kill();
  // A hidden screen must not give up the level later, nor take a late reward.
  m_CircleTween.Kill();
  m_Video.Abandon();
  m_CanClickButtons = false;
}

void Screen_LevelFailedwithRevive::Update() { m_Video.Tick(Engine::Time::unscaledDeltaTime()); }

void Screen_LevelFailedwithRevive::OnReviveRvButton() {
  if (!m_CanClickButtons || m_Video.pending() || !AdsManager::Instance().IsRewardVideoLoaded()) return;
  if (ExtendedButton* revive = m_Revive.get()) revive->SetInteractable(false);
  m_CircleTween.Pause();
  m_Video.Request(
      this, k_RevivePlacement, [this] { OnReviveRewarded(); }, [this] { OnReviveVideoReleased(); });
}

void Screen_LevelFailedwithRevive::OnReviveRewarded() {
  if (!m_CanClickButtons) return;
  // The gate is closed and the countdown killed before the level continues, so neither a press nor
  // the timer can fail a level that was just revived.
  m_CanClickButtons = false;
  m_CircleTween.Kill();
  GameManager::Instance().LevelContinue();
  Close();
}

void Screen_LevelFailedwithRevive::OnReviveVideoReleased() {
  if (!m_CanClickButtons) return;
  m_CircleTween.Play();
  if (ExtendedButton* revive = m_Revive.get()) revive->SetInteractable(AdsManager::Instance().IsRewardVideoLoaded());
}

void Screen_LevelFailedwithRevive::OnNoThanksButtons() {
  if (!m_CanClickButtons) return;
  m_CanClickButtons = false;
  GameOver();
}

void Screen_LevelFailedwithRevive::GameOver() {
  m_CanClickButtons = false;
  // Dropped before the game loop is told, so a reward still on its way cannot revive a level that
  // has failed.
  m_Video.Abandon();
  GameManager::Instance().GameOver(true);
  // After a no-thanks press the countdown may still be alive, and its completion would call
  // GameOver a second time.
  m_CircleTween.Kill();
  Close();
}

}  // namespace BrevikSDKSlim
