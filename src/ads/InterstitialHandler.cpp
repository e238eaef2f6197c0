/*
 * Decides, on each reported level outcome or timed check, whether to ask the host for an
 * interstitial. TryShowInterstitial() applies the remote switch and the minimum level first; a
 * time-based check then needs only the cool-down, while a level outcome runs down its own counter.
 * An outcome that is due but cannot be shown sets one pending flag, shared by both outcomes, and
 * later calls try that flag before any counting. A negative counter means "not filled yet" and is
 * replaced by the remote number at the next read.
 */
#include "src/ads/InterstitialHandler.h"

#include "src/foundation/RemoteConfig.h"
#include "src/foundation/SaturatingMath.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {
namespace {

FirebaseRemoteConfig& Remote() { return RemoteSettingsManager::Instance().FirebaseRemoteConfig; }

}  // namespace

int InterstitialHandler::CurrentLevel() const {
  // A stored level of 4 gives 5; with the offset at -1 it gives 4.
  return StorageManager::Instance().CurrentLevel() + k_LevelNumberBase + m_LevelOffset;
}

bool InterstitialHandler::IsInterstitialCoolDownSatisfied() const {
  return StorageManager::Instance().InterstitialCoolDownCounter <= 0;
}

int InterstitialHandler::RemoteCounter(InterstitialType i_Type) const {
  switch (i_Type) {
    case InterstitialType::LevelFailed: return Remote().InterstitialLevelFailedCounter.Value();
    case InterstitialType::LevelCompleted: return Remote().InterstitialLevelCompleteCounter.Value();
    case InterstitialType::TimeBased: break;
  }
  // The time-based mode has no remote counter, so it reads as 0, the same as a counter that is
  // switched off.
  return 0;
}

int& InterstitialHandler::Field(InterstitialType i_Type) {
  // Everything but LevelFailed lands on the completed counter, so callers turn TimeBased away
  // before they write through this reference.
  return i_Type == InterstitialType::LevelFailed ? m_InterstitialLevelFailedCounter
                                                 : m_InterstitialLevelCompleteCounter;
}

int InterstitialHandler::InterstitialLevelFailedCounter() {
  // A remote number that is itself negative is stored as it is, so the next read fetches it again.
  if (m_InterstitialLevelFailedCounter < 0)
    m_InterstitialLevelFailedCounter = RemoteCounter(InterstitialType::LevelFailed);
  return m_InterstitialLevelFailedCounter;
}

int InterstitialHandler::InterstitialLevelCompleteCounter() {
  if (m_InterstitialLevelCompleteCounter < 0)
    m_InterstitialLevelCompleteCounter = RemoteCounter(InterstitialType::LevelCompleted);
  return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const {
  return i_Type != InterstitialType::TimeBased && RemoteCounter(i_Type) > 0;
}

bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const {
  return IsInterstitialRemoteCounterPositive(InterstitialType::LevelFailed);
}

bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const {
  return IsInterstitialRemoteCounterPositive(InterstitialType::LevelCompleted);
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_Type) {
  switch (i_Type) {
    case InterstitialType::LevelFailed: return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted: return InterstitialLevelCompleteCounter();
    case InterstitialType::TimeBased: break;
  }
  return 0;
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_Type) {
  if (i_Type == InterstitialType::TimeBased) return;
  // Reads through the getter so that an unfilled counter is refilled before the subtraction: with
  // a remote number of 3, -1 becomes 3 and then 2, where the raw field would go to -2.
  const int value = GetInterstitialCounter(i_Type);
  Field(i_Type) = SaturatingAdd(value, -1);  // a remote value may be INT_MIN
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_Type, int i_Counter) {
  if (i_Type == InterstitialType::TimeBased) return;
  Field(i_Type) = i_Counter;
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType) {
  if (!Remote().IsInterstitialEnabled.Value()) return;
  if (CurrentLevel() < Remote().InterstitialMinLevel.Value()) return;

  if (i_InterstitialType == InterstitialType::TimeBased) {
    // Availability is not tested: with nothing loaded the ads manager falls
    // back to the cross-promotion video interstitial.
    if (IsInterstitialCoolDownSatisfied()) m_Host.RequestPacedInterstitial();
    return;
  }

  if (m_IsInterstitialPendingToShow) {
    // Both conditions must hold in the same call; otherwise the flag stays set and the next level
    // outcome of either kind tries again.
    if (IsInterstitialCoolDownSatisfied() && m_Host.IsInterstitialLoaded()) {
      m_Host.RequestPacedInterstitial();
      m_IsInterstitialPendingToShow = false;
    }
    return;  // no counting while an interstitial is pending
  }

  // A remote number of 0 or less switches counting off for this outcome. An interstitial already
  // pending is not affected, as it was handled above.
  if (RemoteCounter(i_InterstitialType) <= 0) return;
  DecreaseInterstitialCounter(i_InterstitialType);
  // With a remote number of 3, a fresh counter reads 2, 1, 0 over three events, and the third is
  // due. A counter left at 0 drops to -1 and is refilled by this very read, so that event ends at
  // 3.
  if (GetInterstitialCounter(i_InterstitialType) != 0) return;

  if (IsInterstitialCoolDownSatisfied()) {
    if (m_Host.IsInterstitialLoaded()) {
      m_Host.RequestPacedInterstitial();
      Field(i_InterstitialType) = -1;
    } else {
      m_IsInterstitialPendingToShow = true;  // the counter stays at 0
    }
    return;
  }
  // The pending flag now carries the due interstitial, so the counter is marked for a refill and
  // the next count starts from the remote number.
  Field(i_InterstitialType) = -1;
  m_IsInterstitialPendingToShow = true;
}

}  // namespace BrevikSDKSlim
