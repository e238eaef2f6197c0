// The settings assets in the shipped game scene: the remote-value
// pass-throughs of the settings and the ads mediation, the ads status line,
// the ads getters that read remote values, and the manager properties that
// read and write the hub's references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "tests/foundation/SettingsAssetsFixture.h"

namespace {

using BrevikSDKSlim::AdsMediationEditor;
using BrevikSDKSlim::GameConfig;
using BrevikSDKSlim::GameSettings;
using Engine::PlayerPrefs;

// The stored integer is planted straight into PlayerPrefs, so the getter is judged apart from the
// setter. The check of the default has to come first: once a value is stored the getter follows
// the store, and a write through the setter also moves the default.
TEST_F(SettingsAssetsTest, IsRateUsEnabledReadsAndWritesTheRemoteValue) {
  LoadGameScene();
  auto& rateUs = Settings().RateUs;
  EXPECT_TRUE(rateUs.IsRateUsEnabled()) << "nothing stored: the default";
  PlayerPrefs::SetInt("IsRateUsEnabled", 0);
  EXPECT_FALSE(rateUs.IsRateUsEnabled());
  PlayerPrefs::SetInt("IsRateUsEnabled", 2);
  EXPECT_FALSE(rateUs.IsRateUsEnabled()) << "only a stored 1 reads true";

  rateUs.setIsRateUsEnabled(true);
  EXPECT_EQ(PlayerPrefs::GetInt("IsRateUsEnabled", -1), 1);
  rateUs.setIsRateUsEnabled(false);
  EXPECT_EQ(PlayerPrefs::GetInt("IsRateUsEnabled", -1), 0);
  EXPECT_FALSE(Remote().IsRateUsEnabled.m_DefaultValue) << "the written value becomes the default";
  EXPECT_FALSE(rateUs.IsRateUsEnabled());
}

// Runs each row through the same steps: plant a value, read it, then write twice and look at the
// store, the default and the getter. A proxy wired to a neighbour's remote value fails, because
// each row names its own key and its own value object.
TEST_F(SettingsAssetsTest, TheAdsProxiesPassThroughToTheirOwnRemoteValues) {
  LoadGameScene();
  auto& ads = Config().AdsMediation;
  using AM = BrevikSDKSlim::AdsMediation;
  struct Case {
    const char* key;
    bool isBool;
    std::function<int()> read;  // bools as 0 or 1
    std::function<void(int)> write;
    std::function<int()> storedDefault;
  };
  auto& r = Remote();
  // The member pointers are parameters that end with this call, so the returned lambdas copy them,
  // while ads and value are captured by reference because the checks must see the live objects.
  const auto boolean = [&](const char* key, bool (AM::*get)() const, void (AM::*set)(bool),
                           BrevikSDKSlim::FirebaseBoolValue& value) {
    return Case{key, true, [&ads, get] { return (ads.*get)() ? 1 : 0; }, [&ads, set](int v) { (ads.*set)(v != 0); },
                [&value] { return value.m_DefaultValue ? 1 : 0; }};
  };
  const auto integer = [&](const char* key, int (AM::*get)() const, void (AM::*set)(int),
                           BrevikSDKSlim::FirebaseIntValue& value) {
    return Case{key, false, [&ads, get] { return (ads.*get)(); }, [&ads, set](int v) { (ads.*set)(v); },
                [&value] { return value.m_DefaultValue; }};
  };
  const Case cases[] = {
      boolean("IsAdsEnabled", &AM::IsAdsEnabled, &AM::setIsAdsEnabled, r.IsAdsEnabled),
      boolean("IsBannerEnabled", &AM::IsBannerEnabled, &AM::setIsBannerEnabled, r.IsBannerEnabled),
      boolean("IsInterstitialEnabled", &AM::IsInterstitialEnabled, &AM::setIsInterstitialEnabled,
              r.IsInterstitialEnabled),
      boolean("IsRewardVideosEnabled", &AM::IsRewardVideosEnabled, &AM::setIsRewardVideosEnabled,
              r.IsRewardVideosEnabled),
      integer("InterstitialMinLevel", &AM::InterstitialMinLevel, &AM::setInterstitialMinLevel, r.InterstitialMinLevel),
      integer("RewardVideoCoolDown", &AM::RewardVideoCoolDown, &AM::setRewardVideoCoolDown, r.RewardVideoCoolDown),
      integer("InterstitialCoolDown", &AM::InterstitialCoolDown, &AM::setInterstitialCoolDown, r.InterstitialCoolDown),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each planted value differs from the construction default, 0 against true and 45 against 0,
    // so a getter that ignored the store would fail here.
    const int stored = c.isBool ? 0 : 45;
    PlayerPrefs::SetInt(c.key, stored);
    EXPECT_EQ(c.read(), stored) << "reads the stored value";

    // Two writes, each differing from the value before it and the last one from
    // the construction default (true or 0), so both the store and the default show it.
    for (const int written : {c.isBool ? 1 : 7, c.isBool ? 0 : 9}) {
      c.write(written);
      EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), written) << "stores under its own key";
      // A boolean goes 0, 1, 0 and an integer 45, 7, 9. After the boolean's first write its
      // default is true, just as at construction, so only the second write proves that the default
      // moved.
      EXPECT_EQ(c.storedDefault(), written) << "becomes the remote value's default";
      EXPECT_EQ(c.read(), written);
    }
  }
}

TEST_F(SettingsAssetsTest, TheAdsStatusLineShowsEachSwitchInOrder) {
  LoadGameScene();
  struct Case {
    std::vector<std::pair<const char*, int>> stored;
    bool dummyField;
    bool debugBuild;
    const char* expected;
  };
  // The third row turns ads off yet expects Banner and RewardVideo to stay True: the line reports
  // each switch by itself and does not apply the main one to the others. Its DummyAds is False
  // although the field is set, because the build is not a debug build.
  const Case cases[] = {
      {{}, false, false, "Ads: True | Banner: True | Interstitial: True | RewardVideo: True | DummyAds: False"},
      {{{"IsBannerEnabled", 0}, {"IsRewardVideosEnabled", 0}},
       true,
       true,
       "Ads: True | Banner: False | Interstitial: True | RewardVideo: False | DummyAds: True"},
      {{{"IsAdsEnabled", 0}, {"IsInterstitialEnabled", 0}},
       true,
       false,
       "Ads: False | Banner: True | Interstitial: False | RewardVideo: True | DummyAds: False"},
  };
  for (const Case& c : cases) {
    // Keys of the row before would leak into this one: the second row stores IsBannerEnabled as 0,
    // while the third expects Banner: True, which comes from the default once the key is deleted.
    for (const char* key : {"IsAdsEnabled", "IsBannerEnabled", "IsInterstitialEnabled", "IsRewardVideosEnabled"})
      PlayerPrefs::DeleteKey(key);
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    Config().AdsMediation.m_UseDummyAdsOnDevice = c.dummyField;
    runtime().application().isDebugBuild = c.debugBuild;
    EXPECT_EQ(Settings().General.m_AdsDetailsStatus(), c.expected);
  }
}

TEST_F(SettingsAssetsTest, AdsGettersFollowThePlatformAndTheRemoteValues) {
  AdsMediationEditor ads;
  ads.IronSourceAndroidID = "is-android";
  ads.IronSourceAppleID = "is-apple";
  runtime().application().platform = Engine::RuntimePlatform::Android;
  EXPECT_EQ(ads.IronSourceAppId(), "is-android");
  runtime().application().platform = Engine::RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(ads.IronSourceAppId(), "is-apple");
  // Of the three platforms tried only Android selects the Android id; the Linux editor gets the
  // Apple one.
  runtime().application().platform = Engine::RuntimePlatform::LinuxEditor;
  EXPECT_EQ(ads.IronSourceAppId(), "is-apple");

  EXPECT_TRUE(ads.m_IsAdMobAppIdAndroidEmpty());
  ads.AdMobAppIdAndroid = "ca-app";
  EXPECT_FALSE(ads.m_IsAdMobAppIdAndroidEmpty());
  EXPECT_TRUE(ads.m_IsAdMobAppIdIosEmpty());

  LoadGameScene();
  EXPECT_EQ(ads.MaxContinueAmount(), 1) << "the remote value's default";
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  EXPECT_EQ(ads.MaxContinueAmount(), 3);
}

TEST_F(SettingsAssetsTest, TheManagerPropertiesReadAndWriteTheHubsReferences) {
  LoadGameScene();
  auto& hub = BrevikSDKSlim::Managers::Instance();
  GameSettings& settings = Settings();
  // Rules out two nulls comparing equal in the property checks that follow.
  ASSERT_NE(hub.RemoteSettings.get(), nullptr);
  ASSERT_NE(hub.Analytics.get(), nullptr);
  EXPECT_EQ(settings.RemoteSettings.remoteSettingsManager(), hub.RemoteSettings.get());
  EXPECT_EQ(settings.Analytics.analyticsManager(), hub.Analytics.get());

  BrevikSDKSlim::AnalyticsManager* analytics = hub.Analytics.get();
  // Written through the settings and read on the hub, which shows that the write reaches the hub
  // itself. The raw pointer is taken beforehand, since the hub's reference is empty from here
  // until it is put back.
  settings.Analytics.setAnalyticsManager(nullptr);
  EXPECT_EQ(hub.Analytics.get(), nullptr);
  settings.Analytics.setAnalyticsManager(analytics);
  EXPECT_EQ(hub.Analytics.get(), analytics);
  // This reference is not put back, so a check that needs the remote settings manager belongs
  // above this line.
  settings.RemoteSettings.setRemoteSettingsManager(nullptr);
  EXPECT_EQ(hub.RemoteSettings.get(), nullptr);
}

}  // namespace
