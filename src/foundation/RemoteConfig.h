#pragma once
// Remote-configuration values: fifteen named, typed values, each kept in the
// preferences store under its own key with a default, so they survive restarts
// and a backend could overwrite them. The remote-settings manager registers their
// defaults at creation and applies the one-time flush rule.
#include <map>
#include <string>
#include <variant>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

template <class T>
class FirebaseGenericValueType {
 public:
  FirebaseGenericValueType() = default;
  FirebaseGenericValueType(std::string i_Key, T i_DefaultValue)
      : Key(std::move(i_Key)), m_DefaultValue(std::move(i_DefaultValue)) {}
  virtual ~FirebaseGenericValueType() = default;

  // The base keeps the value in memory only; the typed classes go to the store.
  virtual T Value() const { return m_Value; }
  virtual void setValue(T value) { m_Value = std::move(value); }

  void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue) {
    m_DefaultValue = i_DefaultValue;
    if (i_UpdateValue) setValue(std::move(i_DefaultValue));
  }

  template <class S>
  static void Describe(S& s) {
    s.Field("Key", &FirebaseGenericValueType::Key);
    s.Field("m_DefaultValue", &FirebaseGenericValueType::m_DefaultValue);
  }

  std::string Key;
  T m_DefaultValue{};

 private:
  T m_Value{};
};

class FirebaseStringValue : public FirebaseGenericValueType<std::string> {
 public:
  using FirebaseGenericValueType::FirebaseGenericValueType;
  std::string Value() const override;
  void setValue(std::string value) override;
};

class FirebaseIntValue : public FirebaseGenericValueType<int> {
 public:
  using FirebaseGenericValueType::FirebaseGenericValueType;
  int Value() const override;
  void setValue(int value) override;
};

class FirebaseFloatValue : public FirebaseGenericValueType<float> {
 public:
  using FirebaseGenericValueType::FirebaseGenericValueType;
  float Value() const override;
  void setValue(float value) override;
};

// Stored as an integer; true exactly when the stored integer equals 1.
class FirebaseBoolValue : public FirebaseGenericValueType<bool> {
 public:
  using FirebaseGenericValueType::FirebaseGenericValueType;
  bool Value() const override;
  void setValue(bool value) override;
};

using FirebaseRemoteConfigUpdatedEvent = Engine::Delegate<bool>;
using ConfigValue = std::variant<std::string, int, float, bool>;

class FirebaseRemoteConfigBase {
 public:
  virtual ~FirebaseRemoteConfigBase() = default;

  int FetchTimeSpanHours = 6;
  std::string FlushDeviceConfig = "1";
  FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
  FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
  FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
  FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
  FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", true};
  FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", true};
  FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
  FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
  FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
  FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
  FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
  FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
  FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
  FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
  FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};
  // Key to value as registered by SetDefaults (not serialised).
  std::map<std::string, ConfigValue> ConfigDefaults;

  template <class S>
  static void Describe(S& s) {
    using B = FirebaseRemoteConfigBase;
    s.Field("FetchTimeSpanHours", &B::FetchTimeSpanHours);
    s.Field("FlushDeviceConfig", &B::FlushDeviceConfig);
    s.Field("ConfigVersion", &B::ConfigVersion);
    s.Field("MaxContinueAmount", &B::MaxContinueAmount);
    s.Field("ABTestVersion", &B::ABTestVersion);
    s.Field("IsAdsEnabled", &B::IsAdsEnabled);
    s.Field("IsBannerEnabled", &B::IsBannerEnabled);
    s.Field("IsInterstitialEnabled", &B::IsInterstitialEnabled);
    s.Field("IsRewardVideosEnabled", &B::IsRewardVideosEnabled);
    s.Field("InterstitalSessionStartEnabled", &B::InterstitalSessionStartEnabled);
    s.Field("InterstitialLevelCompleteCounter", &B::InterstitialLevelCompleteCounter);
    s.Field("InterstitialLevelFailedCounter", &B::InterstitialLevelFailedCounter);
    s.Field("InterstitialMinLevel", &B::InterstitialMinLevel);
    s.Field("RewardVideoCoolDown", &B::RewardVideoCoolDown);
    s.Field("InterstitialCoolDown", &B::InterstitialCoolDown);
    s.Field("IsTestSuiteEnabled", &B::IsTestSuiteEnabled);
    s.Field("IsRateUsEnabled", &B::IsRateUsEnabled);
  }

  // SetDefaults, then the flush rule.
  virtual void Awake();
  // Registers every value with its current reading in ConfigDefaults.
  virtual void SetDefaults();
  virtual void OnFirebaseInitialized() {}
  virtual void RefrectPropertiesSafe() {}
  // No backend fills the values: stores nothing and never calls the handler.
  void Fetch(const FirebaseRemoteConfigUpdatedEvent& i_CompletionHandler) { (void)i_CompletionHandler; }

  bool IsInterstitialTimeBased() const;
  bool IsInterstitialOrRewardVideoDisabled() const;

 private:
  void ApplyFlushRule();
};

class FirebaseRemoteConfig : public FirebaseRemoteConfigBase {
 public:
  void SetDefaults() override { FirebaseRemoteConfigBase::SetDefaults(); }
  void RefrectPropertiesSafe() override {}
};

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
 public:
  // Raised once, when the values are settled after the backend announced itself.
  static inline Engine::Event<bool> OnFirebaseRemotConfigUpdated = Engine::Event<bool>::WithEmptyHandler();

  float FirebaseRemoteConfigTimeout = 3.0f;
  bool IgnoreRemoteConfigInEditor = false;
  BrevikSDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;

  template <class S>
  static void Describe(S& s) {
    Singleton<RemoteSettingsManager>::Describe(s);
    s.Field("FirebaseRemoteConfigTimeout", &RemoteSettingsManager::FirebaseRemoteConfigTimeout);
    s.Field("IgnoreRemoteConfigInEditor", &RemoteSettingsManager::IgnoreRemoteConfigInEditor);
    s.Field("FirebaseRemoteConfig", &RemoteSettingsManager::FirebaseRemoteConfig);
    s.Method("onFirebaseRemotConfigUpdatedCompletionDelayed",
             &RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed);
  }

  void OnAwakeEvent() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnFirebaseInitialized();
  void onFirebaseRemotConfigUpdatedCompletionDelayed();
  void onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated);

  void SetProductionMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 6; }
  void SetTestMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 0; }
  // Debug tool with no caller: deletes every key of the preferences store, those
  // of every other subsystem (ad identifiers, progress) included.
  void ClearPreferences();

  bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

 private:
  Engine::Delegate<> BackendReadyHandler() { return Engine::Delegate<>::Bind(this, &RemoteSettingsManager::OnFirebaseInitialized); }
  bool m_IsFirebaseRemoteCalled = false;
};

}  // namespace BrevikSDKSlim
