#include "src/shell/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace BrevikSDKSlim {

using Engine::PlayerPrefs;

namespace {

int Read(const char* key, int defaultValue = 0) { return PlayerPrefs::GetInt(key, defaultValue); }
void Write(const char* key, int value) { PlayerPrefs::SetInt(key, value); }
bool ReadFlag(const char* key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue) == 1; }
void WriteFlag(const char* key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
void Increment(const char* key) { Write(key, Read(key) + 1); }

}  // namespace

int StorageManagerBase::GameLaunchCount() const { return Read("GameLaunchCount"); }
void StorageManagerBase::setGameLaunchCount(int value) { Write("GameLaunchCount", value); }
int StorageManagerBase::CurrentLevelAttempts() const { return Read("CurrentLevelAttempts"); }
void StorageManagerBase::setCurrentLevelAttempts(int value) { Write("CurrentLevelAttempts", value); }
int StorageManagerBase::TotalAttempts() const { return Read("TotalAttempts"); }
void StorageManagerBase::setTotalAttempts(int value) { Write("TotalAttempts", value); }
int StorageManagerBase::TotalGameWins() const { return Read("TotalGameWins"); }
void StorageManagerBase::setTotalGameWins(int value) { Write("TotalGameWins", value); }
int StorageManagerBase::HighScore() const { return Read("HighScore"); }
void StorageManagerBase::setHighScore(int value) { Write("HighScore", value); }
int StorageManagerBase::HighScoreLevel() const { return Read("HighScoreLevel", DefaultStartlevel); }
void StorageManagerBase::setHighScoreLevel(int value) { Write("HighScoreLevel", value); }
int StorageManagerBase::CoinsAmount() const { return Read("CoinsAmount"); }
void StorageManagerBase::setCoinsAmount(int value) {
  Write("CoinsAmount", value);
  OnCoinsAmountChanged.Raise(value);
}
bool StorageManagerBase::IsSFXMuted() const { return ReadFlag("IsSFXMuted", 0); }
void StorageManagerBase::setIsSFXMuted(bool value) { WriteFlag("IsSFXMuted", value); }
bool StorageManagerBase::IsMusicMuted() const { return ReadFlag("IsMusicMuted", 0); }
void StorageManagerBase::setIsMusicMuted(bool value) { WriteFlag("IsMusicMuted", value); }
bool StorageManagerBase::IsVibrationOn() const { return ReadFlag("IsVibrationOn", 1); }
void StorageManagerBase::setIsVibrationOn(bool value) { WriteFlag("IsVibrationOn", value); }
int StorageManagerBase::TotalVideosWatched() const { return Read("TotalVideosWatched"); }
void StorageManagerBase::setTotalVideosWatched(int value) { Write("TotalVideosWatched", value); }
int StorageManagerBase::TotalInterstitialsWatched() const { return Read("TotalInterstitialsWatched"); }
void StorageManagerBase::setTotalInterstitialsWatched(int value) { Write("TotalInterstitialsWatched", value); }

void StorageManagerBase::setCurrentLevel(int value) {
  if (value != m_CurrentLevel) setCurrentLevelAttempts(0);
  m_CurrentLevel = value;
  if (HighScoreLevel() < value) setHighScoreLevel(value);
}

void StorageManagerBase::setCurrentScore(int value) {
  m_CurrentScore = value;
  if (HighScore() < value) setHighScore(value);
}

void StorageManagerBase::setGameOverSessionAttempts(int value) {
  if (value > m_GameOverSessionAttempts) {
    Increment("CurrentLevelAttempts");
    Increment("TotalAttempts");
    m_IsFirstAttempt = false;
  }
  m_GameOverSessionAttempts = value;
}

void StorageManagerBase::setGameWonSessionAttempts(int value) {
  if (value > m_GameWonSessionAttempts) {
    m_IsFirstAttempt = false;
    Increment("TotalGameWins");
  }
  m_GameWonSessionAttempts = value;
}

void StorageManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  Increment("GameLaunchCount");
}

void StorageManagerBase::Update() {
  if (InterstitialCoolDownCounter < 1) return;
  m_Timer += Engine::Time::deltaTime();
  if (m_Timer > 1.0f) {
    m_Timer = 0;
    InterstitialCoolDownCounter -= 1;
  }
}

void StorageManagerBase::ClearPreferences() { PlayerPrefs::DeleteAll(); }

void StorageManagerBase::OpenPersistentPath() {
  Engine::Application::OpenURL("file://" + Engine::Application::persistentDataPath().string());
}

int StorageManager::ExtendedVariablePersistent() const { return Read("ExtendedVariablePersistent"); }
void StorageManager::setExtendedVariablePersistent(int value) { Write("ExtendedVariablePersistent", value); }

}  // namespace BrevikSDKSlim
