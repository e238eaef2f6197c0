#pragma once
// The kit's project settings asset, in eight groups. The running app reads only
// the debug-logging switch, the attribution key and store identifiers, the
// default ad identifiers, the analytics custom dimensions and the rate-us levels
// and moment; the rest is project data for the editor panels. Identifiers and keys
// that belong to a studio (store team identifiers, mediation SDK keys) are asset
// data only and never written in code.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "src/editor/VersionsDiffEditor.h"
#include "src/foundation/SingletonAsset.h"
#include "src/shell/RateUsTypes.h"

namespace BrevikSDKSlim {

class AnalyticsManager;
class RemoteSettingsManager;

// An editor notification: the object was selected. Nothing in the app calls it.
class IFocus {
 public:
  virtual ~IFocus() = default;
  virtual void OnFocus() = 0;
};

enum class eMediationNetworks : int {
  None = 0,
  ironSource = 1,
  MAX = 2,
  Custom = 3,  // a further label offered by the editor
  ADMOB = 4,
};

// Partner networks offered by the editor besides mediation.
enum class ePPNetworks : int {
  None = 0,
  Partner1 = 1,
  Partner2 = 2,
};

// ---------------------------------------------------------------- general

class GeneralEditor {
 public:
  bool IsInit = false;
  bool IsDebugEnabled = true;  // switches the engine's logger at the hub's creation
  bool IsAdsEnabled = false;
  std::string Icon;         // image file of the app icon; "" when none
  std::string SplashImage;  // image file of the splash; "" when none
  bool UpdateSplash = true;
  bool IOSTeamIDTest = false;
  bool AutoSign = true;
  std::vector<std::string> SignIOSTeamIDs;  // the studio's store team identifiers to choose from
  std::string SignIOSTeamID;
  std::string CompanyName = "Marvane";
  bool SeparateBundles = false;
  std::string BundleIdentifier;
  std::string BundleIdentifierAndroid;
  std::string GameName;
  std::string BuildVersion;
  int BuildNumber = 0;
  std::string AppsFlyerId;   // attribution service key
  std::string GooglePlayId;  // store identifier, every platform but iPhone
  std::string AppStoreId;    // store identifier on iPhone
  std::string AdjustId;
  std::string AppMetricaId;
  bool EnforceQualitySettings = true;
  bool IsBuildIOS = false;
  bool IsBuildAndroid = false;
  bool IsFacebookAppIdSave = false;
  bool UpdateFacebookManifest = false;

  // The publishers CompanyName is chosen from.
  static constexpr std::array<std::string_view, 7> k_CompanyNames{
      "Marvane", "Fenwise", "Corvath", "Dovrik Games", "Sorvane Games", "Kestrune", "Quillet Games"};

  template <class S>
  static void Describe(S& s) {
    using G = GeneralEditor;
    s.Field("IsInit", &G::IsInit);
    s.Field("IsDebugEnabled", &G::IsDebugEnabled);
    s.Field("IsAdsEnabled", &G::IsAdsEnabled);
    s.Field("Icon", &G::Icon);
    s.Field("SplashImage", &G::SplashImage);
    s.Field("UpdateSplash", &G::UpdateSplash);
    s.Field("IOSTeamIDTest", &G::IOSTeamIDTest);
    s.Field("AutoSign", &G::AutoSign);
    s.Field("SignIOSTeamIDs", &G::SignIOSTeamIDs);
    s.Field("SignIOSTeamID", &G::SignIOSTeamID);
    s.Field("CompanyName", &G::CompanyName);
    s.Field("SeparateBundles", &G::SeparateBundles);
    s.Field("BundleIdentifier", &G::BundleIdentifier);
    s.Field("BundleIdentifierAndroid", &G::BundleIdentifierAndroid);
    s.Field("GameName", &G::GameName);
    s.Field("BuildVersion", &G::BuildVersion);
    s.Field("BuildNumber", &G::BuildNumber);
    s.Field("AppsFlyerId", &G::AppsFlyerId);
    s.Field("GooglePlayId", &G::GooglePlayId);
    s.Field("AppStoreId", &G::AppStoreId);
    s.Field("AdjustId", &G::AdjustId);
    s.Field("AppMetricaId", &G::AppMetricaId);
    s.Field("EnforceQualitySettings", &G::EnforceQualitySettings);
    s.Field("IsBuildIOS", &G::IsBuildIOS);
    s.Field("IsBuildAndroid", &G::IsBuildAndroid);
    s.Field("IsFacebookAppIdSave", &G::IsFacebookAppIdSave);
    s.Field("UpdateFacebookManifest", &G::UpdateFacebookManifest);
  }

  // Opens the app's store page (nothing for an empty GooglePlayId) and reports it.
  void OpenAppStoreURL() const;

  // "Ads: True | Banner: True | Interstitial: True | RewardVideo: True | DummyAds: False"
  // from the game-configuration asset's ads switches.
  std::string m_AdsDetailsStatus() const;
  Engine::Color GetAdsDetailsStatusColor() const;
  const std::string& GetBundleIdentifierAndroid() const;
  bool IsBundleIdentifierAndroidAvailable() const { return SeparateBundles; }
  // An attribution key is set but the store identifier it pairs with is not.
  bool m_IsAppFlyerKeyExistsGoogle() const { return !AppsFlyerId.empty() && GooglePlayId.empty(); }
  bool m_IsAppFlyerKeyExistsApple() const { return !AppsFlyerId.empty() && AppStoreId.empty(); }
};

class ScreenshotsEditor {};

// ---------------------------------------------------------------- ads mediation

class AdsMediationEditor {
 public:
  eMediationNetworks MediationNetworks = eMediationNetworks::None;
  ePPNetworks PPNetworks = ePPNetworks::None;
  std::string IronSourceAppleID = "None";
  std::string IronSourceAndroidID = "None";
  std::vector<std::string> MAXSDKKeys;  // the studio's mediation SDK keys to choose from
  std::string MAXSDKKey;                // the one written into the Android manifest
  std::string MAXBannerAdUnitIdIOS = "[Please Set]";
  std::string MAXInterstitialAdUnitIdIOS = "[Please Set]";
  std::string MAXRewardVideoAdUnitIdIOS = "[Please Set]";
  std::string MAXBannerAdUnitIdAndroid = "[Please Set]";
  std::string MAXInterstitialAdUnitIdAndroid = "[Please Set]";
  std::string MAXRewardVideoAdUnitIdAndroid = "[Please Set]";
  // Defaults of the stored ad identifiers (see AdIdentifierKeys).
  std::string AdMobAppIdAndroid;
  std::string AdMobAppIdIos;
  std::string AdmobBannerAdUnitIdIOS = "[Please Set]";
  std::string AdmobInterstitialAdUnitIdIOSLow = "[Please Set]";
  std::string AdmobInterstitialAdUnitIdIOSHigh = "[Please Set]";
  std::string AdmobRewardVideoAdUnitIdIOSLow = "[Please Set]";
  std::string AdmobRewardVideoAdUnitIdIOSHigh = "[Please Set]";
  std::string AdmobAppOpenAdUnitIdIOSLow = "[Please Set]";
  std::string AdmobAppOpenAdUnitIdIOSHigh = "[Please Set]";
  std::string AdmobBannerAdUnitIdAndroid = "[Please Set]";
  std::string AdmobInterstitialAdUnitIdAndroidLow = "[Please Set]";
  std::string AdmobInterstitialAdUnitIdAndroidHigh = "[Please Set]";
  std::string AdmobRewardVideoAdUnitIdAndroidLow = "[Please Set]";
  std::string AdmobRewardVideoAdUnitIdAndroidHigh = "[Please Set]";
  std::string AdmobAppOpenAdUnitIdAndroidLow = "[Please Set]";
  std::string AdmobAppOpenAdUnitIdAndroidHigh = "[Please Set]";

  template <class S>
  static void Describe(S& s) {
    using A = AdsMediationEditor;
    s.Field("MediationNetworks", &A::MediationNetworks);
    s.Field("PPNetworks", &A::PPNetworks);
    s.Field("IronSourceAppleID", &A::IronSourceAppleID);
    s.Field("IronSourceAndroidID", &A::IronSourceAndroidID);
    s.Field("MAXSDKKeys", &A::MAXSDKKeys);
    s.Field("MAXSDKKey", &A::MAXSDKKey);
    s.Field("MAXBannerAdUnitIdIOS", &A::MAXBannerAdUnitIdIOS);
    s.Field("MAXInterstitialAdUnitIdIOS", &A::MAXInterstitialAdUnitIdIOS);
    s.Field("MAXRewardVideoAdUnitIdIOS", &A::MAXRewardVideoAdUnitIdIOS);
    s.Field("MAXBannerAdUnitIdAndroid", &A::MAXBannerAdUnitIdAndroid);
    s.Field("MAXInterstitialAdUnitIdAndroid", &A::MAXInterstitialAdUnitIdAndroid);
    s.Field("MAXRewardVideoAdUnitIdAndroid", &A::MAXRewardVideoAdUnitIdAndroid);
    s.Field("AdMobAppIdAndroid", &A::AdMobAppIdAndroid);
    s.Field("AdMobAppIdIos", &A::AdMobAppIdIos);
    s.Field("AdmobBannerAdUnitIdIOS", &A::AdmobBannerAdUnitIdIOS);
    s.Field("AdmobInterstitialAdUnitIdIOSLow", &A::AdmobInterstitialAdUnitIdIOSLow);
    s.Field("AdmobInterstitialAdUnitIdIOSHigh", &A::AdmobInterstitialAdUnitIdIOSHigh);
    s.Field("AdmobRewardVideoAdUnitIdIOSLow", &A::AdmobRewardVideoAdUnitIdIOSLow);
    s.Field("AdmobRewardVideoAdUnitIdIOSHigh", &A::AdmobRewardVideoAdUnitIdIOSHigh);
    s.Field("AdmobAppOpenAdUnitIdIOSLow", &A::AdmobAppOpenAdUnitIdIOSLow);
    s.Field("AdmobAppOpenAdUnitIdIOSHigh", &A::AdmobAppOpenAdUnitIdIOSHigh);
    s.Field("AdmobBannerAdUnitIdAndroid", &A::AdmobBannerAdUnitIdAndroid);
    s.Field("AdmobInterstitialAdUnitIdAndroidLow", &A::AdmobInterstitialAdUnitIdAndroidLow);
    s.Field("AdmobInterstitialAdUnitIdAndroidHigh", &A::AdmobInterstitialAdUnitIdAndroidHigh);
    s.Field("AdmobRewardVideoAdUnitIdAndroidLow", &A::AdmobRewardVideoAdUnitIdAndroidLow);
    s.Field("AdmobRewardVideoAdUnitIdAndroidHigh", &A::AdmobRewardVideoAdUnitIdAndroidHigh);
    s.Field("AdmobAppOpenAdUnitIdAndroidLow", &A::AdmobAppOpenAdUnitIdAndroidLow);
    s.Field("AdmobAppOpenAdUnitIdAndroidHigh", &A::AdmobAppOpenAdUnitIdAndroidHigh);
  }

  // One stored ad identifier: its preferences key and the field holding its default.
  struct AdIdentifierKey {
    std::string_view key;
    std::string AdsMediationEditor::*field;
  };
  // The sixteen keys in the order the ad adapter reads them.
  static std::span<const AdIdentifierKey> AdIdentifierKeys();

  // Copies every stored ad identifier into its field; a field whose key is absent
  // keeps its value (a present key wins, also when it holds "").
  void SetValues();
  void GetRemoteValues() { SetValues(); }

  bool m_IsAdMobAppIdAndroidEmpty() const { return AdMobAppIdAndroid.empty(); }
  bool m_IsAdMobAppIdIosEmpty() const { return AdMobAppIdIos.empty(); }
  // The remote value of the same name.
  int MaxContinueAmount() const;
  // The Android identifier when running on Android, else the Apple one.
  const std::string& IronSourceAppId() const;

  // Network choice, one flag per value. Writing a flag selects its value, whether
  // true or false is written: the panel's toggles behave as radio buttons.
  bool IsIronSourceSelected() const { return MediationNetworks == eMediationNetworks::ironSource; }
  void setIsIronSourceSelected(bool) { MediationNetworks = eMediationNetworks::ironSource; }
  bool IsMAXSelected() const { return MediationNetworks == eMediationNetworks::MAX; }
  void setIsMAXSelected(bool) { MediationNetworks = eMediationNetworks::MAX; }
  bool IsCustomSelected() const { return MediationNetworks == eMediationNetworks::Custom; }
  void setIsCustomSelected(bool) { MediationNetworks = eMediationNetworks::Custom; }
  bool IsADMOBSelected() const { return MediationNetworks == eMediationNetworks::ADMOB; }
  void setIsADMOBSelected(bool) { MediationNetworks = eMediationNetworks::ADMOB; }
  bool IsPartner1Selected() const { return PPNetworks == ePPNetworks::Partner1; }
  void setIsPartner1Selected(bool) { PPNetworks = ePPNetworks::Partner1; }
  bool IsPartner2Selected() const { return PPNetworks == ePPNetworks::Partner2; }
  void setIsPartner2Selected(bool) { PPNetworks = ePPNetworks::Partner2; }
};

// ---------------------------------------------------------------- remote settings

class RemoteSettingsEditor {
 public:
  // The hub's reference to the remote-settings manager.
  RemoteSettingsManager* remoteSettingsManager() const;
  void setRemoteSettingsManager(RemoteSettingsManager* manager);
};

// ---------------------------------------------------------------- analytics

class AnalyticsEditor {
 public:
  // Allowed values of the product-analytics custom dimensions 1 to 3.
  std::vector<std::string> GameAnalyticsCustomDimensions01{"ConfigVersion_0.1", "ConfigVersion_0.1.0",
                                                           "ConfigVersion_0.2", "ConfigVersion_0.2.0",
                                                           "ConfigVersion_0.3", "ConfigVersion_0.3.0"};
  std::vector<std::string> GameAnalyticsCustomDimensions02{"LevelComplete_1", "LevelComplete_2", "LevelComplete_3",
                                                           "LevelComplete_4", "LevelComplete_5", "LevelComplete_10"};
  std::vector<std::string> GameAnalyticsCustomDimensions03;
  bool SubmitFPS = true;
  // The product-analytics account's selected games and, at the same positions,
  // their studios, as the service's own settings list them.
  std::vector<std::string> GameAnalyticsSelectedGames;
  std::vector<std::string> GameAnalyticsSelectedStudios;

  template <class S>
  static void Describe(S& s) {
    using A = AnalyticsEditor;
    s.Field("GameAnalyticsCustomDimensions01", &A::GameAnalyticsCustomDimensions01);
    s.Field("GameAnalyticsCustomDimensions02", &A::GameAnalyticsCustomDimensions02);
    s.Field("GameAnalyticsCustomDimensions03", &A::GameAnalyticsCustomDimensions03);
    s.Field("SubmitFPS", &A::SubmitFPS);
    s.Field("GameAnalyticsSelectedGames", &A::GameAnalyticsSelectedGames);
    s.Field("GameAnalyticsSelectedStudios", &A::GameAnalyticsSelectedStudios);
  }

  // The hub's reference to the analytics manager.
  AnalyticsManager* analyticsManager() const;
  void setAnalyticsManager(AnalyticsManager* manager);

  // "<game> @ <studio>" for the last selected game naming the platform
  // (case-insensitive), "<game> @ None" when it has no studio, "None" when no
  // game names it.
  std::string GAAndroidName() const { return GameNameFor("Android"); }
  std::string GAIOSName() const { return GameNameFor("iOS"); }

 private:
  std::string GameNameFor(std::string_view i_Platform) const;
};

// ---------------------------------------------------------------- rate us

class RateUsEditor {
 public:
  std::vector<int> RateUsLevels{6, 15, 25};
  ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;

  template <class S>
  static void Describe(S& s) {
    s.Field("RateUsLevels", &RateUsEditor::RateUsLevels);
    s.Field("RateUsPopupMode", &RateUsEditor::RateUsPopupMode);
  }

  // The remote value "IsRateUsEnabled"; it is stored there, not in the asset.
  bool IsRateUsEnabled() const;
  void setIsRateUsEnabled(bool value);
};

class SyncEditor {};

// ---------------------------------------------------------------- version records

// VersionInfo, VersionsList, VersionsData and VersionsDiffEditor, with their
// file and comparison operations, are the editor tools' (included above).

// ---------------------------------------------------------------- the asset

class GameSettings : public SingletonAsset<GameSettings>, public IFocus {
 public:
  GeneralEditor General;
  ScreenshotsEditor Screenshots;
  AdsMediationEditor AdsMediation;
  RemoteSettingsEditor RemoteSettings;
  AnalyticsEditor Analytics;
  RateUsEditor RateUs;
  SyncEditor Sync;
  VersionsDiffEditor VersionsDiff;

  template <class S>
  static void Describe(S& s) {
    s.Field("General", &GameSettings::General);
    s.Field("Screenshots", &GameSettings::Screenshots);
    s.Field("AdsMediation", &GameSettings::AdsMediation);
    s.Field("RemoteSettings", &GameSettings::RemoteSettings);
    s.Field("Analytics", &GameSettings::Analytics);
    s.Field("RateUs", &GameSettings::RateUs);
    s.Field("Sync", &GameSettings::Sync);
    s.Field("VersionsDiff", &GameSettings::VersionsDiff);
  }

  void OnFocus() override {}
};

}  // namespace BrevikSDKSlim
