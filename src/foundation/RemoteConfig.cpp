/*
 * Typed settings are read from and written straight to the preferences store, and a manager
 * announces once when they are settled. On creation the manager registers the current readings by
 * key, then compares a flush marker with the stored one. When the analytics event reports the
 * backend ready, it requests a fetch and starts a timeout. The first completion to arrive raises
 * the update event, and a flag drops later ones.
 */
#include "src/foundation/RemoteConfig.h"

#include <stdexcept>

#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace BrevikSDKSlim {

using Engine::PlayerPrefs;

std::string FirebaseStringValue::Value() const { return PlayerPrefs::GetString(Key, m_DefaultValue); }
void FirebaseStringValue::setValue(std::string value) { PlayerPrefs::SetString(Key, value); }
int FirebaseIntValue::Value() const { return PlayerPrefs::GetInt(Key, m_DefaultValue); }
void FirebaseIntValue::setValue(int value) { PlayerPrefs::SetInt(Key, value); }
float FirebaseFloatValue::Value() const { return PlayerPrefs::GetFloat(Key, m_DefaultValue); }
void FirebaseFloatValue::setValue(float value) { PlayerPrefs::SetFloat(Key, value); }
// The default takes the same 1 or 0 form as a stored value, so one comparison serves both.
bool FirebaseBoolValue::Value() const { return PlayerPrefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1; }
void FirebaseBoolValue::setValue(bool value) { PlayerPrefs::SetInt(Key, value ? 1 : 0); }

namespace {

template <class V>
void Register(std::map<std::string, ConfigValue>& defaults, const V& value) {
  // emplace refuses a key that is already present, so two settings sharing a key raise an error.
  // The map must therefore be empty before SetDefaults runs again.
  if (!defaults.emplace(value.Key, ConfigValue(value.Value())).second)
    throw std::logic_error("remote value registered twice: " + value.Key);
}

}  // namespace

void FirebaseRemoteConfigBase::Awake() {
  SetDefaults();
  ApplyFlushRule();
}

void FirebaseRemoteConfigBase::SetDefaults() {
  Register(ConfigDefaults, ConfigVersion);
  Register(ConfigDefaults, MaxContinueAmount);
  Register(ConfigDefaults, ABTestVersion);
  Register(ConfigDefaults, IsAdsEnabled);
  Register(ConfigDefaults, IsBannerEnabled);
  Register(ConfigDefaults, IsInterstitialEnabled);
  Register(ConfigDefaults, InterstitalSessionStartEnabled);
  Register(ConfigDefaults, InterstitialLevelCompleteCounter);
  Register(ConfigDefaults, InterstitialLevelFailedCounter);
  Register(ConfigDefaults, InterstitialMinLevel);
  Register(ConfigDefaults, IsRewardVideosEnabled);
  Register(ConfigDefaults, RewardVideoCoolDown);
  Register(ConfigDefaults, InterstitialCoolDown);
  Register(ConfigDefaults, IsTestSuiteEnabled);
  Register(ConfigDefaults, IsRateUsEnabled);
}

// A build that ships a new flush marker drops every stored remote value once.
void FirebaseRemoteConfigBase::ApplyFlushRule() {
  // With no marker stored this reads "-1", which differs from the default marker "1", so a first
  // run flushes too.
  const std::string stored = PlayerPrefs::GetString("FlushDeviceConfig", "-1");
  if (stored == FlushDeviceConfig) return;
  // The marker's key is not a registered setting, so the deletion below spares it and the next
  // start returns early.
  PlayerPrefs::SetString("FlushDeviceConfig", FlushDeviceConfig);
  for (const auto& [key, value] : ConfigDefaults) PlayerPrefs::DeleteKey(key);
  // These entries hold readings from before the deletion. Registering again after the clear
  // records the defaults.
  ConfigDefaults.clear();
  SetDefaults();
}

bool FirebaseRemoteConfigBase::IsInterstitialTimeBased() const {
  // One positive cooldown is enough. With 30 and 0 both this check and the next one return true,
  // so they are not opposites.
  return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}

bool FirebaseRemoteConfigBase::IsInterstitialOrRewardVideoDisabled() const {
  return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

void RemoteSettingsManager::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  FirebaseRemoteConfig.Awake();
}

void RemoteSettingsManager::OnEnable() {
  Singleton::OnEnable();
  AnalyticsManagerBase::OnFirebaseInitializedEvent += BackendReadyHandler();
}

void RemoteSettingsManager::OnDisable() {
  Singleton::OnDisable();
  // Removal relies on BackendReadyHandler binding the same object and method as it did in
  // OnEnable.
  AnalyticsManagerBase::OnFirebaseInitializedEvent -= BackendReadyHandler();
}

void RemoteSettingsManager::OnFirebaseInitialized() {
  FirebaseRemoteConfig.OnFirebaseInitialized();
  if (!(Engine::Application::isEditor() && IgnoreRemoteConfigInEditor)) {
    FirebaseRemoteConfig.Fetch(FirebaseRemoteConfigUpdatedEvent::Bind(
        this, &RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion));
  }
  // Runs even when the fetch is skipped, so the event still goes out, with false, after the
  // timeout. The name must match the one in Describe and in CancelInvoke.
  Invoke("onFirebaseRemotConfigUpdatedCompletionDelayed", FirebaseRemoteConfigTimeout);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed() {
  onFirebaseRemotConfigUpdatedCompletion(false);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated) {
  if (m_IsFirebaseRemoteCalled) return;
  // Set before raising, so a handler that leads back here cannot raise the event again.
  m_IsFirebaseRemoteCalled = true;
  CancelInvoke("onFirebaseRemotConfigUpdatedCompletionDelayed");
  OnFirebaseRemotConfigUpdated.Raise(i_IsUpdated);
}

void RemoteSettingsManager::ClearPreferences() { PlayerPrefs::DeleteAll(); }

}  // namespace BrevikSDKSlim
