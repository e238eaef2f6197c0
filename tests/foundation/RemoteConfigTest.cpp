// Remote-configuration values: their stored format and defaults, the one-time
// flush rule across runs of the app, and the single updated event after the
// backend-ready action.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "RuntimeFixture.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Event.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"

namespace {

using BrevikSDKSlim::ConfigValue;
using BrevikSDKSlim::FirebaseBoolValue;
using BrevikSDKSlim::FirebaseFloatValue;
using BrevikSDKSlim::FirebaseGenericValueType;
using BrevikSDKSlim::FirebaseIntValue;
using BrevikSDKSlim::FirebaseRemoteConfig;
using BrevikSDKSlim::FirebaseStringValue;
using BrevikSDKSlim::RemoteSettingsManager;
using Engine::Json;
using Engine::PlayerPrefs;

const char* const k_RemoteKeys[] = {
    "ConfigVersion",        "MaxContinueAmount",        "ABTestVersion",
    "IsAdsEnabled",         "IsBannerEnabled",          "IsInterstitialEnabled",
    "IsRewardVideosEnabled", "InterstitalSessionStartEnabled", "InterstitialLevelCompleteCounter",
    "InterstitialLevelFailedCounter", "InterstitialMinLevel", "RewardVideoCoolDown",
    "InterstitialCoolDown", "IsTestSuiteEnabled",      "IsRateUsEnabled",
};

// Subscribes for the life of the guard; static events outlive every test.
class UpdatedEvents {
 public:
  UpdatedEvents() : m_Handler([this](bool updated) { m_Seen.push_back(updated); }) {
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated += m_Handler;
  }
  ~UpdatedEvents() { RemoteSettingsManager::OnFirebaseRemotConfigUpdated -= m_Handler; }
  UpdatedEvents(const UpdatedEvents&) = delete;
  UpdatedEvents& operator=(const UpdatedEvents&) = delete;
  const std::vector<bool>& seen() const { return m_Seen; }

 private:
  Engine::Delegate<bool> m_Handler;
  std::vector<bool> m_Seen;
};

class RemoteConfigTest : public RuntimeFixture {
 protected:
  // The game scene with the remote-settings manager's flush marker set.
  void LoadGameSceneWithMarker(const std::string& marker) {
    std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
    Json scene = Json::parse(in);
    bool found = false;
    for (Json& child : scene["objects"][0]["children"]) {
      for (Json& component : child["components"]) {
        if (component["type"] != "BrevikSDKSlim.RemoteSettingsManager") continue;
        component["FirebaseRemoteConfig"]["FlushDeviceConfig"] = marker;
        found = true;
      }
    }
    if (!found) throw std::logic_error("Game.json has no remote-settings manager");
    runtime().InstantiateSceneData(runtime().CreateScene("Game"), scene, "remote config test scene");
  }

  RemoteSettingsManager& Remote() { return *BrevikSDKSlim::Managers::Instance().RemoteSettings; }
  FirebaseRemoteConfig& Values() { return Remote().FirebaseRemoteConfig; }
};

// ---------------------------------------------------------------- value classes

TEST_F(RemoteConfigTest, BoolValueIsTrueExactlyWhenTheStoredIntegerIsOne) {
  struct Case {
    bool defaultValue;
    bool stored;
    int value;
    bool expected;
  };
  const Case cases[] = {
      {true, false, 0, true},  {true, true, 1, true},   {true, true, 0, false},  {true, true, 2, false},
      {true, true, -1, false}, {false, false, 0, false}, {false, true, 1, true}, {false, true, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("default ") + (c.defaultValue ? "true" : "false") + ", stored " +
                 (c.stored ? std::to_string(c.value) : "nothing"));
    PlayerPrefs::DeleteAll();
    FirebaseBoolValue flag{"IsRateUsEnabled", c.defaultValue};
    if (c.stored) PlayerPrefs::SetInt("IsRateUsEnabled", c.value);
    EXPECT_EQ(flag.Value(), c.expected);
  }
}

TEST_F(RemoteConfigTest, BoolValueIsWrittenAsTheIntegerOneOrZero) {
  FirebaseBoolValue flag{"IsAdsEnabled", true};
  flag.setValue(false);
  EXPECT_EQ(PlayerPrefs::GetInt("IsAdsEnabled", 7), 0);
  flag.setValue(true);
  EXPECT_EQ(PlayerPrefs::GetInt("IsAdsEnabled", 7), 1);
}

TEST_F(RemoteConfigTest, TypedValuesReadTheStoreUnderTheirKeyElseTheirDefault) {
  FirebaseStringValue text{"ConfigVersion", "0.1"};
  FirebaseIntValue number{"MaxContinueAmount", 1};
  FirebaseFloatValue ratio{"SomeRatio", 0.5f};
  EXPECT_EQ(text.Value(), "0.1");
  EXPECT_EQ(number.Value(), 1);
  EXPECT_FLOAT_EQ(ratio.Value(), 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("ConfigVersion")) << "construction touches nothing in the store";

  text.setValue("2.3");
  number.setValue(4);
  ratio.setValue(1.25f);
  EXPECT_EQ(PlayerPrefs::GetString("ConfigVersion"), "2.3");
  EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), 4);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SomeRatio"), 1.25f);
  // Every read goes to the store: a write behind the value's back is seen.
  PlayerPrefs::SetInt("MaxContinueAmount", 9);
  EXPECT_EQ(number.Value(), 9);
}

TEST_F(RemoteConfigTest, SetToDefaultValueChangesTheDefaultAndStoresOnlyWhenAsked) {
  struct Case {
    const char* label;
    bool storedBefore;
    bool update;
    int expectedValue;
    bool expectedStored;
  };
  const Case cases[] = {
      {"3 stored, no update: the stored value wins", true, false, 3, true},
      {"nothing stored, no update: the new default", false, false, 5, false},
      {"3 stored, update: 5 is stored", true, true, 5, true},
      {"nothing stored, update: 5 is stored", false, true, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerPrefs::DeleteAll();
    if (c.storedBefore) PlayerPrefs::SetInt("MaxContinueAmount", 3);
    FirebaseIntValue limit{"MaxContinueAmount", 1};
    limit.SetToDefaultValue(5, c.update);
    EXPECT_EQ(limit.m_DefaultValue, 5);
    EXPECT_EQ(limit.Value(), c.expectedValue);
    EXPECT_EQ(PlayerPrefs::HasKey("MaxContinueAmount"), c.expectedStored);
    if (c.expectedStored) {
      EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), c.expectedValue);
    }
  }
}

TEST_F(RemoteConfigTest, GenericValueKeepsItsValueInMemoryOnly) {
  FirebaseGenericValueType<int> plain{"MaxContinueAmount", 1};
  plain.SetToDefaultValue(5, true);
  EXPECT_EQ(plain.Value(), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("MaxContinueAmount"));
}

TEST_F(RemoteConfigTest, InterstitialPacingKindFollowsTheTwoCoolDowns) {
  struct Case {
    int rewardCoolDown;
    int interstitialCoolDown;
    bool timeBased;
    bool disabled;
  };
  const Case cases[] = {
      {0, 0, false, true}, {1, 0, true, true}, {0, 1, true, true},
      {1, 1, true, false}, {-1, 0, false, true}, {30, 45, true, false},
  };
  FirebaseRemoteConfig values;
  for (const auto& c : cases) {
    SCOPED_TRACE("cool-downs " + std::to_string(c.rewardCoolDown) + ", " + std::to_string(c.interstitialCoolDown));
    PlayerPrefs::SetInt("RewardVideoCoolDown", c.rewardCoolDown);
    PlayerPrefs::SetInt("InterstitialCoolDown", c.interstitialCoolDown);
    EXPECT_EQ(values.IsInterstitialTimeBased(), c.timeBased);
    EXPECT_EQ(values.IsInterstitialOrRewardVideoDisabled(), c.disabled);
  }
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(values.IsInterstitialTimeBased()) << "both default to 0";
}

TEST_F(RemoteConfigTest, SetDefaultsRegistersEachKeyOnceWithItsCurrentReading) {
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  FirebaseRemoteConfig values;
  values.SetDefaults();
  ASSERT_EQ(values.ConfigDefaults.size(), std::size(k_RemoteKeys));
  for (const char* key : k_RemoteKeys) EXPECT_EQ(values.ConfigDefaults.count(key), 1u) << key;
  EXPECT_EQ(values.ConfigDefaults.at("MaxContinueAmount"), ConfigValue(3)) << "the stored value, not the default";
  EXPECT_EQ(values.ConfigDefaults.at("IsRateUsEnabled"), ConfigValue(true));
  EXPECT_EQ(values.ConfigDefaults.at("ConfigVersion"), ConfigValue(std::string("0.1")));
  EXPECT_THROW(values.SetDefaults(), std::logic_error) << "registering a key twice is an error";
}

// ---------------------------------------------------------------- flush rule

TEST_F(RemoteConfigTest, FirstStartStoresTheMarkerAndEveryValueReadsItsDefault) {
  PlayerPrefs::SetInt("CoinsAmount", 12);  // another subsystem's key
  LoadGameScene();
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  for (const char* key : k_RemoteKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("CoinsAmount"), 12) << "the flush deletes only the remote keys";

  FirebaseRemoteConfig& v = Values();
  EXPECT_EQ(v.ConfigVersion.Value(), "0.1");
  EXPECT_EQ(v.MaxContinueAmount.Value(), 1);
  EXPECT_EQ(v.ABTestVersion.Value(), "");
  EXPECT_TRUE(v.IsAdsEnabled.Value());
  EXPECT_TRUE(v.IsBannerEnabled.Value());
  EXPECT_TRUE(v.IsInterstitialEnabled.Value());
  EXPECT_TRUE(v.IsRewardVideosEnabled.Value());
  EXPECT_FALSE(v.InterstitalSessionStartEnabled.Value());
  // The game scene paces interstitials: one every 2 completed and every failed level.
  EXPECT_EQ(v.InterstitialLevelCompleteCounter.Value(), 2);
  EXPECT_EQ(v.InterstitialLevelFailedCounter.Value(), 1);
  EXPECT_EQ(v.InterstitialMinLevel.Value(), 0);
  EXPECT_EQ(v.RewardVideoCoolDown.Value(), 0);
  EXPECT_EQ(v.InterstitialCoolDown.Value(), 0);
  EXPECT_FALSE(v.IsTestSuiteEnabled.Value());
  EXPECT_TRUE(v.IsRateUsEnabled.Value());
  EXPECT_EQ(v.ConfigDefaults.size(), std::size(k_RemoteKeys));
  EXPECT_EQ(v.ConfigDefaults.at("MaxContinueAmount"), ConfigValue(1));
}

TEST_F(RemoteConfigTest, FirstStartDropsValuesStoredBeforeAnyMarker) {
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  PlayerPrefs::SetInt("IsAdsEnabled", 0);
  LoadGameScene();
  EXPECT_FALSE(PlayerPrefs::HasKey("MaxContinueAmount"));
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 1);
  EXPECT_TRUE(Values().IsAdsEnabled.Value());
  EXPECT_EQ(Values().ConfigDefaults.at("MaxContinueAmount"), ConfigValue(1)) << "re-registered after the flush";
}

TEST_F(RemoteConfigTest, LaterStartsWithTheSameMarkerKeepStoredValues) {
  LoadGameScene();
  Values().MaxContinueAmount.setValue(3);
  Values().IsRateUsEnabled.setValue(false);
  Restart();
  LoadGameScene();
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 3);
  EXPECT_FALSE(Values().IsRateUsEnabled.Value());
  EXPECT_EQ(Values().ConfigDefaults.at("MaxContinueAmount"), ConfigValue(3));
}

TEST_F(RemoteConfigTest, ANewMarkerDropsStoredValuesOnceThenKeepsThem) {
  LoadGameScene();  // marker "1"
  Values().MaxContinueAmount.setValue(3);
  PlayerPrefs::SetInt("HighScoreLevel", 6);

  Restart();
  LoadGameSceneWithMarker("2");
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "2");
  EXPECT_FALSE(PlayerPrefs::HasKey("MaxContinueAmount"));
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScoreLevel"), 6);
  Values().MaxContinueAmount.setValue(4);

  Restart();
  LoadGameSceneWithMarker("2");
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 4);

  // Going back to an older build is a new marker too: the rule compares for equality.
  Restart();
  LoadGameSceneWithMarker("1");
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 1);
}

TEST_F(RemoteConfigTest, MarkerComparisonIsExact) {
  PlayerPrefs::SetString("FlushDeviceConfig", "1 ");
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  LoadGameScene();
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 1);
}

// ---------------------------------------------------------------- updated event

TEST_F(RemoteConfigTest, NoUpdatedEventWithoutTheBackendReadyAction) {
  UpdatedEvents events;
  LoadGameScene();
  StepFor(10.0);
  EXPECT_TRUE(events.seen().empty());
  EXPECT_FALSE(Remote().IsFirebaseRemoteCalled());
}

TEST_F(RemoteConfigTest, BackendReadyTwiceGivesOneUpdatedEventWithFalseAfterTheTimeOut) {
  UpdatedEvents events;
  LoadGameScene();
  Step();
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  StepFor(1.0);
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  StepFor(1.9);
  EXPECT_TRUE(events.seen().empty()) << "the time-out is 3 s after the first action";
  StepFor(0.2);
  EXPECT_EQ(events.seen(), std::vector<bool>{false});
  EXPECT_TRUE(Remote().IsFirebaseRemoteCalled());
  StepFor(5.0);
  EXPECT_EQ(events.seen(), std::vector<bool>{false}) << "the second action's time-out raises nothing";
  EXPECT_FALSE(Remote().IsInvoking("onFirebaseRemotConfigUpdatedCompletionDelayed"));
}

TEST_F(RemoteConfigTest, AnalyticsManagersPublicActionStartsTheSameTimeOut) {
  UpdatedEvents events;
  LoadGameScene();
  BrevikSDKSlim::Managers::Instance().Analytics->OnFirebaseInitialized();
  StepFor(3.1);
  EXPECT_EQ(events.seen(), std::vector<bool>{false});
}

TEST_F(RemoteConfigTest, UpdatedEventComesAfterTheTimeOutInTheEditorWhateverTheIgnoreSwitch) {
  struct Case {
    bool editor;
    bool ignoreInEditor;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.editor ? "editor" : "device") + (c.ignoreInEditor ? ", ignore on" : ", ignore off"));
    Restart();
    UpdatedEvents events;
    runtime().application().isEditor = c.editor;
    LoadGameScene();
    Remote().IgnoreRemoteConfigInEditor = c.ignoreInEditor;
    BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
    StepFor(2.9);
    EXPECT_TRUE(events.seen().empty());
    StepFor(0.2);
    EXPECT_EQ(events.seen(), std::vector<bool>{false});
  }
}

TEST_F(RemoteConfigTest, CompletionRaisesOnceAndCancelsThePendingTimeOut) {
  UpdatedEvents events;
  LoadGameScene();
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  EXPECT_TRUE(Remote().IsInvoking("onFirebaseRemotConfigUpdatedCompletionDelayed"));
  Remote().onFirebaseRemotConfigUpdatedCompletion(true);
  EXPECT_EQ(events.seen(), std::vector<bool>{true});
  EXPECT_FALSE(Remote().IsInvoking("onFirebaseRemotConfigUpdatedCompletionDelayed"));
  Remote().onFirebaseRemotConfigUpdatedCompletion(false);
  StepFor(4.0);
  EXPECT_EQ(events.seen(), std::vector<bool>{true});
}

TEST_F(RemoteConfigTest, TimeOutFollowsTheManagersSetting) {
  UpdatedEvents events;
  LoadGameScene();
  Remote().FirebaseRemoteConfigTimeout = 0.5f;
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  StepFor(0.4);
  EXPECT_TRUE(events.seen().empty());
  StepFor(0.2);
  EXPECT_EQ(events.seen(), std::vector<bool>{false});
}

TEST_F(RemoteConfigTest, DisabledManagerIgnoresTheBackendReadyAction) {
  UpdatedEvents events;
  LoadGameScene();
  Remote().setEnabled(false);
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  StepFor(4.0);
  EXPECT_TRUE(events.seen().empty());
  Remote().setEnabled(true);
  BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.Raise();
  StepFor(3.1);
  EXPECT_EQ(events.seen(), std::vector<bool>{false});
}

TEST_F(RemoteConfigTest, ManagersOfAnEndedRunLeaveNoHandlerBehind) {
  auto& ready = BrevikSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent;
  auto& updated = RemoteSettingsManager::OnFirebaseRemotConfigUpdated;
  const std::size_t readyBefore = ready.Count();
  const std::size_t updatedBefore = updated.Count();
  LoadGameScene();
  EXPECT_EQ(ready.Count(), readyBefore + 1) << "the remote-settings manager listens while enabled";
  EXPECT_EQ(updated.Count(), updatedBefore + 2) << "the game loop and the ads manager listen";
  Restart();
  EXPECT_EQ(ready.Count(), readyBefore);
  EXPECT_EQ(updated.Count(), updatedBefore);
  // Raising with the old managers gone must not reach them.
  ready.Raise();
  updated.Raise(false);
}

}  // namespace
