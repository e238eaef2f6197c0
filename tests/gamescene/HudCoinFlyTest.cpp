// The shipped game scene pays a reward through its HUD and coin pool.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/PoolManager.h"
#include "src/shell/HUDManager.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::ePoolType;
using BrevikSDKSlim::HUDManager;
using BrevikSDKSlim::PoolManager;
using BrevikSDKSlim::StorageManager;

// Loads the game scene, asks the HUD to animate a reward of three coins with the coin counter's
// own target, and compares the stored balance, the callback count and the pool's active list with
// what a finished animation should leave. The helpers look the singletons up on each call, so they
// are used after the scene is loaded.
class HudCoinFlyTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Engine::RegisterUiTypes();
  }
  HUDManager& Hud() { return HUDManager::Instance(); }
  PoolManager& Pool() { return PoolManager::Instance(); }
  int Coins() { return StorageManager::Instance().CoinsAmount(); }
  int Flying() { return static_cast<int>(Pool().ActiveObjects.At(ePoolType::CoinUI).List.size()); }
};

TEST_F(HudCoinFlyTest, TheGameScenePaysARewardThroughItsHudAndPool) {
  LoadGameScene();
  Step();
  ASSERT_TRUE(Pool().HasPool(ePoolType::CoinUI));
  ASSERT_TRUE(Hud().m_CoinUpdater);
  ASSERT_NE(Hud().m_CoinUpdater->CoinTarget(), nullptr);
  const int before = Coins();
  int calls = 0;
  Hud().AnimateCoins(3, Hud().m_CoinUpdater->CoinTarget(), [&] { ++calls; });
  ASSERT_TRUE(runtime().RunUntil([&] { return calls > 0; }, 600));
  EXPECT_EQ(Coins(), before + 3);
  // Two more seconds give a repeated callback time to show up and the coins time to leave the
  // active list.
  StepFor(2.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Flying(), 0);
}

}  // namespace
