// The ad-unit bridge: which start path it takes, what it copies into the
// preferences store and when, and the adapter's read on its event.
#include <set>

#include "TrovaFixture.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/crosspromo/TrovaCacheFile.h"
#include "src/foundation/Constants.h"

namespace {

using BrevikSDKSlim::Trova_Ads;
using Engine::PlayerPrefs;

class BridgeTest : public TrovaFixture {
 protected:
  Trova_Ads& MakeBridge(Trova::Trova_Settings& client) {
    Engine::GameObject* holder = Engine::GameObject::Create("Trova_Ads");
    auto* bridge = holder->AddComponent<Trova_Ads>();
    bridge->Trova_Settings_instance = &client;
    return *bridge;
  }
  // A cache file as an earlier run's chain left it.
  void EarlierRunCache(const Trova::RemoteSettings_Trova& remote) {
    Trova::Trova_Data data;
    data.remoteSettings_Trova = remote;
    Trova::Trova_Ads::SaveTrova_DataFile(data);
  }
  static Trova::RemoteSettings_Trova Distinct() {
    Trova::RemoteSettings_Trova remote;
    Trova::RemoteSettings_Trova::ForEachField([&](const char* name, std::string Trova::RemoteSettings_Trova::*field) {
      remote.*field = std::string("cached-") + name;
    });
    return remote;
  }
};

struct StartCase {
  const char* name;
  const char* storedVersion;  // nullptr: none stored
  int storedInitialised;      // -1: none stored
  bool cacheFile;
  bool copiesAtStart;
  int flagAfterStart;
};

TEST_F(BridgeTest, StartPathFollowsTheStoredVersionAndFlag) {
  const StartCase cases[] = {
      {"first launch", nullptr, -1, false, false, 0},
      {"an old stored version resets the flag", "1.9.0", 1, true, false, 0},
      {"flag 1 copies at once from the cache", "2.0.4", 1, true, true, 1},
      // Nothing to read (no cache file): no crash, the copy waits for this run's chain.
      {"flag 1 without a cache waits for the chain", "2.0.4", 1, false, false, 1},
      {"flag 0 waits", "2.0.4", 0, true, false, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::DeleteAll();
    std::filesystem::remove(dataDir() / Trova::Trova_Ads::k_FileName);
    if (c.storedVersion) PlayerPrefs::SetString(Trova_Ads::k_VersionKey, c.storedVersion);
    if (c.storedInitialised >= 0) PlayerPrefs::SetInt(Trova_Ads::k_InitialisedKey, c.storedInitialised);
    if (c.cacheFile) EarlierRunCache(Distinct());

    Trova::Trova_Settings& client = MakeClient();
    Trova_Ads& bridge = MakeBridge(client);
    Step();
    EXPECT_EQ(PlayerPrefs::GetString(Trova_Ads::k_VersionKey), "2.0.4");
    EXPECT_EQ(bridge.copies(), c.copiesAtStart ? 1 : 0);
    if (c.copiesAtStart) {
      EXPECT_EQ(PlayerPrefs::GetString("AndriodBanner"), "cached-admobGPBanner");
      EXPECT_EQ(PlayerPrefs::GetInt(Trova_Ads::k_InitialisedKey), 1);
      continue;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Trova_Ads::k_InitialisedKey, -1), c.flagAfterStart);
    ASSERT_TRUE(RunChain(client));
    StepFor(0.2);
    EXPECT_EQ(bridge.copies(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("AndriodBanner"), "gp-banner-0001");  // this run's server file
    // Nothing writes "ConsentPopUp": the flag stays as it was and the next launch waits again.
    EXPECT_EQ(PlayerPrefs::GetInt(Trova_Ads::k_InitialisedKey), c.flagAfterStart);
    PlayerPrefs::SetInt(Trova_Ads::k_ConsentKey, 1);
    StepFor(0.2);
    EXPECT_EQ(PlayerPrefs::GetInt(Trova_Ads::k_InitialisedKey), 1);
  }
}

TEST_F(BridgeTest, CopiesEachKeyFromItsFieldAndNothingElse) {
  const std::pair<const char*, const char*> expected[] = {
      {"AndriodAppId", "cached-admobGPAppID"},
      {"AndriodBanner", "cached-admobGPBanner"},
      {"AndriodInterstitialHigh", "cached-admobGPInterstitialHigh"},
      {"AndroidRewardedHigh", "cached-admobGPRewardedHigh"},
      {"AndriodAppOpenHigh", "cached-mediatedAdsGP"},
      {"AndriodInterstitial", "cached-admobGPInterstitial"},
      {"AndroidRewarded", "cached-admobGPRewarded"},
      {"IosAppId", "cached-admobIOSAppID"},
      {"IosBanner", "cached-admobIOSBanner"},
      {"IOSInterstitialHigh", "cached-admobIOSInterstitialHigh"},
      {"IOSRewardedHigh", "cached-admobIOSRewardedHigh"},
      {"IOSAppOpenHigh", "cached-mediatedAdsIOS"},
      {"IosInterstitial", ""},  // a remote "" is stored as "" (the adapter then takes its default)
      {"IosRewarded", "cached-admobIOSRewarded"},
  };
  Trova::RemoteSettings_Trova remote = Distinct();
  remote.admobIOSInterstitial = "";
  EarlierRunCache(remote);
  PlayerPrefs::SetString(Trova_Ads::k_VersionKey, "2.0.4");
  PlayerPrefs::SetInt(Trova_Ads::k_InitialisedKey, 1);
  PlayerPrefs::SetString("IosInterstitial", "working-id");
  for (const std::string_view untouched : {BrevikSDKSlim::Constants::AndriodAppOpenLow, BrevikSDKSlim::Constants::IOSAppOpenLow})
    PlayerPrefs::SetString(untouched, "kept");

  int raised = 0;
  Engine::Delegate<> count([&] { ++raised; });
  Trova_Ads::OnTrovaInit += count;
  Trova::Trova_Settings& client = MakeClient();
  MakeBridge(client);
  Step();
  Trova_Ads::OnTrovaInit -= count;

  EXPECT_EQ(raised, 1);
  ASSERT_EQ(Trova_Ads::IdentifierCopies().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_STREQ(Trova_Ads::IdentifierCopies()[i].key, expected[i].first);
    EXPECT_TRUE(PlayerPrefs::HasKey(expected[i].first));
    EXPECT_EQ(PlayerPrefs::GetString(expected[i].first, "absent"), expected[i].second);
  }
  EXPECT_EQ(PlayerPrefs::GetString(BrevikSDKSlim::Constants::AndriodAppOpenLow), "kept");
  EXPECT_EQ(PlayerPrefs::GetString(BrevikSDKSlim::Constants::IOSAppOpenLow), "kept");
  // The six fields that are not copied reach no key.
  std::set<std::string> stored;
  for (const auto& e : expected) stored.insert(e.second);
  for (const char* field : {"admobGPBannerHigh", "admobGPNative", "admobIOSBannerHigh", "admobIOSNative",
                            "creativeGroup", "moreGamesGroup"})
    EXPECT_FALSE(stored.contains(std::string("cached-") + field)) << field;
}

TEST_F(BridgeTest, CopiesTwoFrameEndsAfterSeeingTheClientInitialised) {
  Trova::Trova_Settings& client = MakeClient();
  Trova_Ads& bridge = MakeBridge(client);
  for (int i = 0; i < 40 && !client.isInitialized; ++i) Step();
  ASSERT_TRUE(client.isInitialized);
  // The routine read the client as initialised at this frame's end.
  EXPECT_EQ(bridge.copies(), 0);
  Step();
  EXPECT_EQ(bridge.copies(), 0);
  Step();
  EXPECT_EQ(bridge.copies(), 1);
  StepFor(1);
  EXPECT_EQ(bridge.copies(), 1);  // one copy per run
}

// The bridge finds its client by searching the scene while it has none; a
// scene without any client is not searched again until its structure changes,
// which must not hide a client added later, or one that was there inactive and
// is switched on.
TEST_F(BridgeTest, FindsAClientThatComesLaterOrIsSwitchedOn) {
  Engine::GameObject* holder = Engine::GameObject::Create("Trova_Ads");
  Trova_Ads& bridge = *holder->AddComponent<Trova_Ads>();
  StepFor(0.5);
  EXPECT_EQ(bridge.client(), nullptr);

  Engine::GameObject* clientHolder = Engine::GameObject::Create("Trova_Settings");
  clientHolder->SetActive(false);
  Trova::Trova_Settings& client = *clientHolder->AddComponent<Trova::Trova_Settings>();
  StepFor(0.5);
  EXPECT_EQ(bridge.client(), nullptr);  // inactive: not found, as a search of active objects finds nothing

  clientHolder->SetActive(true);
  Step();
  EXPECT_EQ(bridge.client(), &client);
  for (int i = 0; i < 40 && !client.isInitialized; ++i) Step();
  StepFor(0.5);
  EXPECT_EQ(bridge.copies(), 1);
}

}  // namespace
