/*
 * Finds the widgets of a coin display, writes amounts into its label and restarts its icon
 * animation. CoinUpdater gets the first amount by a direct read when enabled and later ones
 * through the storage event, until it is disabled.
 */
#include "src/shell/CoinGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

void CoinGroup::SetRefs() {
  m_CoinText = GetComponentInChildren<Engine::Text>(true);
  // Searched from the label down, so a Scaler elsewhere under this object is not taken for the
  // label's.
  m_TextScaler = m_CoinText ? m_CoinText->GetComponentInChildren<Scaler>(true) : nullptr;
  Engine::Transform* coin = ExtensionMethods::FindDeepChild(transform(), "Coin");
  m_CoinTarget = coin != nullptr ? coin->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
  m_IconScaler = coin != nullptr ? coin->gameObject()->GetComponentInChildren<Scaler>(true) : nullptr;
}

void CoinGroup::SetCoins(int i_Value, bool i_PopAnim) {
  // A decimal int fits the string's inline buffer: no allocation.
  if (Engine::Text* label = m_CoinText.get()) label->setText(std::to_string(i_Value));
  if (!i_PopAnim) return;
  if (Scaler* icon = m_IconScaler.get()) {
    // The amount can change again during a pop, so the running one is stopped before the next
    // begins.
    icon->StopAnimation();
    icon->StartAnimation();
  }
}

void CoinUpdater::OnEnable() {
  CoinGroup::OnEnable();
  StorageManagerBase::OnCoinsAmountChanged += CoinsListener();
  // The event reports only later changes, so without this read the label would keep an amount from
  // before it was disabled.
  SetCoins(StorageManager::Instance().CoinsAmount(), false);
}

void CoinUpdater::OnDisable() {
  CoinGroup::OnDisable();
  // CoinsListener builds a new delegate on each call, so removal relies on delegates bound to the
  // same object and method comparing equal.
  StorageManagerBase::OnCoinsAmountChanged -= CoinsListener();
}

void CoinUpdater::CoinsChanged(int i_Value) { SetCoins(i_Value, AutoPopAnimation); }

}  // namespace BrevikSDKSlim
