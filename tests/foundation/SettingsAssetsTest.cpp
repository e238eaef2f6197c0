// The two settings assets: what a new asset holds, what the shipped files hold
// and how bad data is reported, the store link, the stored ad identifiers, the
// dummy-ads switch, the resolution table and the debug-build gate. What reads
// remote values through the game scene's managers is in
// tests/gamescene/SettingsAssetsSceneTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "tests/foundation/SettingsAssetsFixture.h"
#include "src/foundation/Utils.h"

namespace {

using BrevikSDKSlim::AdsMediationEditor;
using BrevikSDKSlim::eMediationNetworks;
using BrevikSDKSlim::ePopupMode;
using BrevikSDKSlim::ePPNetworks;
using BrevikSDKSlim::GameConfig;
using BrevikSDKSlim::GameSettings;
using BrevikSDKSlim::ResolutionData;
using BrevikSDKSlim::ResolutionsData;
using Engine::Json;
using Engine::PlayerPrefs;

// ---------------------------------------------------------------- helpers

std::string Text(bool value) { return value ? "true" : "false"; }
// Fields that hold enums are cast to int by the callers, so they are shown by number;
// RateUsPopupMode appears as 2 in the settings table.
std::string Text(int value) { return std::to_string(value); }
// Stream output with default formatting keeps up to six significant digits and drops trailing
// zeros, so 2.0f reads "2" and 10.0f reads "10". The tables below spell their numbers that way.
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
// The quotes make an empty string visible in a table and keep the text "0" apart from the number
// 0. A bare char pointer would pick the bool overload, because pointer to bool is a standard
// conversion and beats building a std::string, so callers wrap such values in std::string first.
std::string Text(const std::string& value) { return "\"" + value + "\""; }
std::string Text(Engine::Vector2 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ")"; }
// Elements are written by the overloads declared above. For a type such as int, a new element
// overload placed below this template would not be found, so add it above.
template <class T>
std::string Text(const std::vector<T>& values) {
  std::string out = "[";
  // The separator goes before each element but the first: {6, 15, 25} becomes "[6, 15, 25]" and an
  // empty vector "[]".
  for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ", ") + Text(values[i]);
  return out + "]";
}

// One expected value of a table: the field's name, what it holds, what it should.
struct Value {
  std::string field;
  // Both sides are text made by, or written in the form of, Text(), so an expected string carries
  // its own escaped quotes.
  std::string actual;
  std::string expected;
};

// Uses EXPECT rather than ASSERT so that one run reports every field that differs, each with its
// name.
void ExpectTable(const std::vector<Value>& table) {
  for (const Value& v : table) EXPECT_EQ(v.actual, v.expected) << v.field;
}

// Parses the file anew on each call, so a test may change the returned data without affecting
// another case.
Json ShippedJson(const std::string& asset) {
  std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "assets" / (asset + ".json"));
  return Json::parse(in);
}

// Applies asset data the way the runtime does when it loads a file.
template <class T>
void Apply(T& asset, const Json& data) {
  // The registry is keyed by the C++ type, so T must be the asset class itself.
  const Engine::TypeInfo* info = Engine::Registry::Get().Find(typeid(T));
  // ASSERT_NE needs a void function and leaves only this one, not the calling test. A caller that
  // must know whether the data was applied has to check the outcome itself.
  ASSERT_NE(info, nullptr);
  Engine::LoadContext ctx(nullptr);
  info->apply(asset, data, ctx);
  // Comes after apply because it settles what apply deferred in this context. If apply throws,
  // this step is skipped and the error reaches the caller.
  ctx.ResolveDeferred();
}

// Subscribes for the life of the guard; the event is static and outlives tests.
class DummySwitchEvents {
 public:
  // The handler captures this, so events are recorded in this very object. The subscription is
  // made in the constructor body, when m_Seen already exists.
  DummySwitchEvents() : m_Handler([this](bool value) { m_Seen.push_back(value); }) {
    BrevikSDKSlim::AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent += m_Handler;
  }
  // Removes the same delegate that was added, which is why it is kept as a member. Left in the
  // static event, it would later call into a destroyed object.
  ~DummySwitchEvents() { BrevikSDKSlim::AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent -= m_Handler; }
  // A copy would carry a handler that still writes to the first object's list, and its destructor
  // would try to remove that handler too, so copying is ruled out.
  DummySwitchEvents(const DummySwitchEvents&) = delete;
  DummySwitchEvents& operator=(const DummySwitchEvents&) = delete;
  // Holds the values in the order the event was raised. The reference is into the guard, so it
  // must not outlive it.
  const std::vector<bool>& seen() const { return m_Seen; }

 private:
  Engine::Delegate<bool> m_Handler;
  std::vector<bool> m_Seen;
};

// The sixteen stored ad identifiers and the settings field each defaults to,
// written out here independently of the asset's own table.
struct AdIdentifierCase {
  // The PlayerPrefs key, matched by its exact text. Both "Andriod" and "Android" occur among these
  // keys, so changing a spelling here would make the tests store under a key the settings don't
  // look up.
  const char* key;
  const char* field;
  // A pointer to member lets one loop read any of the fields with a.*member, and comparing two
  // such pointers tells whether two rows mean the same field.
  std::string AdsMediationEditor::*member;
};
// Eight Android rows come first, then eight iOS rows. A key without a level, such as
// AndriodInterstitial, goes with the Low field, and the High field has a key of its own.
const AdIdentifierCase k_AdIdentifiers[] = {
    {"AndriodAppId", "AdMobAppIdAndroid", &AdsMediationEditor::AdMobAppIdAndroid},
    {"AndriodBanner", "AdmobBannerAdUnitIdAndroid", &AdsMediationEditor::AdmobBannerAdUnitIdAndroid},
    {"AndriodInterstitial", "AdmobInterstitialAdUnitIdAndroidLow",
     &AdsMediationEditor::AdmobInterstitialAdUnitIdAndroidLow},
    {"AndroidRewarded", "AdmobRewardVideoAdUnitIdAndroidLow", &AdsMediationEditor::AdmobRewardVideoAdUnitIdAndroidLow},
    {"AndriodAppOpenLow", "AdmobAppOpenAdUnitIdAndroidLow", &AdsMediationEditor::AdmobAppOpenAdUnitIdAndroidLow},
    {"AndriodInterstitialHigh", "AdmobInterstitialAdUnitIdAndroidHigh",
     &AdsMediationEditor::AdmobInterstitialAdUnitIdAndroidHigh},
    {"AndroidRewardedHigh", "AdmobRewardVideoAdUnitIdAndroidHigh",
     &AdsMediationEditor::AdmobRewardVideoAdUnitIdAndroidHigh},
    {"AndriodAppOpenHigh", "AdmobAppOpenAdUnitIdAndroidHigh", &AdsMediationEditor::AdmobAppOpenAdUnitIdAndroidHigh},
    {"IosAppId", "AdMobAppIdIos", &AdsMediationEditor::AdMobAppIdIos},
    {"IosBanner", "AdmobBannerAdUnitIdIOS", &AdsMediationEditor::AdmobBannerAdUnitIdIOS},
    {"IosInterstitial", "AdmobInterstitialAdUnitIdIOSLow", &AdsMediationEditor::AdmobInterstitialAdUnitIdIOSLow},
    {"IosRewarded", "AdmobRewardVideoAdUnitIdIOSLow", &AdsMediationEditor::AdmobRewardVideoAdUnitIdIOSLow},
    {"IOSAppOpenLow", "AdmobAppOpenAdUnitIdIOSLow", &AdsMediationEditor::AdmobAppOpenAdUnitIdIOSLow},
    {"IOSInterstitialHigh", "AdmobInterstitialAdUnitIdIOSHigh", &AdsMediationEditor::AdmobInterstitialAdUnitIdIOSHigh},
    {"IOSRewardedHigh", "AdmobRewardVideoAdUnitIdIOSHigh", &AdsMediationEditor::AdmobRewardVideoAdUnitIdIOSHigh},
    {"IOSAppOpenHigh", "AdmobAppOpenAdUnitIdIOSHigh", &AdsMediationEditor::AdmobAppOpenAdUnitIdIOSHigh},
};

// Looks at the field name, not the key. The match is case-sensitive and picks just
// AdMobAppIdAndroid and AdMobAppIdIos; AppOpen fields don't contain "AppId". Those two start
// empty, while the other fourteen start as "[Please Set]".
bool IsAppIdentifier(const AdIdentifierCase& c) { return std::string(c.field).find("AppId") != std::string::npos; }

// ---------------------------------------------------------------- construction values

TEST_F(SettingsAssetsTest, ANewSettingsAssetHoldsTheConstructionValues) {
  // Built directly, with no file applied, so the table shows what the constructors alone leave in
  // the fields. A key absent from a file can be judged against these values.
  const auto settings = std::make_unique<GameSettings>();
  const auto& g = settings->General;
  const auto& a = settings->AdsMediation;
  const auto& an = settings->Analytics;
  // Not const, because the rows for the ad identifiers are appended below.
  std::vector<Value> table = {
      {"General.IsDebugEnabled", Text(g.IsDebugEnabled), "true"},
      {"General.IsAdsEnabled", Text(g.IsAdsEnabled), "false"},
      {"General.UpdateSplash", Text(g.UpdateSplash), "true"},
      {"General.AutoSign", Text(g.AutoSign), "true"},
      {"General.EnforceQualitySettings", Text(g.EnforceQualitySettings), "true"},
      {"General.CompanyName", Text(g.CompanyName), "\"Marvane\""},
      {"General.AppsFlyerId", Text(g.AppsFlyerId), "\"\""},
      {"General.GooglePlayId", Text(g.GooglePlayId), "\"\""},
      {"General.AppStoreId", Text(g.AppStoreId), "\"\""},
      {"General.AdjustId", Text(g.AdjustId), "\"\""},
      {"General.AppMetricaId", Text(g.AppMetricaId), "\"\""},
      {"General.SignIOSTeamIDs", Text(g.SignIOSTeamIDs), "[]"},
      {"General.SignIOSTeamID", Text(g.SignIOSTeamID), "\"\""},
      {"General.BuildNumber", Text(g.BuildNumber), "0"},
      {"AdsMediation.MediationNetworks", Text(static_cast<int>(a.MediationNetworks)), "0"},
      {"AdsMediation.PPNetworks", Text(static_cast<int>(a.PPNetworks)), "0"},
      {"AdsMediation.IronSourceAppleID", Text(a.IronSourceAppleID), "\"None\""},
      {"AdsMediation.IronSourceAndroidID", Text(a.IronSourceAndroidID), "\"None\""},
      {"AdsMediation.MAXSDKKeys", Text(a.MAXSDKKeys), "[]"},
      {"AdsMediation.MAXSDKKey", Text(a.MAXSDKKey), "\"\""},
      {"AdsMediation.MAXBannerAdUnitIdIOS", Text(a.MAXBannerAdUnitIdIOS), "\"[Please Set]\""},
      {"AdsMediation.MAXInterstitialAdUnitIdIOS", Text(a.MAXInterstitialAdUnitIdIOS), "\"[Please Set]\""},
      {"AdsMediation.MAXRewardVideoAdUnitIdIOS", Text(a.MAXRewardVideoAdUnitIdIOS), "\"[Please Set]\""},
      {"AdsMediation.MAXBannerAdUnitIdAndroid", Text(a.MAXBannerAdUnitIdAndroid), "\"[Please Set]\""},
      {"AdsMediation.MAXInterstitialAdUnitIdAndroid", Text(a.MAXInterstitialAdUnitIdAndroid), "\"[Please Set]\""},
      {"AdsMediation.MAXRewardVideoAdUnitIdAndroid", Text(a.MAXRewardVideoAdUnitIdAndroid), "\"[Please Set]\""},
      {"Analytics.GameAnalyticsCustomDimensions01", Text(an.GameAnalyticsCustomDimensions01),
       "[\"ConfigVersion_0.1\", \"ConfigVersion_0.1.0\", \"ConfigVersion_0.2\", \"ConfigVersion_0.2.0\", "
       "\"ConfigVersion_0.3\", \"ConfigVersion_0.3.0\"]"},
      {"Analytics.GameAnalyticsCustomDimensions02", Text(an.GameAnalyticsCustomDimensions02),
       "[\"LevelComplete_1\", \"LevelComplete_2\", \"LevelComplete_3\", \"LevelComplete_4\", \"LevelComplete_5\", "
       "\"LevelComplete_10\"]"},
      {"Analytics.GameAnalyticsCustomDimensions03", Text(an.GameAnalyticsCustomDimensions03), "[]"},
      {"Analytics.SubmitFPS", Text(an.SubmitFPS), "true"},
      {"RateUs.RateUsLevels", Text(settings->RateUs.RateUsLevels), "[6, 15, 25]"},
      {"RateUs.RateUsPopupMode", Text(static_cast<int>(settings->RateUs.RateUsPopupMode)), "2"},
      {"VersionsDiff.VersionsSDK.m_IsSDK", Text(settings->VersionsDiff.VersionsSDK.m_IsSDK), "true"},
      {"VersionsDiff.VersionsProject.m_IsSDK", Text(settings->VersionsDiff.VersionsProject.m_IsSDK), "false"},
      {"VersionsDiff.VersionsSDK.JsonFilePath", Text(settings->VersionsDiff.VersionsSDK.JsonFilePath()), "\"\""},
  };
  // Adds one row per ad identifier and picks the expected default by kind, so a new identifier
  // needs only its entry in k_AdIdentifiers.
  for (const AdIdentifierCase& c : k_AdIdentifiers)
    table.push_back({std::string("AdsMediation.") + c.field, Text(a.*c.member),
                     IsAppIdentifier(c) ? "\"\"" : "\"[Please Set]\""});
  ExpectTable(table);
}

TEST_F(SettingsAssetsTest, ANewConfigAssetHoldsTheConstructionDefaults) {
  const auto config = std::make_unique<GameConfig>();
  const auto& d = config->Debug;
  // The eight legends are gathered in key order, so a single row checks both their text and their
  // order.
  const std::vector<std::string> legends = {d.m_KeyLegend1, d.m_KeyLegend2, d.m_KeyLegend3, d.m_KeyLegend4,
                                            d.m_KeyLegend5, d.m_KeyLegend6, d.m_KeyLegend7, d.m_KeyLegend8};
  // LowFPSValues is passed as a vector<int>, hence the square brackets in its expected text. The
  // three template checks are folded into one row that reads "true" only when all of them are
  // null, and the resolution table is compared by its size.
  const std::vector<Value> table = {
      {"Debug.m_DebugMode", Text(d.m_DebugMode), "false"},
      {"Debug.m_GodMode", Text(d.m_GodMode), "false"},
      {"Debug.m_EmulateLowFPS", Text(d.m_EmulateLowFPS), "false"},
      {"Debug.LowFPSValues", Text(std::vector<int>{d.LowFPSValues.x, d.LowFPSValues.y}), "[0, 0]"},
      {"Debug.m_ShowFPSCounter", Text(d.m_ShowFPSCounter), "false"},
      {"Debug.m_ShowGameLoopButtons", Text(d.m_ShowGameLoopButtons), "false"},
      {"Debug.templates are none", Text(d.FPSCounterTemplate.is_null() && d.GameLoopButtonsTemplate.is_null() &&
                                        d.IphoneXDiagramTemplate.is_null()),
       "true"},
      {"Debug.k_LegendGroup", Text(std::string(d.k_LegendGroup)), "\"Key Shortcuts Legend\""},
      {"Debug.m_KeyLegend1..8", Text(legends),
       "[\"1 - Level Win\", \"2 - Level Fail\", \"3 - Level Fail No Revive\", \"Q - Previous Level\", "
       "\"E - Next Level\", \"O - Hide/Show Debug UI\", \"8 - Show Banner\", \"9 - Hide Banner\"]"},
      {"Input.DragSensitivity", Text(config->Input.DragSensitivity), "(1, 1)"},
      {"Menus.UseScreenSettings", Text(config->Menus.UseScreenSettings), "false"},
      {"Menus.TimeToShowNoThanks", Text(config->Menus.TimeToShowNoThanks), "2"},
      {"Menus.TimeToAllowRevive", Text(config->Menus.TimeToAllowRevive), "10"},
      {"AdsMediation.dummyText", Text(config->AdsMediation.dummyText), "\"\""},
      {"AdsMediation.m_UseDummyAdsOnDevice", Text(config->AdsMediation.m_UseDummyAdsOnDevice), "false"},
      {"ResolutionsData.IsDebugEnabled", Text(config->ResolutionsData.IsDebugEnabled), "true"},
      {"ResolutionsData.m_ResolutionDatas", Text(static_cast<int>(config->ResolutionsData.m_ResolutionDatas.size())),
       "0"},
  };
  ExpectTable(table);
}

// ---------------------------------------------------------------- shipped files

TEST_F(SettingsAssetsTest, TheShippedSettingsFileHoldsTheValuesTheAppReads) {
  GameSettings& settings = Settings();
  EXPECT_EQ(settings.name(), "GameSettings");
  // A newly built asset has true in this field, so reading false shows that the file's value was
  // applied.
  EXPECT_FALSE(settings.General.IsDebugEnabled) << "a shipped build logs nothing";
  EXPECT_EQ(settings.RateUs.RateUsLevels, (std::vector<int>{6, 15, 25}));
  EXPECT_EQ(settings.RateUs.RateUsPopupMode, ePopupMode::LevelComplete);
  for (const AdIdentifierCase& c : k_AdIdentifiers) {
    // The two app identifiers are left out because this test makes no demand on their content.
    if (IsAppIdentifier(c)) continue;
    EXPECT_EQ(settings.AdsMediation.*c.member, "[Please Set]") << c.field;
  }

  // The studio's own identifiers are data of the file, shipped as placeholders.
  const auto& teams = settings.General.SignIOSTeamIDs;
  const auto& keys = settings.AdsMediation.MAXSDKKeys;
  // These two assertions stop the test on an empty list. Otherwise the loops below would pass
  // without checking anything, and keys.front() would be undefined behaviour.
  ASSERT_FALSE(teams.empty());
  ASSERT_FALSE(keys.empty());
  // Looks for the word anywhere in the entry, so entries may differ from one another around it.
  for (const std::string& id : teams) EXPECT_NE(id.find("PLACEHOLDER"), std::string::npos) << id;
  for (const std::string& key : keys) EXPECT_NE(key.find("PLACEHOLDER"), std::string::npos) << key;
  EXPECT_EQ(settings.AdsMediation.MAXSDKKey, keys.front()) << "the key starts as the first of the list";
  // The selected team must be one of the listed teams, though unlike the key it need not be the
  // first. The company name is held to its own list in the same way.
  EXPECT_NE(std::find(teams.begin(), teams.end(), settings.General.SignIOSTeamID), teams.end());
  const auto& companies = BrevikSDKSlim::GeneralEditor::k_CompanyNames;
  EXPECT_NE(std::find(companies.begin(), companies.end(), settings.General.CompanyName), companies.end());
}

TEST_F(SettingsAssetsTest, TheShippedConfigFileHoldsUsableTuning) {
  GameConfig& config = Config();
  EXPECT_FALSE(config.Debug.m_DebugMode);
  EXPECT_FALSE(config.AdsMediation.m_UseDummyAdsOnDevice);
  EXPECT_EQ(config.Input.DragSensitivity, Engine::Vector2(1, 1));
  EXPECT_FALSE(config.Menus.UseScreenSettings);
  EXPECT_FLOAT_EQ(config.Menus.TimeToShowNoThanks, 2.0f);
  EXPECT_FLOAT_EQ(config.Menus.TimeToAllowRevive, 10.0f);

  const auto& coins = config.HUD.CoinUIAnimData;
  EXPECT_EQ(coins.AmountCoins, 10);
  EXPECT_FLOAT_EQ(coins.DelayBetweenCoins, 0.05f);
  const auto& anim = coins.AnimData;
  const float durations[] = {anim.InitialSizeDeltaDuration, anim.MoveDuration, anim.FinalSizeDeltaDuration,
                             anim.FinalAnimData.Duration};
  // Each animation step must take some time but no more than 1, so 0 and negative values fail as
  // well as overlong ones.
  for (float duration : durations) {
    EXPECT_GT(duration, 0.0f);
    EXPECT_LE(duration, 1.0f);
  }
  // Easings are stored as integers; each must name a curve, none the "unset" marker.
  const Engine::Ease eases[] = {anim.InitialSizeDeltaEase, anim.MoveEase, anim.FinalSizeDeltaEase,
                                anim.FinalAnimData.Ease};
  // This is a range check on the enum's integers, from Linear to InOutBounce. A curve added
  // outside those two ends would be rejected here until the bounds are moved.
  for (Engine::Ease ease : eases) {
    EXPECT_GE(static_cast<int>(ease), static_cast<int>(Engine::Ease::Linear));
    EXPECT_LE(static_cast<int>(ease), static_cast<int>(Engine::Ease::InOutBounce));
  }
  EXPECT_GT(anim.InitialSizeDeltaAmount, 0.0f);
  EXPECT_GT(anim.FinalSizeDeltaAmount, 0.0f);

  // Every listed resolution is findable, so no entry is shadowed by an earlier one.
  const auto& resolutions = config.ResolutionsData;
  // With an empty table the loop below would pass without testing a single entry.
  ASSERT_FALSE(resolutions.m_ResolutionDatas.empty());
  // Compares addresses, so the lookup has to return this very element of the table and not an
  // equal one. As orientation is ignored, an entry of 1920x1080 listed after 1080x1920 would get
  // the earlier one back and fail.
  for (const ResolutionData& r : resolutions.m_ResolutionDatas)
    EXPECT_EQ(resolutions.GetResolutionData(r.Width, r.Height), &r) << r.ToString();
}

TEST_F(SettingsAssetsTest, AFieldOfTheWrongTypeIsAnErrorNamingIt) {
  struct Case {
    const char* asset;
    std::vector<std::string> path;  // the field, from the asset's top level
    // Has a JSON type the field can't take: text for a flag, number or list, a number for a list,
    // or an object for a list.
    Json badValue;
  };
  const Case cases[] = {
      {"GameSettings", {"General", "IsDebugEnabled"}, "no"},
      {"GameSettings", {"RateUs", "RateUsLevels"}, "6, 15, 25"},
      {"GameSettings", {"RateUs", "RateUsPopupMode"}, "LevelComplete"},
      {"GameSettings", {"AdsMediation", "MAXSDKKeys"}, 12},
      {"GameConfig", {"Menus", "TimeToAllowRevive"}, "ten"},
      {"GameConfig", {"HUD", "CoinUIAnimData", "AnimData", "FinalAnimData", "Duration"}, "fast"},
      {"GameConfig", {"ResolutionsData", "m_ResolutionDatas"}, Json::object()},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so the bad value of one case can't cause the error expected from
    // the next.
    Json data = ShippedJson(c.asset);
    // Walks down the path one key at a time and ends at the field itself. It points into data, so
    // the assignment after the loop changes data in place.
    Json* slot = &data;
    for (const std::string& key : c.path) {
      // Guards against a stale path: the case is only meaningful if it replaces a field the
      // shipped file really has.
      ASSERT_TRUE(slot->contains(key)) << key << " is not in the shipped " << c.asset;
      slot = &(*slot)[key];
    }
    *slot = c.badValue;
    std::string message;
    try {
      if (std::string(c.asset) == "GameSettings") {
        // Applies to a local asset, so a load that stops halfway leaves the runtime's own settings
        // alone.
        GameSettings asset;
        Apply(asset, data);
      } else {
        GameConfig asset;
        Apply(asset, data);
      }
    } catch (const Engine::DataError& e) {
      // Only a DataError fills the message. An exception of another type isn't caught here and
      // fails the test.
      message = e.what();
    }
    SCOPED_TRACE(message);
    // The message stays empty when no DataError was thrown, which means the bad value was accepted
    // or Apply returned early.
    ASSERT_FALSE(message.empty()) << c.path.back() << " accepted " << c.badValue.dump();
    // The whole path must appear, not just the last key. For the nested duration that means HUD,
    // CoinUIAnimData, AnimData, FinalAnimData and Duration, so a reader can find the field in the
    // file.
    for (const std::string& key : c.path) EXPECT_NE(message.find(key), std::string::npos) << key;
  }
}

// ---------------------------------------------------------------- store link

TEST_F(SettingsAssetsTest, OpenAppStoreURLOpensTheGooglePlayPageOnly) {
  auto& general = Settings().General;
  // A reference to the live list, so it also shows what later calls add.
  const auto& opened = Engine::Runtime::Current().application().openedUrls;

  general.GooglePlayId = "";
  // Set on purpose while the Google Play id is empty, to show that the App Store id is not used as
  // a fallback.
  general.AppStoreId = "1234567890";
  general.OpenAppStoreURL();
  EXPECT_TRUE(opened.empty()) << "an empty Google Play id opens nothing";

  general.GooglePlayId = "com.fenwise.blocks";
  general.OpenAppStoreURL();
  // Compares the whole list, so it also confirms that the second call added exactly one entry.
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.fenwise.blocks"});
}

// ---------------------------------------------------------------- stored ad identifiers

TEST_F(SettingsAssetsTest, SetValuesCopiesEachStoredIdentifierIntoItsOwnField) {
  // Both entry points must give the same result, so every case runs once through each.
  for (bool viaRemoteValues : {false, true}) {
    for (const AdIdentifierCase& stored : k_AdIdentifiers) {
      SCOPED_TRACE(std::string(stored.key) + (viaRemoteValues ? " via GetRemoteValues" : " via SetValues"));
      // Clears the key of the previous round, so that exactly one identifier is stored at a time.
      PlayerPrefs::DeleteAll();
      // The value contains its key, for example "id-IosBanner", so a mix-up between fields shows
      // in the failure text.
      PlayerPrefs::SetString(stored.key, std::string("id-") + stored.key);
      AdsMediationEditor ads;
      // A snapshot of the defaults, taken before the call, to compare the untouched fields with.
      const AdsMediationEditor before = ads;
      if (viaRemoteValues)
        ads.GetRemoteValues();
      else
        ads.SetValues();
      for (const AdIdentifierCase& field : k_AdIdentifiers) {
        // Only the field paired with the stored key may change; the other fifteen must equal the
        // snapshot. This catches a key copied into the wrong field as well as one copied into two.
        const std::string expected = field.member == stored.member ? std::string("id-") + stored.key : before.*field.member;
        EXPECT_EQ(ads.*field.member, expected) << field.field;
      }
    }
  }
}

TEST_F(SettingsAssetsTest, SetValuesKeepsFieldsWhoseKeyIsAbsentAndTakesAPresentEmptyOne) {
  AdsMediationEditor ads;
  // Values that differ from the defaults, so a field that is kept can be told from one that was
  // reset.
  ads.AdMobAppIdAndroid = "ca-app-android";
  ads.AdmobBannerAdUnitIdIOS = "ca-banner-ios";
  // Whether a key counts is decided by its presence, not by its text, so storing "" is a way to
  // clear a field.
  PlayerPrefs::SetString("IosBanner", "");
  PlayerPrefs::SetString("AndroidRewardedHigh", "ca-rewarded-high");
  ads.SetValues();
  EXPECT_EQ(ads.AdMobAppIdAndroid, "ca-app-android") << "no key stored: the field stays";
  EXPECT_EQ(ads.AdmobBannerAdUnitIdIOS, "") << "a stored empty string wins";
  EXPECT_EQ(ads.AdmobRewardVideoAdUnitIdAndroidHigh, "ca-rewarded-high");
  // The High key was stored, and its Low counterpart must not pick it up.
  EXPECT_EQ(ads.AdmobRewardVideoAdUnitIdAndroidLow, "[Please Set]");
}

// ---------------------------------------------------------------- dummy-ads switch

TEST_F(SettingsAssetsTest, TheDummyAdsSwitchReadsTrueOnADeviceOnlyInADebugBuild) {
  struct Case {
    const char* label;
    bool editor;
    bool debugBuild;
    bool field;
    bool expected;
  };
  // The expected column follows one rule: the switch is on, and the app runs in the editor or as a
  // debug build. The fourth row shows that the editor alone is enough in a release.
  const Case cases[] = {
      {"release device, switch on", false, false, true, false},
      {"debug device, switch on", false, true, true, true},
      {"debug device, switch off", false, true, false, false},
      {"editor, release, switch on", true, false, true, true},
      {"editor, switch off", true, true, false, false},
  };
  auto& ads = Config().AdsMediation;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both flags are set anew for each case, before the getter is called, so no case depends on
    // the one before it.
    runtime().application().isEditor = c.editor;
    runtime().application().isDebugBuild = c.debugBuild;
    ads.m_UseDummyAdsOnDevice = c.field;
    EXPECT_EQ(ads.UseDummyAdsOnDevice(), c.expected);
  }
}

TEST_F(SettingsAssetsTest, TheSwitchEventCarriesTheRawValueEvenInARelease) {
  runtime().application().isEditor = false;
  runtime().application().isDebugBuild = false;
  auto& ads = Config().AdsMediation;
  // Subscribes before the first change, so the list would also show an event raised by the plain
  // assignment below.
  DummySwitchEvents events;

  // Writing the field directly raises no event; only the Toggle and Set calls do.
  ads.m_UseDummyAdsOnDevice = true;
  EXPECT_FALSE(ads.UseDummyAdsOnDevice());
  // The field starts as true, so the two toggles send false and then true. The event carries the
  // new stored value, not what the getter reports.
  ads.ToggleForceUseDummyAdsOnDevice();
  ads.ToggleForceUseDummyAdsOnDevice();
  EXPECT_EQ(events.seen(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(ads.m_UseDummyAdsOnDevice);
  EXPECT_FALSE(ads.UseDummyAdsOnDevice()) << "a release device still reads false";

  // The field is already true here, yet the event is raised again. Listeners must expect repeated
  // values.
  ads.SetForceUseDummyAdsOnDevice(true);
  ads.SetForceUseDummyAdsOnDevice(false);
  EXPECT_EQ(events.seen(), (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(ads.m_UseDummyAdsOnDevice);
}

// ---------------------------------------------------------------- resolutions

TEST(ResolutionsDataTest, LookupIgnoresOrientationAndTheEarlierEntryWins) {
  ResolutionsData data;
  // Landscape has the sides of Portrait swapped, so it is hidden by the earlier entry and no
  // lookup returns it.
  data.m_ResolutionDatas = {
      {"Portrait", 1080, 1920, 401.0f},
      {"Landscape", 1920, 1080, 401.0f},
      {"Tall", 1170, 2532, 460.0f},
  };
  struct Case {
    int width;
    int height;
    const char* expected;  // nullptr: none found
  };
  // The last two sizes use sides that do occur in the table, but not together in one entry. They
  // would be found if a single matching side were enough.
  const Case cases[] = {
      {1080, 1920, "Portrait"}, {1920, 1080, "Portrait"}, {2532, 1170, "Tall"},
      {1170, 2532, "Tall"},     {1080, 1080, nullptr},    {1920, 2532, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ResolutionData* found = data.GetResolutionData(c.width, c.height);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      // Stops before the pointer is read if nothing was found.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->Name, c.expected);
    }
  }
  // An empty table gives null rather than an error.
  EXPECT_EQ(ResolutionsData().GetResolutionData(1080, 1920), nullptr);
}

TEST_F(SettingsAssetsTest, TheNoArgumentLookupUsesTheMainCamerasPixelSize) {
  ResolutionsData data;
  data.m_ResolutionDatas = {{"Phone", 1080, 1920, 401.0f}, {"Tablet", 1536, 2048, 264.0f}};
  runtime().CreateScene("Cameras");
  // This is the Tablet entry turned sideways, so the camera lookup is shown to ignore orientation
  // too. The size would match from the start, which leaves the missing main camera as the reason
  // for the null results.
  Engine::Screen::SetResolution(2048, 1536);
  EXPECT_EQ(data.GetResolutionData(), nullptr) << "no camera is main";

  Engine::GameObject* untagged = Engine::GameObject::Create("Side camera");
  untagged->AddComponent<Engine::Camera>();
  EXPECT_EQ(data.GetResolutionData(), nullptr) << "a camera without the main tag does not count";

  Engine::GameObject* main = Engine::GameObject::Create("Main camera");
  main->setTag(Engine::Camera::k_MainCameraTag);
  main->AddComponent<Engine::Camera>();
  const ResolutionData* found = data.GetResolutionData();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name, "Tablet");
  // The size is read on each call, so a change of resolution takes effect at once; 1000x1000 is in
  // no entry and gives null.
  Engine::Screen::SetResolution(1000, 1000);
  EXPECT_EQ(data.GetResolutionData(), nullptr);
}

TEST(ResolutionsDataTest, LabelsWriteEachNumberInItsShortestForm) {
  struct Case {
    ResolutionData data;
    const char* label;
    const char* text;
  };
  // 0.1f is not exactly 0.1 in binary, yet it must print as "0.1". The full text is the name, a
  // space and the label, so an empty name leaves a leading space, and zero or negative sizes are
  // written as they are.
  const Case cases[] = {
      {{"Phone", 1080, 1920, 401.0f}, "1080, 1920, 401", "Phone 1080, 1920, 401"},
      {{"Phone 20:9", 1080, 2400, 405.5f}, "1080, 2400, 405.5", "Phone 20:9 1080, 2400, 405.5"},
      {{"", 0, -1, 0.1f}, "0, -1, 0.1", " 0, -1, 0.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.data.NameLabel(), c.label);
    EXPECT_EQ(c.data.ToString(), c.text);
  }
}

// ---------------------------------------------------------------- debug gate

TEST_F(SettingsAssetsTest, DebugGettersReadTrueOnlyInADebugBuildWithDebugModeOn) {
  struct Case {
    const char* label;
    bool debugBuild;
    bool debugMode;
    bool expected;  // for every getter, with every own flag on
  };
  // A getter reads true only if the build is a debug build, debug mode is on and its own flag is
  // on. Each of the first two rows takes away one condition.
  const Case cases[] = {
      {"release build, debug mode on", false, true, false},
      {"debug build, debug mode off", true, false, false},
      {"debug build, debug mode on", true, true, true},
  };
  // A local object, so the runtime's config keeps its values.
  BrevikSDKSlim::DebugVariablesEditor debug;
  // With every own flag on, a false result can come only from the gate.
  debug.m_GodMode = debug.m_EmulateLowFPS = debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    runtime().application().isDebugBuild = c.debugBuild;
    debug.m_DebugMode = c.debugMode;
    EXPECT_EQ(debug.DebugMode(), c.expected);
    EXPECT_EQ(debug.GodMode(), c.expected);
    EXPECT_EQ(debug.EmulateLowFPS(), c.expected);
    EXPECT_EQ(debug.ShowFPSCounter(), c.expected);
    EXPECT_EQ(debug.ShowGameLoopButtons(), c.expected);
  }

  // Each gated getter reads its own flag.
  runtime().application().isDebugBuild = true;
  debug.m_DebugMode = true;
  // Turns off one flag while the gate stays open, so the getters that still read true show that
  // the flags are independent.
  debug.m_GodMode = false;
  EXPECT_FALSE(debug.GodMode());
  EXPECT_TRUE(debug.EmulateLowFPS());
  debug.setShowGameLoopButtons(false);
  // The stored field is checked as well as the getter, because the getter alone could read false
  // on account of the gate.
  EXPECT_FALSE(debug.m_ShowGameLoopButtons);
  EXPECT_FALSE(debug.ShowGameLoopButtons());
  EXPECT_TRUE(debug.ShowFPSCounter());
}

TEST_F(SettingsAssetsTest, TheDebugWidgetsAreCreatedOnlyWhenDebugModeIsOn) {
  // Stays true for the whole test, so m_DebugMode is the only thing that changes between the two
  // calls.
  runtime().application().isDebugBuild = true;
  BrevikSDKSlim::DebugVariablesEditor debug;
  debug.m_ShowFPSCounter = debug.m_ShowGameLoopButtons = true;
  // A template with nothing but a name is enough here, as the name is what identifies the created
  // object below.
  debug.FPSCounterTemplate = Json{{"name", "FPS Counter"}};
  debug.GameLoopButtonsTemplate = Json{{"name", "Game Loop Buttons"}};
  // Created before the first call, so that the widgets have a scene to go into and its root list
  // starts empty.
  Engine::Scene& scene = runtime().CreateScene("Debug widgets");

  debug.m_DebugMode = false;
  debug.InitOnGameManagerAwakeEvent();
  EXPECT_TRUE(scene.roots().empty());

  debug.m_DebugMode = true;
  debug.InitOnGameManagerAwakeEvent();
  // Exactly two roots means that each widget was made once and that the earlier call left nothing
  // behind. The assertion also protects the indexing below, which expects the counter first.
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[0]->name(), "FPS Counter");
  EXPECT_EQ(scene.roots()[1]->name(), "Game Loop Buttons");
}

// ---------------------------------------------------------------- editor getters

TEST_F(SettingsAssetsTest, GeneralGettersChooseTheBundleAndFlagMissingStoreIds) {
  BrevikSDKSlim::GeneralEditor general;
  general.BundleIdentifier = "com.marvane.snug";
  general.BundleIdentifierAndroid = "com.marvane.snug.android";
  // While SeparateBundles is off, the shared identifier is used even though an Android one is
  // filled in.
  EXPECT_EQ(general.GetBundleIdentifierAndroid(), "com.marvane.snug");
  EXPECT_FALSE(general.IsBundleIdentifierAndroidAvailable());
  general.SeparateBundles = true;
  EXPECT_EQ(general.GetBundleIdentifierAndroid(), "com.marvane.snug.android");
  EXPECT_TRUE(general.IsBundleIdentifierAndroidAvailable());

  // The status colour follows IsAdsEnabled, which is false in a new object: red when ads are off,
  // green when they are on.
  EXPECT_EQ(general.GetAdsDetailsStatusColor(), (Engine::Color{1, 0, 0, 1}));
  general.IsAdsEnabled = true;
  EXPECT_EQ(general.GetAdsDetailsStatusColor(), (Engine::Color{0, 1, 0, 1}));

  struct Case {
    const char* attribution;
    const char* googlePlay;
    const char* appStore;
    bool google;
    bool apple;
  };
  // A store is flagged when the attribution key is set and that store's own id is empty. Without a
  // key nothing is flagged, and each store is judged separately, as the third and fourth rows
  // show.
  const Case cases[] = {
      {"", "", "", false, false},
      {"af-key", "", "", true, true},
      {"af-key", "com.marvane.snug", "", false, true},
      {"af-key", "", "1234567890", true, false},
      {"af-key", "com.marvane.snug", "1234567890", false, false},
  };
  for (const Case& c : cases) {
    general.AppsFlyerId = c.attribution;
    general.GooglePlayId = c.googlePlay;
    general.AppStoreId = c.appStore;
    SCOPED_TRACE(std::string(c.attribution) + "/" + c.googlePlay + "/" + c.appStore);
    // Although the names speak of a key that exists, true here means that the key is set and the
    // store id is still missing.
    EXPECT_EQ(general.m_IsAppFlyerKeyExistsGoogle(), c.google);
    EXPECT_EQ(general.m_IsAppFlyerKeyExistsApple(), c.apple);
  }
}

TEST_F(SettingsAssetsTest, NetworkFlagsActAsRadioButtons) {
  AdsMediationEditor ads;
  // A new object has network value 0, which matches none of the four choices.
  EXPECT_FALSE(ads.IsIronSourceSelected() || ads.IsMAXSelected() || ads.IsCustomSelected() || ads.IsADMOBSelected());
  ads.setIsMAXSelected(false);  // writing false still selects
  EXPECT_EQ(ads.MediationNetworks, eMediationNetworks::MAX);
  EXPECT_TRUE(ads.IsMAXSelected());
  ads.setIsADMOBSelected(true);
  EXPECT_EQ(ads.MediationNetworks, eMediationNetworks::ADMOB);
  EXPECT_FALSE(ads.IsMAXSelected());
  ads.setIsCustomSelected(true);
  // The numbers themselves are pinned here, 3 for the custom choice and 1 for IronSource below, so
  // reordering the enum would fail this test.
  EXPECT_EQ(static_cast<int>(ads.MediationNetworks), 3);
  ads.setIsIronSourceSelected(false);
  EXPECT_EQ(static_cast<int>(ads.MediationNetworks), 1);

  // The second group follows the same rule: calling a setter selects its partner whatever argument
  // is passed, and the other one then reads false.
  ads.setIsPartner2Selected(false);
  EXPECT_EQ(ads.PPNetworks, ePPNetworks::Partner2);
  EXPECT_FALSE(ads.IsPartner1Selected());
  ads.setIsPartner1Selected(true);
  EXPECT_TRUE(ads.IsPartner1Selected());
  EXPECT_FALSE(ads.IsPartner2Selected());
}

TEST_F(SettingsAssetsTest, ProductAnalyticsGameNamesPickTheLastMatchingGame) {
  struct Case {
    std::vector<std::string> games;
    // Matched to games by position, and may be shorter than that list.
    std::vector<std::string> studios;
    const char* android;
    const char* ios;
  };
  // Case is ignored and the last match wins: in the third row both games match Android, so index 1
  // gives "Snug android @ New studio". In the last row index 1 has no studio, so that part reads
  // "None". With no matching game the whole result is "None", without the "@".
  const Case cases[] = {
      {{}, {}, "None", "None"},
      {{"Snug Android", "Snug iOS"}, {"Marvane", "Marvane US"}, "Snug Android @ Marvane", "Snug iOS @ Marvane US"},
      {{"snug ANDROID old", "Snug android"}, {"Old studio", "New studio"}, "Snug android @ New studio", "None"},
      {{"Snug IOS", "Other"}, {}, "None", "Snug IOS @ None"},
      {{"Snug Android", "Snug Android 2"}, {"Marvane"}, "Snug Android 2 @ None", "None"},
  };
  for (const Case& c : cases) {
    BrevikSDKSlim::AnalyticsEditor analytics;
    analytics.GameAnalyticsSelectedGames = c.games;
    analytics.GameAnalyticsSelectedStudios = c.studios;
    EXPECT_EQ(analytics.GAAndroidName(), c.android);
    EXPECT_EQ(analytics.GAIOSName(), c.ios);
  }
}

}  // namespace
