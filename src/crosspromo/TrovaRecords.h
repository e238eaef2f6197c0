#pragma once
// The records of the cross-promotion client: what the server's JSON files hold
// and the root of the local cache file (Trova_Data).
//
// Each server file is one JSON object whose keys are the record's field names.
// A key that the text lacks (or holds null) leaves the field at its
// construction value; keys the record does not have are ignored; a key of the
// wrong JSON type, or text that is not a JSON object, is a RecordError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Trova {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's remote settings ("RemoteSettings/<game name>.txt").
struct RemoteSettings_Trova {
  std::string mediatedAdsIOS;
  std::string mediatedAdsGP;
  std::string admobIOSAppID;
  std::string admobIOSInterstitial;
  std::string admobIOSInterstitialHigh;
  std::string admobIOSRewarded;
  std::string admobIOSRewardedHigh;
  std::string admobIOSBanner;
  std::string admobIOSBannerHigh;
  std::string admobIOSNative;
  std::string admobGPAppID;
  std::string admobGPInterstitial;
  std::string admobGPInterstitialHigh;
  std::string admobGPRewarded;
  std::string admobGPRewardedHigh;
  std::string admobGPBanner;
  std::string admobGPBannerHigh;
  std::string admobGPNative;
  std::string creativeGroup;
  std::string moreGamesGroup;

  // Every field with its name, in the record's order (for parsing and the cache file).
  template <class F>
  static void ForEachField(F&& visit) {
    visit("mediatedAdsIOS", &RemoteSettings_Trova::mediatedAdsIOS);
    visit("mediatedAdsGP", &RemoteSettings_Trova::mediatedAdsGP);
    visit("admobIOSAppID", &RemoteSettings_Trova::admobIOSAppID);
    visit("admobIOSInterstitial", &RemoteSettings_Trova::admobIOSInterstitial);
    visit("admobIOSInterstitialHigh", &RemoteSettings_Trova::admobIOSInterstitialHigh);
    visit("admobIOSRewarded", &RemoteSettings_Trova::admobIOSRewarded);
    visit("admobIOSRewardedHigh", &RemoteSettings_Trova::admobIOSRewardedHigh);
    visit("admobIOSBanner", &RemoteSettings_Trova::admobIOSBanner);
    visit("admobIOSBannerHigh", &RemoteSettings_Trova::admobIOSBannerHigh);
    visit("admobIOSNative", &RemoteSettings_Trova::admobIOSNative);
    visit("admobGPAppID", &RemoteSettings_Trova::admobGPAppID);
    visit("admobGPInterstitial", &RemoteSettings_Trova::admobGPInterstitial);
    visit("admobGPInterstitialHigh", &RemoteSettings_Trova::admobGPInterstitialHigh);
    visit("admobGPRewarded", &RemoteSettings_Trova::admobGPRewarded);
    visit("admobGPRewardedHigh", &RemoteSettings_Trova::admobGPRewardedHigh);
    visit("admobGPBanner", &RemoteSettings_Trova::admobGPBanner);
    visit("admobGPBannerHigh", &RemoteSettings_Trova::admobGPBannerHigh);
    visit("admobGPNative", &RemoteSettings_Trova::admobGPNative);
    visit("creativeGroup", &RemoteSettings_Trova::creativeGroup);
    visit("moreGamesGroup", &RemoteSettings_Trova::moreGamesGroup);
  }
  bool operator==(const RemoteSettings_Trova&) const = default;
};

// One creative group ("CreativeGroup/<group>.txt"): app names per store build.
struct CreativeGroup {
  std::vector<std::string> appNames_GP;
  std::vector<std::string> appNames_IOS;
  bool operator==(const CreativeGroup&) const = default;
};

// One app of the makers.
struct AppData_Struct {
  std::string appTitle;
  std::string name;  // the key everywhere else, and the stem of its creatives' file names
  std::string bundleID;
  std::string appStoreID;
  int quantityVideo = 0;  // creatives of each kind on the server, numbered 0 .. quantityVideo - 1
  bool operator==(const AppData_Struct&) const = default;
};

// The shared app list ("AppsData/AppsList.txt").
struct AppsList {
  std::vector<AppData_Struct> gameList;
  bool operator==(const AppsList&) const = default;
};

// The root of the cache file; never a server file.
struct Trova_Data {
  RemoteSettings_Trova remoteSettings_Trova;
  AppsList appsList;
  CreativeGroup creativeGroup;
  CreativeGroup moreGamesGroup;
  bool operator==(const Trova_Data&) const = default;
};

RemoteSettings_Trova ParseRemoteSettings(std::string_view text);
CreativeGroup ParseCreativeGroup(std::string_view text);
AppsList ParseAppsList(std::string_view text);

}  // namespace Trova
