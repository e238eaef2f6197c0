/*
 * Declares the game loop's states and steps, with the general flow in a base class and level
 * progress, pools and menu screens added by GameManager. The base derives from
 * Singleton<GameManager>, so the shared instance has the derived type and callers reach its
 * overrides. The events are static: listeners can subscribe without an instance, and must remove
 * themselves because the events outlive any one manager.
 */
#pragma once
// The game-loop state machine: the state of the current level attempt, the
// continues used in it, the level hooks of the ads and analytics managers, the
// per-run win and loss counters, and ten argument-less static events.
#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

enum class eGameState { Idle = 0, Playing = 1, Paused = 2, GamePreOver = 3, GameOver = 4, Finished = 5, IsReloading = 6 };
// Scene data stores these as numbers (m_Type 4 is NextLevel), so changing an existing value would
// change what placed buttons do.
enum class eGameLoopDebugType { Complete = 0, FailedWithRevive = 1, Failed = 2, PrevLevel = 3, NextLevel = 4, ResetLevel = 5, ResetGame = 6 };

const char* ToString(eGameState state);

using GameEvent = Engine::Event<>;
using LevelEvent = Engine::Event<>;

// Declared early because the base class names its own derived class as the singleton type.
class GameManager;

class GameManagerBase : public Singleton<GameManager> {
 public:
  eGameState GameState = eGameState::Idle;
  // Continues used in the current attempt; starting a level or resetting returns it to 0.
  int CurrContinueAmount = 0;
  bool ShowLogs = false;

  static inline GameEvent OnGameReset = GameEvent::WithEmptyHandler();
  static inline GameEvent OnGamePause = GameEvent::WithEmptyHandler();
  static inline GameEvent OnGameUnPause = GameEvent::WithEmptyHandler();
  static inline GameEvent OnLevelReset = GameEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelContinue = LevelEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelStarted = LevelEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelCompleted = LevelEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelLoaded = LevelEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelFailed = LevelEvent::WithEmptyHandler();
  static inline LevelEvent OnLevelFailedNoContinue = LevelEvent::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    Singleton<GameManager>::Describe(s);
    // GameState and CurrContinueAmount are not described as fields, since OnAwakeEvent sets both.
    s.Field("ShowLogs", &GameManagerBase::ShowLogs);
  }

  void OnAwakeEvent() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override {}

  virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated) { (void)i_IsUpdated; }
  virtual void GameOver(bool i_ForceNoContinue);
  virtual void ResetGame();
  virtual void ResetLevel();
  virtual void KillAllTweensWithExclusionsList();
  virtual void PauseGame();
  virtual void UnPauseGame();
  virtual void LevelLoaded();
  virtual void StartGame();
  virtual void LevelStarted();
  virtual void LevelCompleted();
  virtual void LevelContinue();
  virtual void LevelFailed();
  virtual void LevelFailedNoContinue();
  virtual void SimulateLevelFailedWithRevive();
  virtual void SimulatePrevLevel();
  virtual void SimulateNextLevel();

  // The continue limit: the remote value MaxContinueAmount.
  int MaxContinueAmount() const;
  void setMaxContinueAmount(int value);
  void SetDefaultFPS();
  void SimulateGameLoop(eGameLoopDebugType i_Type);
  // Raises the event alone: state, counters, analytics and ads stay as they are, unlike in
  // LevelCompleted.
  void RaiseOnLevelCompleted() { OnLevelCompleted.Raise(); }
  void RaiseOnLevelContinue() { OnLevelContinue.Raise(); }
  // Editor step: back to a clean idle state.
  void Reset();

 private:
  // Built anew for both += and -=, so removal depends on the same object and method being bound
  // each time.
  Engine::Delegate<bool> RemoteConfigHandler() {
    return Engine::Delegate<bool>::Bind(this, &GameManagerBase::OnRemoteConfigUpdated);
  }
  // Passes the update to the virtual hook, so a subclass reacts by overriding it without
  // subscribing again.
  void OnRemoteConfigUpdated(bool i_IsUpdated) { OnFirebaseRemotConfigUpdated(i_IsUpdated); }
};

class GameManager : public GameManagerBase {
 public:
  void OnAwakeEvent() override;
  void LevelLoaded() override;
  void LevelCompleted() override;
  void LevelFailed() override;
  void LevelFailedNoContinue() override;
};

}  // namespace BrevikSDKSlim
