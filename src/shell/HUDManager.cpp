#include "src/shell/HUDManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenStore.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/PoolManager.h"
#include "src/foundation/SaturatingMath.h"
#include "src/shell/CoinLerpAnim.h"
#include "src/shell/GameManager.h"
#include "src/shell/InputManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

void HUDManager::SetRefs() {
  m_InputButton = ExtensionMethods::FindDeepChild<ExtendedButton>(transform(), "Input");
  m_CoinUpdater = ExtensionMethods::FindDeepChild<CoinUpdater>(transform(), "Top Coins");
  m_LevelText = ExtensionMethods::FindDeepChild<Engine::Text>(transform(), "Level ID");
}

// ---------------------------------------------------------------- enable, input, reset

void HUDManager::OnEnable() {
  Singleton::OnEnable();
  if (ExtendedButton* input = m_InputButton.get()) {
    input->OnDownEvent += InputDownListener();
    input->OnUpEvent += InputUpListener();
  }
  GameManagerBase::OnGameReset += ResetListener();
  GameManagerBase::OnLevelReset += ResetListener();
  UpdateCurrentLevelText();
}

void HUDManager::OnDisable() {
  Singleton::OnDisable();
  if (ExtendedButton* input = m_InputButton.get()) {
    input->OnDownEvent -= InputDownListener();
    input->OnUpEvent -= InputUpListener();
  }
  GameManagerBase::OnGameReset -= ResetListener();
  GameManagerBase::OnLevelReset -= ResetListener();
}

void HUDManager::OnInputDown(const Engine::PointerEventData&) { InputManager::Instance().InputDown(); }

// InputUp clears the pressed flag and both drag values.
void HUDManager::OnInputUp(const Engine::PointerEventData&) { InputManager::Instance().InputUp(); }

void HUDManager::OnReset() {
  // The reset is what the reward's caller was waiting to trigger: the balance
  // is paid, the callback dropped.
  SettleOpenReward();
  UpdateCurrentLevelText();
}

void HUDManager::UpdateCurrentLevelText() {
  if (Engine::Text* label = m_LevelText.get())
    label->setText("Level " + std::to_string(StorageManager::Instance().CurrentLevel()));
}

// ---------------------------------------------------------------- coin fly

void HUDManager::AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform,
                              CoinAnimCallback i_Callback) {
  Engine::RectTransform* counter = m_CoinUpdater ? m_CoinUpdater->CoinTarget() : nullptr;
  AnimateCoins(i_CoinAmount, i_SpawnRectTransform, counter, std::move(i_Callback), nullptr);
}

void HUDManager::AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform,
                              Engine::RectTransform* i_TargetRectTransform, CoinAnimCallback i_Callback,
                              Engine::RectTransform* i_Parent) {
  // Settle the older reward first. Its callback may start yet another reward,
  // which the new one settles in turn.
  while (m_RewardOpen) {
    CoinAnimCallback older = SettleOpenReward();
    if (older) older();
  }

  ++m_Reward;
  const CoinUIAnimData& settings = GameConfig::Require().HUD.CoinUIAnimData;
  const int coins = std::min(settings.AmountCoins, i_CoinAmount);
  if (i_CoinAmount <= 0 || coins <= 0) {
    m_FullAmountCoinsToReceive = 0;
    m_AmountCoinsReceivedPerAnim = 0;
    if (i_Callback) i_Callback();
    return;
  }

  m_CoinAnimCallback = std::move(i_Callback);
  m_FullAmountCoinsToReceive = i_CoinAmount;
  m_AmountCoinsReceivedPerAnim =
      static_cast<int>(std::ceil(static_cast<float>(i_CoinAmount) / static_cast<float>(coins)));
  m_RewardOpen = true;
  m_SpawnRect = i_SpawnRectTransform;
  m_CoinParent = i_Parent != nullptr ? i_Parent : i_TargetRectTransform;

  // One delayed start per coin, in game time. The starts are this component's
  // (identifier and target), so settling the reward or destroying the HUD
  // cancels those still waiting.
  const float gap = std::max(settings.DelayBetweenCoins, 0.0f);
  const int reward = m_Reward;
  for (int i = 0; i < coins; ++i) {
    Engine::Tweens::DelayedCall(
        gap * static_cast<float>(i), [this, reward] { SpawnCoin(reward); }, false)
        .SetId(this)
        .SetTarget(this);
  }
}

void HUDManager::SpawnCoin(int i_Reward) {
  if (i_Reward != m_Reward || !m_RewardOpen) return;
  PoolManager& pool = PoolManager::Instance();
  Engine::GameObject* coin = pool.HasPool(ePoolType::CoinUI) ? pool.Dequeue(ePoolType::CoinUI) : nullptr;
  CoinLerpAnim* anim = coin != nullptr ? coin->GetComponent<CoinLerpAnim>() : nullptr;
  if (anim == nullptr) {
    if (coin != nullptr) pool.Queue(ePoolType::CoinUI, coin);
    PayShare(i_Reward);
    return;
  }
  if (Engine::RectTransform* parent = m_CoinParent.get()) coin->transform()->SetParent(parent->transform(), true);
  Engine::RectTransform* counter = m_CoinUpdater ? m_CoinUpdater->CoinTarget() : nullptr;
  // The landing holds the HUD by weak reference: a coin may outlive it.
  const Engine::Ref<HUDManager> self(this);
  anim->Animate(m_SpawnRect.get(), counter, GameConfig::Require().HUD.CoinUIAnimData.AnimData,
                [self, i_Reward](SpriteLerpAnim& landed) {
                  if (HUDManager* hud = self.get()) hud->ReceiveCoins(landed, i_Reward);
                });
}

void HUDManager::ReceiveCoins(SpriteLerpAnim& i_Coin, int i_Reward) {
  PayShare(i_Reward);
  PoolManager& pool = PoolManager::Instance();
  if (pool.HasPool(ePoolType::CoinUI)) pool.Queue(ePoolType::CoinUI, i_Coin.gameObject());
}

void HUDManager::PayShare(int i_Reward) {
  if (i_Reward != m_Reward || !m_RewardOpen || m_FullAmountCoinsToReceive <= 0) return;
  const int pay = std::min(m_FullAmountCoinsToReceive, m_AmountCoinsReceivedPerAnim);
  m_FullAmountCoinsToReceive -= m_AmountCoinsReceivedPerAnim;
  // The state is final before the coin event goes out, so a listener that
  // starts another reward finds this one closed.
  CoinAnimCallback done;
  if (m_FullAmountCoinsToReceive <= 0) {
    m_RewardOpen = false;
    done = std::exchange(m_CoinAnimCallback, {});
  }
  AddCoins(pay);
  if (done) done();
}

HUDManager::CoinAnimCallback HUDManager::SettleOpenReward() {
  if (!m_RewardOpen) return {};
  m_RewardOpen = false;
  Engine::TweenStore::Current().Kill(Engine::TweenId(this));  // its coins not yet started
  const int balance = std::max(m_FullAmountCoinsToReceive, 0);
  m_FullAmountCoinsToReceive = 0;
  CoinAnimCallback callback = std::exchange(m_CoinAnimCallback, {});
  if (balance > 0) AddCoins(balance);
  return callback;
}

void HUDManager::AddCoins(int i_Amount) {
  StorageManager& storage = StorageManager::Instance();
  storage.setCoinsAmount(SaturatingAdd(storage.CoinsAmount(), i_Amount));  // a stored total may sit at the limit
}

}  // namespace BrevikSDKSlim
