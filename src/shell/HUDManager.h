#pragma once
// The HUD: the always-visible overlay with a full-screen input surface
// ("Input"), the coin counter ("Top Coins") and the level label ("Level ID"),
// and the coin fly that pays rewards.
//
// Coin fly. AnimateCoins(amount, ...) flies n = min(AmountCoins, amount) pooled
// coins from a spawn rectangle into the counter's icon, one every
// DelayBetweenCoins seconds of game time (settings of the game configuration's
// HUD group, read at each use). Each coin pays a share, ceil(amount / n), when
// it lands, the last paying coin only what is left; the callback runs once,
// when the last unit is paid (which can be before the last coin lands), and
// later coins pay nothing. Each paying coin writes the stored coin amount once,
// so the counter counts up coin by coin.
//
// Every reward is settled exactly once and every callback runs at most once:
//   - An amount of 0 or less, or AmountCoins of 0 or less, flies no coin, pays
//     nothing and runs the callback at once (callers continue only through it).
//   - A reward started while another is still unpaid first settles the older
//     one: its unpaid balance is paid in one write, its coins not yet started
//     never start, its callback runs, and its coins still in the air land
//     without paying. Then the new reward starts.
//   - A game or level reset while a reward is unpaid pays the balance in one
//     write and drops the callback: the reset has already moved the game on
//     (the callers' continuation is that reset), and the game loop's kill of
//     all tweens has stopped the coins (the pool takes them back right after).
//   - A coin that cannot fly (no CoinUI pool, no object, no coin component)
//     pays its share at once.
//
// Scene data (references found by SetRefs at authoring time, stored here):
//   {"type": "BrevikSDKSlim.HUDManager", "m_InputButton": "path/Input",
//    "m_CoinUpdater": "path/Top Coins", "m_LevelText": "path/Level ID"}
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/Singleton.h"
#include "src/shell/CoinGroup.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/SpriteLerpAnim.h"

namespace BrevikSDKSlim {

class HUDManager : public Singleton<HUDManager> {
 public:
  using CoinAnimCallback = std::function<void()>;

  Engine::Ref<ExtendedButton> m_InputButton;
  Engine::Ref<CoinUpdater> m_CoinUpdater;
  Engine::Ref<Engine::Text> m_LevelText;
  int m_FullAmountCoinsToReceive = 0;    // the part of the current reward not yet paid
  int m_AmountCoinsReceivedPerAnim = 0;  // the share each coin pays
  CoinAnimCallback m_CoinAnimCallback;   // run when the current reward is fully paid

  template <class S>
  static void Describe(S& s) {
    Singleton<HUDManager>::Describe(s);
    s.Field("m_InputButton", &HUDManager::m_InputButton);
    s.Field("m_CoinUpdater", &HUDManager::m_CoinUpdater);
    s.Field("m_LevelText", &HUDManager::m_LevelText);
  }

  // Authoring step: the deep children "Input", "Top Coins" and "Level ID".
  void SetRefs();

  void OnEnable() override;
  void OnDisable() override;

  // Flies coins from the spawn rectangle into the HUD counter's icon.
  void AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform, CoinAnimCallback i_Callback);
  // The general form: the target and the parent only decide where each coin
  // sits in the object tree (below i_Parent, else below i_TargetRectTransform);
  // every coin flies to the HUD counter's icon.
  void AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform,
                    Engine::RectTransform* i_TargetRectTransform, CoinAnimCallback i_Callback,
                    Engine::RectTransform* i_Parent);

  // The level label reads "Level " and the stored current level.
  void UpdateCurrentLevelText();
  void Init() { UpdateCurrentLevelText(); }

  // A reward has been started and its callback has not run yet.
  bool isRewardOpen() const { return m_RewardOpen; }

 private:
  using PointerListener = Engine::Delegate<const Engine::PointerEventData&>;
  PointerListener InputDownListener() { return PointerListener::Bind(this, &HUDManager::OnInputDown); }
  PointerListener InputUpListener() { return PointerListener::Bind(this, &HUDManager::OnInputUp); }
  Engine::Delegate<> ResetListener() { return Engine::Delegate<>::Bind(this, &HUDManager::OnReset); }

  void OnInputDown(const Engine::PointerEventData& i_Data);
  void OnInputUp(const Engine::PointerEventData& i_Data);
  void OnReset();

  // Starts the flight of one coin of reward i_Reward.
  void SpawnCoin(int i_Reward);
  // A coin of reward i_Reward landed (or could not fly): pays its share.
  void PayShare(int i_Reward);
  void ReceiveCoins(SpriteLerpAnim& i_Coin, int i_Reward);
  // Pays the open reward's balance at once and closes it; returns its callback.
  CoinAnimCallback SettleOpenReward();
  static void AddCoins(int i_Amount);

  int m_Reward = 0;  // serial of the current reward; coins carry the serial of theirs
  bool m_RewardOpen = false;
  Engine::Ref<Engine::RectTransform> m_SpawnRect;
  Engine::Ref<Engine::RectTransform> m_CoinParent;
};

}  // namespace BrevikSDKSlim
