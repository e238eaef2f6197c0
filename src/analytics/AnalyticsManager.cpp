/*
 * Turns game, ad, store-link and attribution callbacks into calls on two engine services. General
 * reports funnel through LogEvent, which gates them, into LogGameAnalyticsEvent, which builds the
 * event name and sends it; attribution events go through LogAppsFlyerEvent, which drops them until
 * InitAppsFlyer has run. OnAwakeEvent opens the first path and Start the second, so the engine's
 * order of awake, start and destroy matters. Handlers placed on static events are kept in Hooks,
 * whose flags record which groups are registered, and Unsubscribe takes them off at destruction.
 */
#include "src/analytics/AnalyticsManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/services/Attribution.h"
#include "engine/services/NotificationPermission.h"
#include "engine/services/ProductAnalytics.h"
#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsNames.h"
#include "src/analytics/ConversionDataHandOff.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "src/foundation/SaturatingMath.h"
#include "src/foundation/Utils.h"
#include "src/shell/InteractionManager.h"
#include "src/shell/RateUsPopUp.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {
namespace {

// Looked up in the current runtime on each call and never cached here, so a replaced runtime is
// followed without a stale reference.
Engine::Services::ProductAnalytics& ProductAnalytics() {
  return Engine::Runtime::Current().Service<Engine::Services::ProductAnalytics>();
}
Engine::Services::Attribution& Attribution() {
  return Engine::Runtime::Current().Service<Engine::Services::Attribution>();
}

// A handler for a static event that calls the manager only while it lives.
template <class... A, class F>
Engine::Delegate<A...> Guarded(AnalyticsManagerBase* manager, F call) {
  // The delegate captures this reference, not the raw pointer. After the manager is destroyed
  // get() gives null and the event passes without effect. The argument types are spelled out at
  // the call, while F is deduced from the lambda.
  Engine::Ref<AnalyticsManagerBase> self(manager);
  return Engine::Delegate<A...>([self, call](A... args) {
    if (AnalyticsManagerBase* m = self.get()) call(*m, args...);
  });
}

// Sent as a literal word where a report has no action or label of its own. It becomes part of the
// event name, unlike nullopt, which marks the part as absent.
constexpr const char* k_None = "None";

// The name constants need an explicit copy, because a string_view does not convert implicitly to
// the std::string that LogEvent and the parameter pairs take.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

// Holds the exact delegates that were added, since the same ones are needed to remove them. A new
// static subscription needs a member here, a line where it is added and a matching line in
// Unsubscribe.
struct AnalyticsManagerBase::Hooks {
  Engine::Delegate<> launchTimer;
  Engine::Delegate<bool> remoteConfigUpdated;
  Engine::Delegate<const std::string&, const std::string&> storeLinkOpened;
  Engine::Delegate<const std::string&> bannerShown;
  Engine::Delegate<const std::string&, const IAdNetworkError&> bannerFailed;
  Engine::Delegate<const std::string&> interstitialShown;
  Engine::Delegate<const std::string&, const IAdNetworkError&> interstitialShownFail;
  Engine::Delegate<const std::string&> rewardVideoSuccess;
  Engine::Delegate<const std::string&, const IAdNetworkError&> rewardVideoFail;
  // True while launchTimer and remoteConfigUpdated are registered; it keeps a repeated
  // InitAnalyticServices from adding them twice.
  bool firebaseRoute = false;
  // True while the six ad handlers are registered on the global channels.
  bool adReporters = false;
};

// Constructor and destructor are defined here because unique_ptr must see the complete Hooks type
// to delete it, and the header only declares that type.
AnalyticsManagerBase::AnalyticsManagerBase() : m_Hooks(std::make_unique<Hooks>()) {}
AnalyticsManagerBase::~AnalyticsManagerBase() = default;

// ---------------------------------------------------------------- creation and start

void AnalyticsManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  InitAnalyticServices();
  // The store links of the foundation report through this manager.
  m_Hooks->storeLinkOpened = Guarded<const std::string&, const std::string&>(
      this, [](AnalyticsManagerBase& m, const std::string& category, const std::string& storeId) {
        // The store id travels as the action, so a link opened under category "X" for store id "Y"
        // is reported with the parts X, Y and None.
        m.LogEvent(category, storeId, std::string(k_None), 0);
      });
  Utils::OnStoreLinkOpened += m_Hooks->storeLinkOpened;
}

// Each half has its own guard, so a second call repeats nothing that has already run.
void AnalyticsManagerBase::InitAnalyticServices() {
  if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized) {
    // Set before the hook below runs, so an override of OnGameAnalyticsInitialized already passes
    // CanSendDesignEvents and can log.
    m_IsGameAnalyticsInitialized = true;
    const AnalyticsEditor& dimensions = GameSettings::Require().Analytics;
    auto& service = ProductAnalytics();
    // The dimension lists go in before Initialize so that the service starts with them.
    service.settings().customDimensions01 = dimensions.GameAnalyticsCustomDimensions01;
    service.settings().customDimensions02 = dimensions.GameAnalyticsCustomDimensions02;
    service.settings().customDimensions03 = dimensions.GameAnalyticsCustomDimensions03;
    service.Initialize();
    // This is the starting ceiling; LogGAException raises it by 5 for each exception it reports.
    service.SetMaxErrorReports(100);
    OnGameAnalyticsInitialized();
  }
  // With the Firebase bit set the launch timer hangs on OnFirebaseInitializedEvent. With it clear
  // OnAppLaunch arms the timer directly, so the bit selects one of two routes to the same launch
  // event.
  if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized && !m_Hooks->firebaseRoute) {
    m_Hooks->firebaseRoute = true;
    m_Hooks->launchTimer = Guarded<>(this, [](AnalyticsManagerBase& m) { m.logAppLaunchEventDelayed(); });
    m_Hooks->remoteConfigUpdated =
        Guarded<bool>(this, [](AnalyticsManagerBase& m, bool result) { m.OnFirebaseRemotConfigUpdated(result); });
    OnFirebaseInitializedEvent += m_Hooks->launchTimer;
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated += m_Hooks->remoteConfigUpdated;
  }
}

void AnalyticsManagerBase::Start() {
  Singleton::Start();
  SubscribeAdReporters();
  OnAppLaunch();
}

void AnalyticsManagerBase::SubscribeAdReporters() {
  // Without this guard a second call would overwrite the stored delegates, and the first set could
  // no longer be taken off the static channels.
  if (m_Hooks->adReporters) return;
  m_Hooks->adReporters = true;
  using P = const std::string&;
  using E = const IAdNetworkError&;
  Hooks& h = *m_Hooks;
  h.bannerShown = Guarded<P>(this, [](AnalyticsManagerBase& m, P p) { m.LogBannerShownSuccess(p); });
  h.bannerFailed = Guarded<P, E>(this, [](AnalyticsManagerBase& m, P p, E e) { m.LogBannerShownFailed(p, e); });
  h.interstitialShown = Guarded<P>(this, [](AnalyticsManagerBase& m, P p) { m.LogInterstitialShownSuccess(p); });
  h.interstitialShownFail =
      Guarded<P, E>(this, [](AnalyticsManagerBase& m, P p, E e) { m.LogInterstitialShownFailed(p, e); });
  h.rewardVideoSuccess = Guarded<P>(this, [](AnalyticsManagerBase& m, P p) { m.LogRewardVideoShownSuccess(p); });
  h.rewardVideoFail = Guarded<P, E>(this, [](AnalyticsManagerBase& m, P p, E e) { m.LogRewardVideoShownFailed(p, e); });
  // The channels are static and shared by all ad requests, so one subscription covers every
  // placement; the placement arrives as the handler's argument.
  AdsManagerBase::BannerEventsGlobal.ShownEvent += h.bannerShown;
  AdsManagerBase::BannerEventsGlobal.FailedEvent += h.bannerFailed;
  AdsManagerBase::InterstitialEventsGlobal.ShownEvent += h.interstitialShown;
  AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent += h.interstitialShownFail;
  // Reward videos are counted on SuccessEvent, whereas banners and interstitials are counted on
  // ShownEvent.
  AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent += h.rewardVideoSuccess;
  AdsManagerBase::RewardVideoEventsGlobal.FailEvent += h.rewardVideoFail;
}

// Mirrors the subscriptions group by group. Clearing the flags means a second call does not remove
// the Firebase and ad groups again, and a later subscription can add them anew.
void AnalyticsManagerBase::Unsubscribe() {
  Hooks& h = *m_Hooks;
  Utils::OnStoreLinkOpened -= h.storeLinkOpened;
  if (h.firebaseRoute) {
    OnFirebaseInitializedEvent -= h.launchTimer;
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated -= h.remoteConfigUpdated;
    h.firebaseRoute = false;
  }
  if (h.adReporters) {
    AdsManagerBase::BannerEventsGlobal.ShownEvent -= h.bannerShown;
    AdsManagerBase::BannerEventsGlobal.FailedEvent -= h.bannerFailed;
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent -= h.interstitialShown;
    AdsManagerBase::InterstitialEventsGlobal.ShownFailEvent -= h.interstitialShownFail;
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent -= h.rewardVideoSuccess;
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent -= h.rewardVideoFail;
    h.adReporters = false;
  }
}

void AnalyticsManagerBase::OnDestroy() {
  Singleton::OnDestroy();
  // The channels and actions are static: handlers left there would outlive the manager.
  Unsubscribe();
}

void AnalyticsManagerBase::OnAppLaunch() {
  // Comes before the launch timer: the launch event may also go to the attribution service, and
  // LogAppsFlyerEvent drops whatever arrives before that service is marked as started.
  InitAppsFlyer();
  if (!IsFirebaseAnalyticsEnabled()) logAppLaunchEventDelayed();
}

void AnalyticsManagerBase::InitAppsFlyer() {
  const GeneralEditor& general = GameSettings::Require().General;
  // Only the iPhone player gets the App Store id; every other platform value, the editor's
  // included, falls to the Google Play id.
  const bool iPhone = Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
  auto& service = Attribution();
  // Created once and reused, so a repeated call hands the service the same receiver instead of a
  // second one reporting to this manager.
  if (!m_ConversionData) m_ConversionData = std::make_shared<ConversionDataHandOff>(Engine::Runtime::Current(), this);
  service.SetIsDebug(false);
  // The key is the settings asset's; it is handed over, never logged.
  service.InitSDK(general.AppsFlyerId, iPhone ? general.AppStoreId : general.GooglePlayId, m_ConversionData);
  service.StartSDK();
  // Opens LogAppsFlyerEvent. Events sent earlier are dropped, not queued.
  m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused) {
  // Runs on leaving and on returning, with the direction as the action: going to the background
  // gives the parts OnApplicationPause, True and None.
  LogEvent("OnApplicationPause", std::string(i_Paused ? "True" : "False"), std::string(k_None), 0);
}

// ---------------------------------------------------------------- attribution callbacks

// Conversion and attribution data describe the player's install: the log gets
// what arrived, never the text itself.
void AnalyticsManagerBase::LogConversion(const char* i_Label, const std::string& i_Text, bool i_IsData) {
  // size() counts bytes, so text outside ASCII shows a higher number than its visible characters.
  std::string summary = std::to_string(i_Text.size()) + " characters";
  if (i_IsData) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object, instead of throwing. For example {"a":1,"b":2} is logged as "13 characters, 2
    // fields", while a JSON array is logged as "not a JSON object".
    const nlohmann::json parsed = nlohmann::json::parse(i_Text, nullptr, false);
    summary += parsed.is_object() ? ", " + std::to_string(parsed.size()) + " fields" : ", not a JSON object";
  }
  Attribution().Log(i_Label, summary);
}

void AnalyticsManagerBase::onConversionDataSuccess(const std::string& conversionData) {
  LogConversion("didReceiveConversionData", conversionData, true);
}
// Errors are plain text, so the JSON step is skipped and only their length is logged.
void AnalyticsManagerBase::onConversionDataFail(const std::string& error) {
  LogConversion("didReceiveConversionDataWithError", error, false);
}
void AnalyticsManagerBase::onAppOpenAttribution(const std::string& attributionData) {
  LogConversion("onAppOpenAttribution", attributionData, true);
}
void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& error) {
  LogConversion("onAppOpenAttributionFailure", error, false);
}

// ---------------------------------------------------------------- sending

bool AnalyticsManagerBase::CanSendDesignEvents() const {
  // Both parts matter: AnalyticsServices is a public field, so clearing its bit after
  // initialisation silences design events from then on.
  return IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized;
}

void AnalyticsManagerBase::LogEvent(const std::string& i_EventCategory, const std::optional<std::string>& i_EventAction,
                                    const std::optional<std::string>& i_EventLabel, std::int64_t i_Value,
                                    const std::vector<kv>& i_FirebaseEventTypes) {
  if (Engine::Application::isEditor() || !CanSendDesignEvents()) return;
  // This category works as a keyword: the caller's action, label and value are ignored and rebuilt
  // from storage. On the third launch with 12 attempts in total, the action is GameLaunchCount,
  // the label is 3 and the value is 12.
  if (i_EventCategory == "LogAppLaunchEvent") {
    const StorageManager& storage = StorageData();
    LogGameAnalyticsEvent(std::string("LogAppLaunchEvent"), std::string("GameLaunchCount"),
                          std::to_string(storage.GameLaunchCount()), static_cast<double>(storage.TotalAttempts()));
    return;
  }
  const double value = static_cast<double>(i_Value);
  // The service takes a double: exact up to 2^53; a larger value says what it lost.
  constexpr std::int64_t k_Exact = std::int64_t{1} << 53;
  // Within this range every integer has an exact double, so the usual small values skip the
  // round-trip test.
  if (i_Value > k_Exact || i_Value < -k_Exact) {
    constexpr double k_Limit = 9223372036854775808.0;  // 2^63, where the round trip itself would overflow
    // Converts back and compares. 2^53 + 1 becomes 2^53 and triggers the warning, while 2^53 + 2
    // survives unchanged. The largest int64 rounds up to 2^63, which the first comparison catches
    // before the cast, since casting it back would be undefined behaviour. The smallest, -2^63, is
    // exact and passes.
    const bool exact = value < k_Limit && value >= -k_Limit && static_cast<std::int64_t>(value) == i_Value;
    if (!exact)
      Engine::Logger::Default().LogWarning("analytics: the value " + std::to_string(i_Value) + " of \"" +
                                           i_EventCategory + "\" is sent rounded to " + std::to_string(value));
  }
  LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel, value, i_FirebaseEventTypes);
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(const std::optional<std::string>& i_EventCategory,
                                                 const std::optional<std::string>& i_EventAction,
                                                 const std::optional<std::string>& i_EventLabel, double i_Value,
                                                 const std::vector<kv>&) {
  // Checked again because this method is public and can be called without going through LogEvent.
  if (!CanSendDesignEvents()) return;
  ProductAnalytics().NewDesignEvent(DesignEventName(i_EventCategory, i_EventAction, i_EventLabel), i_Value);
}

void AnalyticsManagerBase::SendDesignEventDirectly(const std::string& i_EventId) {
  // Takes a finished id with its colons already in place and sends no value, so DesignEventName
  // plays no part.
  ProductAnalytics().NewDesignEvent(i_EventId);
}

void AnalyticsManagerBase::LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                          const std::string& i_StackTrace) {
  if (!IsGameAnalyticsEnabled()) return;
  auto& service = ProductAnalytics();
  // Raised before the event is sent, so this report brings its own room: the first exception after
  // initialisation moves the ceiling from 100 to 105, the next to 110.
  service.SetMaxErrorReports(service.maxErrorReports() + 5);
  service.NewExceptionEvent(i_FuctionName + " Error: " + i_ExMessage, i_StackTrace);
}

void AnalyticsManagerBase::LogAppsFlyerEvent(const std::string& i_EventName, const Pairs& i_EventValue) {
  if (!m_IsAppsFlyerInitialized) return;
  Attribution().SendEvent(i_EventName, i_EventValue);
}

// The update result is ignored: the version is read from the config as it stands, whether or not
// new values were fetched.
void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool) {
  if (!CanSendDesignEvents()) return;
  const std::string version =
      "ConfigVersion_" + Managers::Instance().RequireRemoteSettings().FirebaseRemoteConfig.ConfigVersion.Value();
  // Set ahead of the event so that the event is sent with the dimension already in force. Version
  // 7 gives "ConfigVersion_7" both as the dimension and as the event id.
  ProductAnalytics().SetCustomDimension01(version);
  SendDesignEventDirectly(version);
}

// ---------------------------------------------------------------- levels and numbers

StorageManager& AnalyticsManagerBase::StorageData() const { return Managers::Instance().RequireStorage(); }

// With zero-based levels a stored 0 is reported as 1 and a stored 4 as 5; otherwise the stored
// number is used as it is.
int AnalyticsManagerBase::CurrentLevel() const {
  // Saturating: a stored level may already stand at the type's limit.
  return SaturatingAdd(StorageData().CurrentLevel(), IsCurrentLevelZeroBased ? 1 : 0);
}

// Shifted by the same rule as CurrentLevel, so the two numbers can be compared directly.
int AnalyticsManagerBase::HighScoreLevel() const {
  return SaturatingAdd(StorageData().HighScoreLevel(), IsCurrentLevelZeroBased ? 1 : 0);
}

std::string AnalyticsManagerBase::LevelText() const { return LevelNumberText(CurrentLevel()); }

// These three depend on an id being filled in the settings asset, not on a bit of
// AnalyticsServices as the header's other service checks do.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const { return !GameSettings::Require().General.AppsFlyerId.empty(); }
bool AnalyticsManagerBase::IsAdjustEnabled() const { return !GameSettings::Require().General.AdjustId.empty(); }
bool AnalyticsManagerBase::IsAppMetricaEnabled() const { return !GameSettings::Require().General.AppMetricaId.empty(); }

void AnalyticsManagerBase::LogAppLaunchEvent() {
  // Stops the attribution copy as well, so SendGameLaunchEventAppsFlyer has no effect while this
  // switch is off.
  if (!SendGameLaunchEvent) return;
  // The empty arguments are placeholders, because LogEvent builds the real ones for this category.
  // The method is reached by name through Invoke, so its registration in Describe must keep the
  // same spelling.
  LogEvent("LogAppLaunchEvent", std::nullopt, std::nullopt, 0);
  if (SendGameLaunchEventAppsFlyer)
    LogAppsFlyerEvent(Text(k_AF_AppLaunch), {{"GameLaunchCount", std::to_string(StorageData().GameLaunchCount())}});
}

// The mode is passed as an int because the header does not include the popup's enum; it is cast
// back here. Without an interaction manager or a popup the request is quietly skipped.
void AnalyticsManagerBase::TryShowRateUs(int i_LevelId, int i_Mode) {
  const BrevikSDKSlim::InteractionManager* interaction = Managers::Instance().InteractionManager.get();
  if (interaction == nullptr) return;
  if (RateUsPopUp* popup = interaction->RateUsPopup.get())
    popup->TryShowRateUsOnSpecificLevel(i_LevelId, static_cast<ePopupMode>(i_Mode));
}

// Sends no event of its own; loading a level only gives the popup its chance to appear.
void AnalyticsManagerBase::LevelLoaded() { TryShowRateUs(CurrentLevel(), static_cast<int>(ePopupMode::LevelLoad)); }

void AnalyticsManagerBase::LevelStarted() {
  // Read once so that the design event and the progression event carry the same level text.
  const std::string level = LevelText();
  LogEvent("LevelStarted", std::string("LevelId"), level, 0);
  ProductAnalytics().NewProgressionEvent(Engine::Services::ProgressionStatus::Start, level);
}

void AnalyticsManagerBase::LevelCompleted() {
  const std::string level = LevelText();
  LogEvent("LevelCompleted", std::string("LevelId"), level, 0);
  ProductAnalytics().NewProgressionEvent(Engine::Services::ProgressionStatus::Complete, level);
  // Comes last, so the completion is already reported before the popup can produce an answer of
  // its own through LogRateUsEvent.
  TryShowRateUs(CurrentLevel(), static_cast<int>(ePopupMode::LevelComplete));
}

void AnalyticsManagerBase::LevelFailed() {
  const std::string level = LevelText();
  LogEvent("LevelFailed", std::string("LevelId"), level, 0);
  ProductAnalytics().NewProgressionEvent(Engine::Services::ProgressionStatus::Fail, level);
}

// Continuing neither starts nor ends an attempt, so no progression event goes with it.
void AnalyticsManagerBase::LevelContinued() { LogEvent("LevelContinued", std::string("LevelId"), LevelText(), 0); }

// The star count goes only to LogAppMetricaEvent, which is an empty hook in this class; the design
// event carries the result text alone. The other overload puts the text under the same rate_result
// key.
void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars) {
  LogEvent("RateUs", i_RateUsResult, std::string(k_None), 0);
  LogAppMetricaEvent(Text(k_AM_RateUs), {kv("rate_result", i_NumberOfStars)});
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult) {
  LogEvent("RateUs", i_RateUsResult, std::string(k_None), 0);
  LogAppMetricaEvent(Text(k_AM_RateUs), {kv("rate_result", i_RateUsResult)});
}

void AnalyticsManagerBase::LogOpenUrlEvent() { LogEvent("OpenUrlAppPage", std::string(k_None), std::string(k_None), 0); }

void AnalyticsManagerBase::LogLevelProgress(const std::vector<kv>& i_Params) {
  // The parameters matter only to a subclass that overrides the sending methods; the design event
  // itself carries just the level.
  LogEvent("LogLevelProgress", std::string("LevelId"), LevelText(), 0, i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(const std::string& i_Name) {
  LogEvent("LogOpenFromNotification", i_Name, std::string(k_None), 0);
}

// ---------------------------------------------------------------- ad reporters

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_Placement) {
  LogEvent(Text(k_AdShow), std::string("banner"), std::string("true"), 0);
  // The switch covers only the attribution events; the design event above is independent of it.
  if (!SendAdsEventsAppsFlyer) return;
  // One success makes two attribution events: a banner-specific one, and the general ad event
  // whose type and success fields let it be compared with failures.
  LogAppsFlyerEvent(Text(k_AF_AdBanner), {{"Network", Text(k_AdNetworkName)}, {Text(k_Placement), i_Placement}});
  LogAppsFlyerEvent(Text(k_AdShow), {{"Network", Text(k_AdNetworkName)},
                                     {Text(k_Type), "banner"},
                                     {Text(k_Placement), i_Placement},
                                     {Text(k_Success), "true"}});
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error) {
  LogEvent(Text(k_AdShow), std::string("banner"), std::string("false"), 0);
  if (!SendAdsEventsAppsFlyer) return;
  // A failure sends just the general event, extended with the network's error code and
  // description.
  LogAppsFlyerEvent(Text(k_AdShow), {{"Network", Text(k_AdNetworkName)},
                                     {Text(k_Type), "banner"},
                                     {Text(k_Placement), i_Placement},
                                     {Text(k_Success), "false"},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_Placement) {
  LogEvent(Text(k_AdShow), std::string("interstitial"), std::string("true"), 0);
  // The event above has no placement in its name, so a second one adds it: placement "shop" gives
  // "ad_show:interstitial:shop".
  SendDesignEventDirectly("ad_show:interstitial:" + i_Placement);
  if (!SendAdsEventsAppsFlyer) return;
  LogAppsFlyerEvent(Text(k_AF_AdInterstitial), {{"Network", Text(k_AdNetworkName)}, {Text(k_Placement), i_Placement}});
  LogAppsFlyerEvent(Text(k_AdShow),
                    {{"Network", Text(k_AdNetworkName)}, {Text(k_Placement), i_Placement}, {Text(k_Success), "true"}});
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error) {
  LogEvent(Text(k_AdShow), std::string("interstitial"), std::string("false"), 0);
  if (!SendAdsEventsAppsFlyer) return;
  LogAppsFlyerEvent(Text(k_AdShow), {{"Network", Text(k_AdNetworkName)},
                                     {Text(k_Placement), i_Placement},
                                     {Text(k_Success), "false"},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_Placement) {
  LogEvent(Text(k_AdShow), std::string("rewardVideo"), std::string("True"), 0);
  // As for interstitials, the placement is reported in a separate event, for example
  // "ad_show:rewardVideo:shop".
  SendDesignEventDirectly("ad_show:rewardVideo:" + i_Placement);
  if (!SendAdsEventsAppsFlyer) return;
  LogAppsFlyerEvent(Text(k_AF_AdRewardVideo), {{"Network", Text(k_AdNetworkName)}, {Text(k_Placement), i_Placement}});
  // The attribution type is "reward", while the design events use "rewardVideo"; a search across
  // both services needs both words.
  LogAppsFlyerEvent(Text(k_AdShow), {{"Network", Text(k_AdNetworkName)},
                                     {Text(k_Type), "reward"},
                                     {Text(k_Placement), i_Placement},
                                     {Text(k_Success), "true"}});
}

void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error) {
  LogEvent(Text(k_AdShow), std::string("rewardVideo"), std::string("False"), 0);
  if (!SendAdsEventsAppsFlyer) return;
  LogAppsFlyerEvent(Text(k_AdShow), {{"Network", Text(k_AdNetworkName)},
                                     {Text(k_Type), "reward"},
                                     {Text(k_Placement), i_Placement},
                                     {Text(k_Success), "false"},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
}

// ---------------------------------------------------------------- concrete manager

void AnalyticsManager::Start() {
  // The base start runs first, so reporting is set up before the permission request is made.
  AnalyticsManagerBase::Start();
  auto& permissions = Engine::Runtime::Current().Service<Engine::Services::NotificationPermission>();
  // Asked only while the permission is not granted, and again at each later start until it is.
  // Nothing here waits for the answer.
  if (!permissions.HasUserAuthorizedPermission(Engine::Services::NotificationPermission::k_PostNotifications))
    permissions.RequestUserPermission(Engine::Services::NotificationPermission::k_PostNotifications);
}

}  // namespace BrevikSDKSlim
