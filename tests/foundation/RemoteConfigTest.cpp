// Remote-configuration values: their stored format and defaults. The one-time
// flush rule and the updated event run on the shipped game scene
// (tests/gamescene/RemoteConfigSceneTest.cpp).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/RemoteConfig.h"
#include "tests/foundation/RemoteConfigKeys.h"

namespace {

using BrevikSDKSlim::ConfigValue;
using BrevikSDKSlim::FirebaseBoolValue;
using BrevikSDKSlim::FirebaseFloatValue;
using BrevikSDKSlim::FirebaseGenericValueType;
using BrevikSDKSlim::FirebaseIntValue;
using BrevikSDKSlim::FirebaseRemoteConfig;
using BrevikSDKSlim::FirebaseStringValue;
using Engine::PlayerPrefs;

using RemoteConfigTestKit::k_RemoteKeys;

// Adds no set-up of its own; the derived class only gives these tests their own suite name on top
// of RuntimeFixture.
class RemoteConfigTest : public RuntimeFixture {};

// ---------------------------------------------------------------- value classes

TEST_F(RemoteConfigTest, BoolValueIsTrueExactlyWhenTheStoredIntegerIsOne) {
  // `value` is written only when `stored` is true, so the 0 in the other rows is filler. That is
  // how {true, false, 0} expects the default true while {true, true, 0} expects false from a
  // stored 0.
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
    // Without this, the integer written by the previous row would still be there, and a "nothing
    // stored" row would read it instead of the default.
    PlayerPrefs::DeleteAll();
    // Built before the write below, so a matching result also shows that the value is looked up
    // when Value() is called and not at construction.
    FirebaseBoolValue flag{"IsRateUsEnabled", c.defaultValue};
    if (c.stored) PlayerPrefs::SetInt("IsRateUsEnabled", c.value);
    EXPECT_EQ(flag.Value(), c.expected);
  }
}

TEST_F(RemoteConfigTest, BoolValueIsWrittenAsTheIntegerOneOrZero) {
  FirebaseBoolValue flag{"IsAdsEnabled", true};
  flag.setValue(false);
  // The fallback 7 is neither 0 nor 1, so a key that was never written fails here instead of
  // passing for a stored false.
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
  // Runs after the three Value() calls, so it also shows that falling back to a default does not
  // write that default.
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

// The default moves to 5 in all four rows; `update` decides only whether 5 is written too. With 3
// stored and no update, m_DefaultValue is 5 but Value() still returns 3.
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
    // Guarded because GetInt on an absent key yields a fallback, which would say nothing about
    // what was stored.
    if (c.expectedStored) {
      EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), c.expectedValue);
    }
  }
}

TEST_F(RemoteConfigTest, GenericValueKeepsItsValueInMemoryOnly) {
  FirebaseGenericValueType<int> plain{"MaxContinueAmount", 1};
  // The same call on a FirebaseIntValue stores 5 under the key; here the 5 stays in the object and
  // the key remains absent.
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
  // The rows fit two separate conditions: time based when at least one cool-down is above 0,
  // disabled when at least one is not. So {1, 0} is both at once, and {-1, 0} counts like {0, 0}.
  const Case cases[] = {
      {0, 0, false, true}, {1, 0, true, true}, {0, 1, true, true},
      {1, 1, true, false}, {-1, 0, false, true}, {30, 45, true, false},
  };
  // One object serves all rows and the store is not cleared between them: each row overwrites both
  // keys, and the readings follow the store.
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
  // Must come before SetDefaults, which takes the reading at the moment it registers the key; the
  // entry is then 3.
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  FirebaseRemoteConfig values;
  values.SetDefaults();
  // Equal size plus the presence of each listed name, all distinct, means the two sets match: a
  // key added to or dropped from either side fails. The list therefore has to change together with
  // the registered keys.
  ASSERT_EQ(values.ConfigDefaults.size(), std::size(k_RemoteKeys));
  for (const char* key : k_RemoteKeys) EXPECT_EQ(values.ConfigDefaults.count(key), 1u) << key;
  EXPECT_EQ(values.ConfigDefaults.at("MaxContinueAmount"), ConfigValue(3)) << "the stored value, not the default";
  EXPECT_EQ(values.ConfigDefaults.at("IsRateUsEnabled"), ConfigValue(true));
  EXPECT_EQ(values.ConfigDefaults.at("ConfigVersion"), ConfigValue(std::string("0.1")));
  EXPECT_THROW(values.SetDefaults(), std::logic_error) << "registering a key twice is an error";
}

}  // namespace
