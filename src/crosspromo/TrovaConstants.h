#pragma once
// The cross-promotion client's table of constant strings. The client's
// operations write the same values in place; this table is for callers that
// want to name them.
namespace Trova {

struct Constants {
  static constexpr const char* version_ = "2.0.4";
  // The default base address of the makers' server (the settings asset's
  // baseURL overrides it; the shipped settings point at the offline copy).
  static constexpr const char* domainURL = "https://crosspromo.marvane.com/Trova/";
  static constexpr const char* playstoreLink = "https://play.google.com/store/apps/details?id=";
  static constexpr const char* appStoreLink = "https://apps.apple.com/app/id";
  static constexpr const char* appsData = "AppsData/";
  static constexpr const char* AppsList = "AppsList";
  static constexpr const char* remoteSettings = "RemoteSettings/";
  static constexpr const char* creativeGroup = "CreativeGroup/";
  static constexpr const char* Creatives = "Creatives/";
  static constexpr const char* VideoFormat = ".mp4";
  static constexpr const char* IconFormat = ".jpg";
  static constexpr const char* dataFormat = ".txt";
  static constexpr const char* slash = "/";
  static constexpr const char* lastTargetADLoaded = "lastTargetADLoaded";
  static constexpr const char* lastNativeVideoLoaded = "lastNativeVideoLoaded";
  static constexpr const char* lastMGLoaded = "lastMGLoaded_Trova";
};

}  // namespace Trova
