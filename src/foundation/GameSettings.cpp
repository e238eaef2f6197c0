/*
 * Backs the settings groups with lookups that need the rest of the kit. The values come from four
 * places: the asset's own fields, the game configuration's ads switches, stored preferences, and
 * the manager hub with its remote settings. Ad identifiers move from preferences into the fields
 * when SetValues runs, driven by one key-to-field table. The remote values and manager references
 * are not kept in the groups, so those accessors go to the hub on each call.
 */
#include "src/foundation/GameSettings.h"

#include <algorithm>
#include <cctype>

#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/Constants.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "src/foundation/Utils.h"

namespace BrevikSDKSlim {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Looked up on every call rather than cached, so callers follow whichever remote-settings manager
// the hub holds at that moment.
FirebaseRemoteConfig& Remote() { return Managers::Instance().RequireRemoteSettings().FirebaseRemoteConfig; }

// Works on a copy, byte by byte. The lambda takes unsigned char because std::tolower is undefined
// for negative values, which a plain char can hold for non-ASCII text.
std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// ---------------------------------------------------------------- general

void GeneralEditor::OpenAppStoreURL() const { Utils::OpenUrlStore(GooglePlayId, AppStoreId); }

// Each label is wrapped in std::string because two C strings cannot be joined with +. The last
// part carries no separator.
std::string GeneralEditor::m_AdsDetailsStatus() const {
  const AdsMediation& ads = GameConfig::Require().AdsMediation;
  std::string status;
  status += std::string("Ads: ") + TrueFalse(ads.IsAdsEnabled()) + " | ";
  status += std::string("Banner: ") + TrueFalse(ads.IsBannerEnabled()) + " | ";
  status += std::string("Interstitial: ") + TrueFalse(ads.IsInterstitialEnabled()) + " | ";
  status += std::string("RewardVideo: ") + TrueFalse(ads.IsRewardVideosEnabled()) + " | ";
  status += std::string("DummyAds: ") + TrueFalse(ads.UseDummyAdsOnDevice());
  return status;
}

// Follows this group's own IsAdsEnabled field, not the game configuration that m_AdsDetailsStatus
// reads.
Engine::Color GeneralEditor::GetAdsDetailsStatusColor() const {
  return IsAdsEnabled ? Engine::Color::green() : Engine::Color::red();
}

// Returns a reference to a member, valid only as long as this group lives. With SeparateBundles
// on, an empty Android identifier is returned as it is, with no fallback to the shared one.
const std::string& GeneralEditor::GetBundleIdentifierAndroid() const {
  return SeparateBundles ? BundleIdentifierAndroid : BundleIdentifier;
}

// ---------------------------------------------------------------- ads mediation

std::span<const AdsMediationEditor::AdIdentifierKey> AdsMediationEditor::AdIdentifierKeys() {
  using A = AdsMediationEditor;
  // Static storage keeps the returned span valid after the call. The entries hold member pointers,
  // not addresses, so one table serves every instance.
  static constexpr AdIdentifierKey k_Keys[] = {
      {Constants::AndriodAppId, &A::AdMobAppIdAndroid},
      {Constants::AndriodBanner, &A::AdmobBannerAdUnitIdAndroid},
      {Constants::AndriodInterstitial, &A::AdmobInterstitialAdUnitIdAndroidLow},
      {Constants::AndroidRewarded, &A::AdmobRewardVideoAdUnitIdAndroidLow},
      {Constants::AndriodAppOpenLow, &A::AdmobAppOpenAdUnitIdAndroidLow},
      {Constants::AndriodInterstitialHigh, &A::AdmobInterstitialAdUnitIdAndroidHigh},
      {Constants::AndroidRewardedHigh, &A::AdmobRewardVideoAdUnitIdAndroidHigh},
      {Constants::AndriodAppOpenHigh, &A::AdmobAppOpenAdUnitIdAndroidHigh},
      {Constants::IosAppId, &A::AdMobAppIdIos},
      {Constants::IosBanner, &A::AdmobBannerAdUnitIdIOS},
      {Constants::IosInterstitial, &A::AdmobInterstitialAdUnitIdIOSLow},
      {Constants::IosRewarded, &A::AdmobRewardVideoAdUnitIdIOSLow},
      {Constants::IOSAppOpenLow, &A::AdmobAppOpenAdUnitIdIOSLow},
      {Constants::IOSInterstitialHigh, &A::AdmobInterstitialAdUnitIdIOSHigh},
      {Constants::IOSRewardedHigh, &A::AdmobRewardVideoAdUnitIdIOSHigh},
      {Constants::IOSAppOpenHigh, &A::AdmobAppOpenAdUnitIdIOSHigh},
  };
  return k_Keys;
}

void AdsMediationEditor::SetValues() {
  // HasKey is asked first so that an absent key leaves the default, such as "[Please Set]", in
  // place.
  for (const AdIdentifierKey& entry : AdIdentifierKeys())
    if (Engine::PlayerPrefs::HasKey(entry.key)) this->*entry.field = Engine::PlayerPrefs::GetString(entry.key);
}

int AdsMediationEditor::MaxContinueAmount() const { return Remote().MaxContinueAmount.Value(); }

// Any platform other than Android, the editor included, gets the Apple identifier.
const std::string& AdsMediationEditor::IronSourceAppId() const {
  return Engine::Application::platform() == Engine::RuntimePlatform::Android ? IronSourceAndroidID : IronSourceAppleID;
}

// ---------------------------------------------------------------- hub references

RemoteSettingsManager* RemoteSettingsEditor::remoteSettingsManager() const {
  return Managers::Instance().RemoteSettings.get();
}

// Replaces the hub's shared reference, so everything that reads it through the hub sees the
// change; this group stores nothing.
void RemoteSettingsEditor::setRemoteSettingsManager(RemoteSettingsManager* manager) {
  Managers::Instance().RemoteSettings = manager;
}

AnalyticsManager* AnalyticsEditor::analyticsManager() const { return Managers::Instance().Analytics.get(); }

void AnalyticsEditor::setAnalyticsManager(AnalyticsManager* manager) { Managers::Instance().Analytics = manager; }

// ---------------------------------------------------------------- analytics

std::string AnalyticsEditor::GameNameFor(std::string_view i_Platform) const {
  const std::string platform = Lowered(i_Platform);
  // Counts down so that the last match wins. The test sits before the decrement, so the unsigned
  // index stops at 0 without wrapping and an empty list skips the loop. With games "A Android", "A
  // iOS", "B Android" and studios "S1", "S2", a search for "Android" matches at index 2, finds no
  // studio there and gives "B Android @ None".
  for (std::size_t i = GameAnalyticsSelectedGames.size(); i-- > 0;) {
    const std::string& game = GameAnalyticsSelectedGames[i];
    if (Lowered(game).find(platform) == std::string::npos) continue;
    // The studio list may be shorter than the game list, so the index is checked before use.
    const std::string studio = i < GameAnalyticsSelectedStudios.size() ? GameAnalyticsSelectedStudios[i] : "None";
    return game + " @ " + studio;
  }
  return "None";
}

// ---------------------------------------------------------------- rate us

bool RateUsEditor::IsRateUsEnabled() const { return Remote().IsRateUsEnabled.Value(); }

void RateUsEditor::setIsRateUsEnabled(bool value) { Remote().IsRateUsEnabled.SetToDefaultValue(value, true); }

}  // namespace BrevikSDKSlim
