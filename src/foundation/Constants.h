#pragma once
// Text constants used as keys and paths across the kit, and the publisher link
// table. Key constants are written exactly as stored ("Andriod" is spelled so in
// the stored keys); each ad-unit and bridge key's text is its own name.
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

class Constants {
 public:
  Constants() = delete;

  // The placement name used when none is given.
  static constexpr std::string_view k_None = "None";
  static constexpr std::string_view k_AndroidManifestPath = "Assets/Plugins/Android/AndroidManifest.xml";

  // Editor preference keys.
  static constexpr std::string_view k_ScreenShotsPathKey = "SavePath";
  static constexpr std::string_view k_BuildSavePathKey = "BuildSavePath";
  static constexpr std::string_view k_BuildAndroidPathKey = "BuildAndroidPath";
  static constexpr std::string_view k_BuildIOSPathKey = "BuildIOSPath";
  static constexpr std::string_view k_SignAPK = "SignAPK";

  // Preference keys of the cross-promotion bridge and the ad-unit identifiers.
  static constexpr std::string_view RateURL = "RateURL";
  static constexpr std::string_view ConsentPopUp = "ConsentPopUp";
  static constexpr std::string_view Trova_Version = "Trova_Version";
  static constexpr std::string_view AndriodAppId = "AndriodAppId";
  static constexpr std::string_view AndriodBanner = "AndriodBanner";
  static constexpr std::string_view AndriodInterstitialHigh = "AndriodInterstitialHigh";
  static constexpr std::string_view AndroidRewardedHigh = "AndroidRewardedHigh";
  static constexpr std::string_view AndriodAppOpenHigh = "AndriodAppOpenHigh";
  static constexpr std::string_view AndriodInterstitial = "AndriodInterstitial";
  static constexpr std::string_view AndroidRewarded = "AndroidRewarded";
  static constexpr std::string_view AndriodAppOpenLow = "AndriodAppOpenLow";
  static constexpr std::string_view IosAppId = "IosAppId";
  static constexpr std::string_view IosBanner = "IosBanner";
  static constexpr std::string_view IOSInterstitialHigh = "IOSInterstitialHigh";
  static constexpr std::string_view IOSRewardedHigh = "IOSRewardedHigh";
  static constexpr std::string_view IOSAppOpenHigh = "IOSAppOpenHigh";
  static constexpr std::string_view IosInterstitial = "IosInterstitial";
  static constexpr std::string_view IosRewarded = "IosRewarded";
  static constexpr std::string_view IOSAppOpenLow = "IOSAppOpenLow";
  static constexpr std::string_view andriod_Rewarded_Interstitial = "andriod_Rewarded_Interstitial";
  static constexpr std::string_view ios_Rewarded_Interstitial = "ios_Rewarded_Interstitial";
  static constexpr std::string_view Andriod_UAds = "Andriod_UAds";
  static constexpr std::string_view Ios_UAds = "Ios_UAds";

  // The publisher pages for the build's company name (Application::companyName(),
  // compared exactly); "" for a company not in the table or a page it lacks.
  static std::string facebookPage();
  static std::string pp();  // privacy policy
  static std::string moreGames();
};

}  // namespace BrevikSDKSlim
