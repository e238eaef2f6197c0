/*
 * Drives a level attempt from load through play to a win, a loss or a reset. Steps set GameState
 * and the continue count before raising their static event, so listeners read the new state.
 * GameManager extends some steps by running the base version first, then resetting the pools,
 * advancing the stored level or opening a menu screen. The steps are virtual, so a call made
 * inside the base, such as GameOver choosing LevelFailed, reaches these extensions. Both resets
 * end in LevelLoaded and leave the game in Idle until StartGame.
 */
#include "src/shell/GameManager.h"

#include <algorithm>

#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenStore.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/Managers.h"
#include "src/foundation/PoolManager.h"
#include "src/foundation/RemoteConfig.h"
#include "src/foundation/SaturatingMath.h"
#include "src/foundation/TweenIDs.h"
#include "src/shell/MenuManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

const char* ToString(eGameState state) {
  switch (state) {
    case eGameState::Idle: return "Idle";
    case eGameState::Playing: return "Playing";
    case eGameState::Paused: return "Paused";
    case eGameState::GamePreOver: return "GamePreOver";
    case eGameState::GameOver: return "GameOver";
    case eGameState::Finished: return "Finished";
    case eGameState::IsReloading: return "IsReloading";
  }
  return "?";
}

namespace {
ManagersBase& Hub() { return Managers::Instance(); }
}  // namespace

void GameManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  SetDefaultFPS();
  GameConfig::Require().Debug.InitOnGameManagerAwakeEvent();
  StorageManager& storage = StorageManager::Instance();
  // Zeroing both counters here makes them count wins and losses only since this manager woke.
  storage.setGameOverSessionAttempts(0);
  storage.setGameWonSessionAttempts(0);
  GameState = eGameState::Idle;
  CurrContinueAmount = 0;
  KillAllTweensWithExclusionsList();
  Engine::Time::setTimeScale(1);
}

void GameManagerBase::Start() {
  Singleton::Start();
  // The first load is announced here, after OnAwakeEvent has set the idle state and the current
  // level that listeners may read.
  LevelLoaded();
}

void GameManagerBase::OnEnable() { RemoteSettingsManager::OnFirebaseRemotConfigUpdated += RemoteConfigHandler(); }

void GameManagerBase::OnDisable() {
  Singleton::OnDisable();
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated -= RemoteConfigHandler();
}

int GameManagerBase::MaxContinueAmount() const {
  return Hub().RequireRemoteSettings().FirebaseRemoteConfig.MaxContinueAmount.Value();
}

void GameManagerBase::setMaxContinueAmount(int value) {
  Hub().RequireRemoteSettings().FirebaseRemoteConfig.MaxContinueAmount.setValue(value);
}

void GameManagerBase::SetDefaultFPS() { Engine::Application::setTargetFrameRate(60); }

void GameManagerBase::KillAllTweensWithExclusionsList() {
  // Tweens whose identifiers are on the exclusion list survive, so a tween that must outlast a
  // reset has to be listed there.
  Engine::TweenStore::Current().KillAll(false, TweenIDsBase::IdsToExcludeFromGameReset());
}

void GameManagerBase::LevelLoaded() {
  Hub().RequireAds().LevelLoaded();
  Hub().RequireAnalytics().LevelLoaded();
  OnLevelLoaded.Raise();
}

void GameManagerBase::StartGame() { LevelStarted(); }

void GameManagerBase::LevelStarted() {
  CurrContinueAmount = 0;
  GameState = eGameState::Playing;
  Hub().RequireAnalytics().LevelStarted();
  OnLevelStarted.Raise();
}

void GameManagerBase::LevelCompleted() {
  GameState = eGameState::Finished;
  StorageManager& storage = Hub().RequireStorage();
  storage.setGameWonSessionAttempts(storage.GameWonSessionAttempts() + 1);
  Hub().RequireAnalytics().LevelCompleted();
  Hub().RequireAds().LevelCompleted();
  OnLevelCompleted.Raise();
}

void GameManagerBase::GameOver(bool i_ForceNoContinue) {
  // The count holds continues already used. With a limit of 1, the first failure compares 0 >= 1
  // and offers a revive; LevelContinue raises the count to 1, so the next failure is final. A
  // limit of 0 never offers one.
  if (CurrContinueAmount >= MaxContinueAmount() || i_ForceNoContinue) LevelFailedNoContinue();
  else LevelFailed();
}

// A failure that can still be revived leaves the loss counter, analytics and ads alone; they are
// told only in LevelFailedNoContinue, so a revived attempt is not counted as a loss.
void GameManagerBase::LevelFailed() {
  GameState = eGameState::GamePreOver;
  OnLevelFailed.Raise();
}

void GameManagerBase::LevelContinue() {
  GameState = eGameState::Playing;
  // The limit is not checked here; GameOver compares the new count at the next failure.
  CurrContinueAmount += 1;
  Hub().RequireAnalytics().LevelContinued();
  OnLevelContinue.Raise();
}

void GameManagerBase::LevelFailedNoContinue() {
  GameState = eGameState::GameOver;
  StorageManager& storage = Hub().RequireStorage();
  storage.setGameOverSessionAttempts(storage.GameOverSessionAttempts() + 1);
  Hub().RequireAnalytics().LevelFailed();
  Hub().RequireAds().LevelFailed();
  OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::ResetGame() {
  GameState = eGameState::Idle;
  CurrContinueAmount = 0;
  // Killing tweens and restoring the time scale come before the event, so a tween that a listener
  // starts in response to the reset is not killed by it.
  KillAllTweensWithExclusionsList();
  Engine::Time::setTimeScale(1);
  OnGameReset.Raise();
  LevelLoaded();
}

// Takes the same steps as ResetGame but raises OnLevelReset, so a listener interested in both
// kinds of reset must subscribe to both events.
void GameManagerBase::ResetLevel() {
  GameState = eGameState::Idle;
  CurrContinueAmount = 0;
  KillAllTweensWithExclusionsList();
  Engine::Time::setTimeScale(1);
  OnLevelReset.Raise();
  LevelLoaded();
}

void GameManagerBase::PauseGame() {
  // Only Playing turns into Paused, but the event is raised from any state, so a listener cannot
  // take it as proof that the state changed.
  if (GameState == eGameState::Playing) GameState = eGameState::Paused;
  OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame() {
  if (GameState == eGameState::Paused) GameState = eGameState::Playing;
  OnGameUnPause.Raise();
}

void GameManagerBase::SimulateGameLoop(eGameLoopDebugType i_Type) {
  // Outside debug mode the request is dropped before any state changes.
  if (!GameConfig::Require().Debug.DebugMode()) return;
  switch (i_Type) {
    case eGameLoopDebugType::Complete: LevelCompleted(); break;
    case eGameLoopDebugType::FailedWithRevive: SimulateLevelFailedWithRevive(); break;
    case eGameLoopDebugType::Failed: GameOver(true); break;
    case eGameLoopDebugType::PrevLevel: SimulatePrevLevel(); break;
    case eGameLoopDebugType::NextLevel: SimulateNextLevel(); break;
    case eGameLoopDebugType::ResetLevel: ResetLevel(); break;
    case eGameLoopDebugType::ResetGame: ResetGame(); break;
  }
}

void GameManagerBase::SimulateLevelFailedWithRevive() {
  // With a limit of 0 GameOver would always pick the final failure. Raising it to 1 and clearing
  // the count makes the test 0 >= 1 false, so LevelFailed runs. The raised limit is not put back
  // afterwards.
  if (MaxContinueAmount() == 0) setMaxContinueAmount(1);
  CurrContinueAmount = 0;
  GameOver(false);
}

void GameManagerBase::SimulatePrevLevel() {
  StorageManager& storage = StorageManager::Instance();
  // The start level is the floor: if it is 1, level 3 becomes 2 and level 1 stays 1.
  storage.setCurrentLevel(std::max(storage.CurrentLevel() - 1, storage.DefaultStartlevel));
  // The level is stored before the reset because reset listeners, such as the HUD's level label,
  // read it.
  GameManager::Instance().ResetGame();
}

void GameManagerBase::SimulateNextLevel() {
  StorageManager& storage = StorageManager::Instance();
  storage.setCurrentLevel(SaturatingAdd(storage.CurrentLevel(), 1));  // resumed from a stored level
  GameManager::Instance().ResetGame();
}

void GameManagerBase::Reset() {
  GameState = eGameState::Idle;
  CurrContinueAmount = 0;
  KillAllTweensWithExclusionsList();
  Engine::Time::setTimeScale(1);
}

void GameManager::OnAwakeEvent() {
  GameManagerBase::OnAwakeEvent();
  StorageManager& storage = StorageManager::Instance();
  storage.setCurrentLevel(storage.HighScoreLevel());
}

void GameManager::LevelLoaded() {
  GameManagerBase::LevelLoaded();
  PoolManager::Instance().OnCoreLoop_Reset();
}

void GameManager::LevelCompleted() {
  // The base runs first, so OnLevelCompleted listeners still read the level just won; the menu
  // screen opens after the stored level has moved on.
  GameManagerBase::LevelCompleted();
  StorageManager& storage = StorageManager::Instance();
  storage.setCurrentLevel(SaturatingAdd(storage.CurrentLevel(), 1));  // resumed from a stored level
  MenuManagerBase::Instance().OpenMenuScreen("Screen_LevelCompleted");
}

void GameManager::LevelFailed() {
  GameManagerBase::LevelFailed();
  MenuManagerBase::Instance().OpenMenuScreen("Screen_LevelFailedwithRevive");
}

void GameManager::LevelFailedNoContinue() {
  GameManagerBase::LevelFailedNoContinue();
  MenuManagerBase::Instance().OpenMenuScreen("Screen_LevelFailed");
}

}  // namespace BrevikSDKSlim
