#pragma once
// The interstitial pacing rules: whether the end of a level earns an
// interstitial. Per outcome (failed, completed) a counter of events left
// before the next due interstitial, a minimum level, a cool-down in seconds
// kept by the storage manager, and a pending flag that carries a due
// interstitial over to a later level when it cannot be shown at once. In the
// time-based mode only the cool-down counts.
//
// The numbers are the remote-configuration values, read at every use.
#include <cstdint>

namespace BrevikSDKSlim {

enum class InterstitialType : std::int32_t { LevelFailed = 0, LevelCompleted = 1, TimeBased = 2 };

class InterstitialHandler {
 public:
  // What the rules ask of the ads manager.
  class Host {
   public:
    virtual ~Host() = default;
    virtual bool IsInterstitialLoaded() = 0;
    // Requests the interstitial: no callbacks, placement "None".
    virtual void RequestPacedInterstitial() = 0;
  };

  // Analytics numbers levels from 1 while the storage manager counts from 0;
  // the rules compare the minimum level with the analytics number.
  static constexpr int k_LevelNumberBase = 1;

  explicit InterstitialHandler(Host& host) : m_Host(host) {}

  void TryShowInterstitial(InterstitialType i_InterstitialType);

  // Reading a negative counter first refills it from the remote number.
  int InterstitialLevelFailedCounter();
  void setInterstitialLevelFailedCounter(int value) { m_InterstitialLevelFailedCounter = value; }
  int InterstitialLevelCompleteCounter();
  void setInterstitialLevelCompleteCounter(int value) { m_InterstitialLevelCompleteCounter = value; }

  bool IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const;
  bool IsInterstitialRemoteLevelFailedCounterPositive() const;
  bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
  void DecreaseInterstitialCounter(InterstitialType i_Type);
  int GetInterstitialCounter(InterstitialType i_Type);
  void SetInterstitialCounter(InterstitialType i_Type, int i_Counter);

  bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }
  // The level number the rules see: the storage manager's current level as
  // analytics numbers it, plus the offset the ads manager sets around a
  // level-load check (-1: the level just played). Nothing is written.
  int CurrentLevel() const;
  void setLevelOffset(int offset) { m_LevelOffset = offset; }

  // The raw fields, for tests and the debug panels.
  int levelFailedCounterField() const { return m_InterstitialLevelFailedCounter; }
  int levelCompleteCounterField() const { return m_InterstitialLevelCompleteCounter; }

 private:
  bool IsInterstitialCoolDownSatisfied() const;
  int RemoteCounter(InterstitialType i_Type) const;
  int& Field(InterstitialType i_Type);

  Host& m_Host;
  int m_InterstitialLevelFailedCounter = -1;
  int m_InterstitialLevelCompleteCounter = -1;
  bool m_IsInterstitialPendingToShow = false;
  int m_LevelOffset = 0;
};

}  // namespace BrevikSDKSlim
