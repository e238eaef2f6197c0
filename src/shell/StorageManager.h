#pragma once
// Stored player counters and switches. Every stored counter reads and writes its
// preferences key on each access (nothing is cached); a few counters live in
// memory for this run only. The stored ones are listed once, with their keys
// and defaults, in StoredCounters(): the accessors read that table, and so may
// anything that watches the store for them.
#include <span>
#include <string_view>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class StorageManager;

// One stored counter or switch (a switch stores 1 for on, 0 for off).
struct StoredCounter {
  std::string_view key;
  int defaultValue;  // what it reads as while the key is not stored
  // The default is the storage manager's DefaultStartlevel instead; defaultValue
  // holds that field's initial value, for when no storage manager exists.
  bool defaultIsStartLevel = false;
};

class StorageManagerBase : public Singleton<StorageManager> {
 public:
  static constexpr int k_InitialStartLevel = 1;
  int DefaultStartlevel = k_InitialStartLevel;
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

  // The stored counters and switches, in the order of the accessors below.
  static std::span<const StoredCounter> StoredCounters();
  // What a counter of the table reads as while its key is not stored.
  int DefaultOf(const StoredCounter& counter) const {
    return counter.defaultIsStartLevel ? DefaultStartlevel : counter.defaultValue;
  }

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
  enum class Counter;
  int Read(Counter counter) const;
  void Write(Counter counter, int value);
  bool ReadFlag(Counter counter) const { return Read(counter) == 1; }
  void WriteFlag(Counter counter, bool value) { Write(counter, value ? 1 : 0); }
  // Stops at INT_MAX: a stored counter may already hold it.
  void Increment(Counter counter);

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
