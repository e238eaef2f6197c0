#pragma once
// Stored player counters and switches. Every stored counter reads and writes its
// preferences key on each access (nothing is cached); a few counters live in
// memory for this run only.
#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class StorageManager;

class StorageManagerBase : public Singleton<StorageManager> {
 public:
  int DefaultStartlevel = 1;
  // Raised on every write of CoinsAmount, also when the value is unchanged.
  static inline Engine::Event<int> OnCoinsAmountChanged = Engine::Event<int>::WithEmptyHandler();
  // Seconds left before an interstitial may show; counted down here, once a second.
  int InterstitialCoolDownCounter = 0;

  template <class S>
  static void Describe(S& s) {
    Singleton<StorageManager>::Describe(s);
    s.Field("DefaultStartlevel", &StorageManagerBase::DefaultStartlevel);
  }

  void OnAwakeEvent() override;
  void Update() override;

  int GameLaunchCount() const;
  void setGameLaunchCount(int value);
  int CurrentLevelAttempts() const;
  void setCurrentLevelAttempts(int value);
  int TotalAttempts() const;
  void setTotalAttempts(int value);
  int TotalGameWins() const;
  void setTotalGameWins(int value);
  int HighScore() const;
  void setHighScore(int value);
  int HighScoreLevel() const;
  void setHighScoreLevel(int value);
  int CoinsAmount() const;
  void setCoinsAmount(int value);
  bool IsSFXMuted() const;
  void setIsSFXMuted(bool value);
  bool IsMusicMuted() const;
  void setIsMusicMuted(bool value);
  bool IsVibrationOn() const;
  void setIsVibrationOn(bool value);
  int TotalVideosWatched() const;
  void setTotalVideosWatched(int value);
  int TotalInterstitialsWatched() const;
  void setTotalInterstitialsWatched(int value);

  virtual int CurrentLevel() const { return m_CurrentLevel; }
  virtual void setCurrentLevel(int value);
  int CurrentScore() const { return m_CurrentScore; }
  void setCurrentScore(int value);
  int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
  void setGameOverSessionAttempts(int value);
  int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
  void setGameWonSessionAttempts(int value);
  bool IsFirstAttempt() const { return m_IsFirstAttempt; }
  bool IsFirstLaunch() const { return GameLaunchCount() < 2; }

  // Debug tool with no caller: deletes every key of the store (all subsystems').
  void ClearPreferences();
  // Debug tool with no caller: opens the data folder as a file link.
  void OpenPersistentPath();

 private:
  int m_CurrentLevel = 0;
  int m_CurrentScore = 0;
  int m_GameOverSessionAttempts = 0;
  int m_GameWonSessionAttempts = 0;
  bool m_IsFirstAttempt = true;
  float m_Timer = 0;
};

class StorageManager : public StorageManagerBase {
 public:
  int ExtendedVariableNonPersistent = 0;
  int ExtendedVariablePersistent() const;
  void setExtendedVariablePersistent(int value);
};

}  // namespace BrevikSDKSlim
