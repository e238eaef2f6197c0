#pragma once
// The analytics services a manager reports to, as bits, and the texts its
// reporters send (misspellings included: services and dashboards key on them).
#include <string_view>

namespace BrevikSDKSlim {

// Only GameAnalytics (the product-analytics service is on) and Firebase (the
// launch event waits for the backend-ready action) change what the manager does.
enum class eAnalyticsServices : int {
  None = 0,
  GoogleAnalytics = 4,
  Firebase = 8,
  GameAnalytics = 16,
  Facebook = 32,
  ALL = 60,
};

constexpr bool HasService(eAnalyticsServices i_Services, eAnalyticsServices i_Bit) {
  return (static_cast<int>(i_Services) & static_cast<int>(i_Bit)) != 0;
}

inline constexpr std::string_view k_AF_AppLaunch = "app_launch";
inline constexpr std::string_view k_AF_AdBanner = "ad_banner";
inline constexpr std::string_view k_AdBanner = "ad_banner";
inline constexpr std::string_view k_AF_AdInterstitial = "ad_intersititial";
inline constexpr std::string_view k_AdInterstitial = "ad_intersititial";
inline constexpr std::string_view k_AF_AdRewardVideo = "ad_reward";
inline constexpr std::string_view k_AdRewardVideo = "ad_reward";
inline constexpr std::string_view k_AdShow = "ad_show";
inline constexpr std::string_view k_AM_RateUs = "rate_us";
inline constexpr std::string_view k_Type = "Type";
inline constexpr std::string_view k_Placement = "Placement";
inline constexpr std::string_view k_Success = "Success";
// Every ad result names this network, whichever one served the ad.
inline constexpr std::string_view k_AdNetworkName = "ironSource";

}  // namespace BrevikSDKSlim
