/*
 * Keeps the player's counters and switches, the stored ones through one table that pairs each
 * Counter value with a preferences key and a default. Public accessors go through Read and Write,
 * so a change is in the store at once. The setters for level, score and session attempts hold
 * their own value in memory and update stored totals and records as a side effect. Update runs the
 * interstitial cooldown.
 */
#include "src/shell/StorageManager.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/SaturatingMath.h"

namespace BrevikSDKSlim {

using Engine::PlayerPrefs;

// Indexes into k_StoredCounters.
enum class StorageManagerBase::Counter {
  // Each value is the row number of its counter in k_StoredCounters, so both lists have to keep
  // the same order. A swap would compile and make two counters use each other's keys.
  GameLaunchCount,
  CurrentLevelAttempts,
  TotalAttempts,
  TotalGameWins,
  HighScore,
  HighScoreLevel,
  CoinsAmount,
  IsSFXMuted,
  IsMusicMuted,
  IsVibrationOn,
  TotalVideosWatched,
  TotalInterstitialsWatched,
};

namespace {

// Saved values are filed under these keys: with a changed key the counter reads as its default
// again.
constexpr std::array<StoredCounter, 12> k_StoredCounters{{
    {"GameLaunchCount", 0},
    {"CurrentLevelAttempts", 0},
    {"TotalAttempts", 0},
    {"TotalGameWins", 0},
    {"HighScore", 0},
    {"HighScoreLevel", StorageManagerBase::k_InitialStartLevel, true},
    {"CoinsAmount", 0},
    {"IsSFXMuted", 0},
    {"IsMusicMuted", 0},
    {"IsVibrationOn", 1},
    {"TotalVideosWatched", 0},
    {"TotalInterstitialsWatched", 0},
}};

}  // namespace

std::span<const StoredCounter> StorageManagerBase::StoredCounters() { return k_StoredCounters; }

int StorageManagerBase::Read(Counter counter) const {
  // Catches a row or a value added on one side only, provided TotalInterstitialsWatched stays the
  // last value. It checks the count, not the order.
  static_assert(k_StoredCounters.size() == static_cast<std::size_t>(Counter::TotalInterstitialsWatched) + 1,
                "one table row per counter");
  const StoredCounter& c = k_StoredCounters[static_cast<std::size_t>(counter)];
  // The default is worked out on each read, so a changed DefaultStartlevel shows at once while the
  // key is not stored.
  return PlayerPrefs::GetInt(c.key, DefaultOf(c));
}

void StorageManagerBase::Write(Counter counter, int value) {
  PlayerPrefs::SetInt(k_StoredCounters[static_cast<std::size_t>(counter)].key, value);
}

void StorageManagerBase::Increment(Counter counter) { Write(counter, SaturatingAdd(Read(counter), 1)); }

int StorageManagerBase::GameLaunchCount() const { return Read(Counter::GameLaunchCount); }
void StorageManagerBase::setGameLaunchCount(int value) { Write(Counter::GameLaunchCount, value); }
int StorageManagerBase::CurrentLevelAttempts() const { return Read(Counter::CurrentLevelAttempts); }
void StorageManagerBase::setCurrentLevelAttempts(int value) { Write(Counter::CurrentLevelAttempts, value); }
int StorageManagerBase::TotalAttempts() const { return Read(Counter::TotalAttempts); }
void StorageManagerBase::setTotalAttempts(int value) { Write(Counter::TotalAttempts, value); }
int StorageManagerBase::TotalGameWins() const { return Read(Counter::TotalGameWins); }
void StorageManagerBase::setTotalGameWins(int value) { Write(Counter::TotalGameWins, value); }
int StorageManagerBase::HighScore() const { return Read(Counter::HighScore); }
void StorageManagerBase::setHighScore(int value) { Write(Counter::HighScore, value); }
int StorageManagerBase::HighScoreLevel() const { return Read(Counter::HighScoreLevel); }
void StorageManagerBase::setHighScoreLevel(int value) { Write(Counter::HighScoreLevel, value); }
int StorageManagerBase::CoinsAmount() const { return Read(Counter::CoinsAmount); }
void StorageManagerBase::setCoinsAmount(int value) {
  // Written before the event is raised, so a listener that reads CoinsAmount() gets the new
  // amount.
  Write(Counter::CoinsAmount, value);
  OnCoinsAmountChanged.Raise(value);
}
bool StorageManagerBase::IsSFXMuted() const { return ReadFlag(Counter::IsSFXMuted); }
void StorageManagerBase::setIsSFXMuted(bool value) { WriteFlag(Counter::IsSFXMuted, value); }
bool StorageManagerBase::IsMusicMuted() const { return ReadFlag(Counter::IsMusicMuted); }
void StorageManagerBase::setIsMusicMuted(bool value) { WriteFlag(Counter::IsMusicMuted, value); }
bool StorageManagerBase::IsVibrationOn() const { return ReadFlag(Counter::IsVibrationOn); }
void StorageManagerBase::setIsVibrationOn(bool value) { WriteFlag(Counter::IsVibrationOn, value); }
int StorageManagerBase::TotalVideosWatched() const { return Read(Counter::TotalVideosWatched); }
void StorageManagerBase::setTotalVideosWatched(int value) { Write(Counter::TotalVideosWatched, value); }
int StorageManagerBase::TotalInterstitialsWatched() const { return Read(Counter::TotalInterstitialsWatched); }
void StorageManagerBase::setTotalInterstitialsWatched(int value) { Write(Counter::TotalInterstitialsWatched, value); }

// Attempts belong to one level, so a change of level clears them, while setting the same level
// again keeps them. m_CurrentLevel is 0 at the start of a run, so the first other level set clears
// them too.
void StorageManagerBase::setCurrentLevel(int value) {
  if (value != m_CurrentLevel) setCurrentLevelAttempts(0);
  m_CurrentLevel = value;
  // The record only rises here. With nothing stored and a DefaultStartlevel of 3, level 2 writes
  // nothing and level 4 stores 4.
  if (HighScoreLevel() < value) setHighScoreLevel(value);
}

// The record is written only when beaten; an equal score leaves the store alone.
void StorageManagerBase::setCurrentScore(int value) {
  m_CurrentScore = value;
  if (HighScore() < value) setHighScore(value);
}

// A rise of whatever size counts as one attempt: going from 2 to 5 adds 1 to both stored counters.
// An equal or lower value, such as a return to 0, is only remembered.
void StorageManagerBase::setGameOverSessionAttempts(int value) {
  if (value > m_GameOverSessionAttempts) {
    Increment(Counter::CurrentLevelAttempts);
    Increment(Counter::TotalAttempts);
    m_IsFirstAttempt = false;
  }
  m_GameOverSessionAttempts = value;
}

// Works like the setter above, but a rise adds one win and leaves the attempt counters alone.
void StorageManagerBase::setGameWonSessionAttempts(int value) {
  if (value > m_GameWonSessionAttempts) {
    m_IsFirstAttempt = false;
    Increment(Counter::TotalGameWins);
  }
  m_GameWonSessionAttempts = value;
}

void StorageManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  // The first launch goes from 0 to 1, which IsFirstLaunch still accepts with its test for less
  // than 2.
  Increment(Counter::GameLaunchCount);
}

void StorageManagerBase::Update() {
  // At zero or below the countdown rests, and m_Timer keeps the fraction it had reached.
  if (InterstitialCoolDownCounter < 1) return;
  m_Timer += Engine::Time::deltaTime();
  // A step needs more than one second. With frames of 0.4 s the timer reads 0.4, 0.8, 1.2, so the
  // third frame takes one off the counter and the timer starts again from 0.
  if (m_Timer > 1.0f) {
    m_Timer = 0;
    InterstitialCoolDownCounter -= 1;
  }
}

void StorageManagerBase::ClearPreferences() { PlayerPrefs::DeleteAll(); }

void StorageManagerBase::OpenPersistentPath() {
  Engine::Application::OpenURL("file://" + Engine::Application::persistentDataPath().string());
}

// The extension's own key, kept out of the base's table.
int StorageManager::ExtendedVariablePersistent() const { return PlayerPrefs::GetInt("ExtendedVariablePersistent", 0); }
void StorageManager::setExtendedVariablePersistent(int value) { PlayerPrefs::SetInt("ExtendedVariablePersistent", value); }

}  // namespace BrevikSDKSlim
