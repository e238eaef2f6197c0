#pragma once
// The remote-configuration keys the kit registers, written out here
// independently of the kit's own table.
namespace RemoteConfigTestKit {

inline constexpr const char* k_RemoteKeys[] = {
    "ConfigVersion",        "MaxContinueAmount",        "ABTestVersion",
    "IsAdsEnabled",         "IsBannerEnabled",          "IsInterstitialEnabled",
    "IsRewardVideosEnabled", "InterstitalSessionStartEnabled", "InterstitialLevelCompleteCounter",
    "InterstitialLevelFailedCounter", "InterstitialMinLevel", "RewardVideoCoolDown",
    "InterstitialCoolDown", "IsTestSuiteEnabled",      "IsRateUsEnabled",
};

}  // namespace RemoteConfigTestKit
