#pragma once
// The analytics manager: the app's one door to the product-analytics service
// (design events named category:action:label with a number, progression
// events) and the attribution service (named events with string parameters).
//
// At creation it starts the product-analytics service with the settings
// asset's custom dimensions; at start it starts the attribution service,
// subscribes its ad reporters to the ads manager's global channels and arranges
// the launch event; the concrete manager then asks for the notification
// permission. The game loop calls the level hooks; the rate-us popup, the store
// links and the ad channels call the reporters. Everything runs on the main
// thread: the attribution service's conversion callbacks arrive on its worker
// and are handed over (ConversionDataHandOff).
//
// Scene data (construction values):
//   {"type": "BrevikSDKSlim.AnalyticsManager", "SendGameLaunchEvent": true,
//    "SendGameLaunchEventAppsFlyer": false, "SendAdsEventsAppsFlyer": false,
//    "AnalyticsServices": 60, "IsCurrentLevelZeroBased": true}
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/analytics/AnalyticsTypes.h"
#include "src/analytics/kv.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class AnalyticsManager;
class IAdNetworkError;
class StorageManager;
class ConversionDataHandOff;

class AnalyticsManagerBase : public Singleton<AnalyticsManager> {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  bool SendGameLaunchEvent = true;
  bool SendGameLaunchEventAppsFlyer = false;
  bool SendAdsEventsAppsFlyer = false;
  eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
  bool IsCurrentLevelZeroBased = true;

  template <class S>
  static void Describe(S& s) {
    Singleton::Describe(s);
    using A = AnalyticsManagerBase;
    s.Field("SendGameLaunchEvent", &A::SendGameLaunchEvent);
    s.Field("SendGameLaunchEventAppsFlyer", &A::SendGameLaunchEventAppsFlyer);
    s.Field("SendAdsEventsAppsFlyer", &A::SendAdsEventsAppsFlyer);
    s.Field("AnalyticsServices", &A::AnalyticsServices);
    s.Field("IsCurrentLevelZeroBased", &A::IsCurrentLevelZeroBased);
    s.Method("LogAppLaunchEvent", &A::LogAppLaunchEvent);
    s.Method("OnFirebaseInitialized", &A::OnFirebaseInitialized);
  }

  // Raised when the analytics backend is ready; no code of the app raises it
  // except OnFirebaseInitialized, which nothing calls.
  static inline Engine::Event<> OnFirebaseInitializedEvent = Engine::Event<>::WithEmptyHandler();

  AnalyticsManagerBase();
  ~AnalyticsManagerBase() override;

  // Raises OnFirebaseInitializedEvent when it has handlers.
  void OnFirebaseInitialized() {
    if (OnFirebaseInitializedEvent.Count() > 0) OnFirebaseInitializedEvent.Raise();
  }

  // ---- attribution callbacks (on the main thread, handed over from the service's worker)
  virtual void onConversionDataSuccess(const std::string& conversionData);
  virtual void onConversionDataFail(const std::string& error);
  virtual void onAppOpenAttribution(const std::string& attributionData);
  virtual void onAppOpenAttributionFailure(const std::string& error);

  virtual void InitAppsFlyer();
  virtual void InitAnalyticServices();
  virtual void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
  virtual void OnGameAnalyticsInitialized() {}
  virtual void OnFacebookAnalyticsInitialized() {}
  virtual void LogAppLaunchEvent();

  // ---- level hooks, called by the game loop
  virtual void LevelLoaded();
  virtual void LevelStarted();
  virtual void LevelCompleted();
  virtual void LevelFailed();
  virtual void LevelContinued();

  // ---- rate-us answers and other reports
  virtual void LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars);
  virtual void LogRateUsEvent(const std::string& i_RateUsResult);
  virtual void LogOpenUrlEvent();
  void LogLevelProgress(const std::vector<kv>& i_Params);
  void LogOpenFromNotification(const std::string& i_Name);

  // The general design-event entry: dropped in the editor, with the
  // product-analytics bit clear or before that service is initialised. The
  // category "LogAppLaunchEvent" builds its own action, label and value.
  // Absent (nullopt) action and label shape the name (DesignEventName).
  virtual void LogEvent(const std::string& i_EventCategory, const std::optional<std::string>& i_EventAction,
                        const std::optional<std::string>& i_EventLabel, std::int64_t i_Value,
                        const std::vector<kv>& i_FirebaseEventTypes = {});
  // Builds the name and sends it with the value (the parameters are not sent).
  // The service takes a double: integers up to 2^53 arrive exactly.
  virtual void LogGameAnalyticsEvent(const std::optional<std::string>& i_EventCategory,
                                     const std::optional<std::string>& i_EventAction,
                                     const std::optional<std::string>& i_EventLabel, double i_Value,
                                     const std::vector<kv>& i_FirebaseEventTypes = {});
  virtual void LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                              const std::string& i_StackTrace);
  virtual void LogAppMetricaEvent(const std::string&, const std::vector<kv>&) {}
  // Sends the named event with its parameters, in order, once the attribution
  // service is started; else nothing.
  void LogAppsFlyerEvent(const std::string& i_EventName, const Pairs& i_EventValue);

  // ---- ad reporters, on the global ad channels from start to destruction
  virtual void LogBannerShownSuccess(const std::string& i_Placement);
  virtual void LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
  virtual void LogInterstitialShownSuccess(const std::string& i_Placement);
  virtual void LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
  virtual void LogRewardVideoShownSuccess(const std::string& i_Placement);
  virtual void LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);

  // ---- empty hooks for a subclass or a later service
  void InitFirebase() {}
  void SetProperty(const std::string&, const std::string&) {}
  void LogScreen(const std::string&) {}
  void LogEventCritical(const std::string&, const std::string&, std::int64_t) {}
  std::string GetFacebookAppIds() const { return ""; }

  // The level number of every report: the stored current level, plus 1 when
  // IsCurrentLevelZeroBased.
  int CurrentLevel() const;
  int HighScoreLevel() const;
  StorageManager& StorageData() const;

  bool IsGoogleAnalyticsEnabled() const { return HasService(AnalyticsServices, eAnalyticsServices::GoogleAnalytics); }
  bool IsFirebaseAnalyticsEnabled() const { return HasService(AnalyticsServices, eAnalyticsServices::Firebase); }
  bool IsGameAnalyticsEnabled() const { return HasService(AnalyticsServices, eAnalyticsServices::GameAnalytics); }
  bool IsFacebookAnalyticsEnabled() const { return HasService(AnalyticsServices, eAnalyticsServices::Facebook); }
  bool IsAppsFlyerEnabled() const;
  bool IsAdjustEnabled() const;
  bool IsAppMetricaEnabled() const;

  bool isGameAnalyticsInitialized() const { return m_IsGameAnalyticsInitialized; }
  bool isAppsFlyerInitialized() const { return m_IsAppsFlyerInitialized; }

  // Starts the attribution service and, with the Firebase bit clear, the launch timer.
  void OnAppLaunch();

  // ---- engine steps
  void OnAwakeEvent() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool i_Paused) override;

 protected:
  bool m_IsGameAnalyticsInitialized = false;
  bool m_IsFirebaseInitialized = false;  // nothing sets it
  bool m_IsAppsFlyerInitialized = false;

 private:
  // "LogAppLaunchEvent" 2 s from now, by name.
  void logAppLaunchEventDelayed() { Invoke("LogAppLaunchEvent", 2.0f); }
  void SubscribeAdReporters();
  void Unsubscribe();
  bool CanSendDesignEvents() const;
  // The design event handed to the service directly, without LogEvent's checks.
  void SendDesignEventDirectly(const std::string& i_EventId);
  void TryShowRateUs(int i_LevelId, int i_Mode);
  std::string LevelText() const;
  void ReportAdResult(const std::string& i_DesignEvent, const std::string& i_Placement);
  void LogConversion(const char* i_Label, const std::string& i_Text, bool i_IsData);

  std::shared_ptr<ConversionDataHandOff> m_ConversionData;
  // Handlers this manager put on static events, kept to take them off again;
  // each calls the manager only while it lives.
  struct Hooks;
  std::unique_ptr<Hooks> m_Hooks;
};

class AnalyticsManager : public AnalyticsManagerBase {
 public:
  void Start() override;
  void Update() override {}
};

}  // namespace BrevikSDKSlim
