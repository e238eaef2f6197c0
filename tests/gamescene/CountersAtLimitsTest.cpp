// Stored counters read back whatever the file held, so each place that steps
// one must stop at INT_MAX instead of wrapping to INT_MIN (signed overflow).
// One row per place: the counter stored at the limit, the step, and the
// counter read back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "RuntimeFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/shell/GameManager.h"
#include "src/shell/CoinGroup.h"
#include "src/shell/HUDManager.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::GameManager;
using BrevikSDKSlim::HUDManager;
using BrevikSDKSlim::StorageManager;
using Engine::PlayerPrefs;

constexpr int k_Max = std::numeric_limits<int>::max();

class CountersAtLimitsTest : public RuntimeFixture {};

TEST_F(CountersAtLimitsTest, EveryStepOfAStoredCounterStopsAtTheLimit) {
  struct Case {
    const char* what;
    const char* stored;  // the key stored at INT_MAX before the game starts
    std::function<void()> step;
    std::function<int()> read;
  };
  auto storage = [] { return &StorageManager::Instance(); };
  const Case cases[] = {
      {"a launch", "GameLaunchCount", [] {}, [=] { return storage()->GameLaunchCount(); }},
      {"coins paid by the HUD's coin fly", "CoinsAmount",
       [this] {
         HUDManager& hud = HUDManager::Instance();
         hud.AnimateCoins(5, hud.m_CoinUpdater->CoinTarget(), {});
         StepFor(3.0);
       },
       [=] { return storage()->CoinsAmount(); }},
      {"a lost level's attempts", "TotalAttempts", [=] { storage()->setGameOverSessionAttempts(1); },
       [=] { return storage()->TotalAttempts(); }},
      {"a won level", "TotalGameWins", [=] { storage()->setGameWonSessionAttempts(1); },
       [=] { return storage()->TotalGameWins(); }},
      {"a completed level at the last level", "HighScoreLevel",
       [=] {
         storage()->setCurrentLevel(k_Max);
         GameManager::Instance().LevelCompleted();
       },
       [=] { return storage()->CurrentLevel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetInt(c.stored, k_Max);
    Restart();
    LoadGameScene();
    c.step();
    EXPECT_EQ(c.read(), k_Max);
    EXPECT_EQ(PlayerPrefs::GetInt(c.stored), k_Max);
  }
}

}  // namespace
