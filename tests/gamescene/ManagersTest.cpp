// The manager hub (logger switch, editor fill-in of its references, empty
// references used by the game loop, debug shortcuts) and the haptics gate.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServiceJournal.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/HapticManager.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/GameManager.h"
#include "src/shell/InteractionManager.h"
#include "src/shell/SplashScreenManager.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::GameManager;
using BrevikSDKSlim::HapticManager;
using BrevikSDKSlim::Managers;
using BrevikSDKSlim::StorageManager;
using Engine::Json;
using Engine::PlayerPrefs;
using Engine::Services::HapticPreset;
using Engine::Services::ServiceJournal;
using Taptics::HapticTypes;

// Exercises the manager hub and the haptics gate, reading results from the engine logger, the
// service journal and the game state. A test either loads the shipped scene as it is, or parses
// its JSON here, edits the hub's entry through HubComponent and instantiates the result with
// BuildScene. The journal is shared by the whole process, so the fixture clears it around each
// test, and loops that count pulses clear it again for each case.
Json ReadGameScene() {
  std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
  return Json::parse(in);
}

// Returns a reference into the caller's scene, so erasing or setting a field edits that document
// before BuildScene uses it. Only top-level objects are searched, and the hub must be the first
// component of its object. A scene without the object throws instead of letting a test go on with
// unedited data.
Json& HubComponent(Json& scene) {
  for (Json& object : scene["objects"])
    if (object["name"] == "Managers") return object["components"][0];
  throw std::logic_error("Game.json has no Managers object");
}

// One recorded "Play" call, with its arguments under the names the journal uses.
struct Pulse {
  int kind;
  bool defaultToRegularVibrate;
  bool allowVibrationOnLegacyDevices;
  bool hasOwner;
  int deviceIndex;
};

// Keeps journal order and drops calls other than "Play". A plain "Vibrate" therefore does not
// appear here, and a test for it has to read the journal itself.
std::vector<Pulse> Pulses() {
  std::vector<Pulse> out;
  for (const auto& call : ServiceJournal::Get().CallsOf("haptics")) {
    if (call.call != "Play") continue;
    const Json& a = call.arguments;
    out.push_back(Pulse{a["kind"].get<int>(), a["defaultToRegularVibrate"].get<bool>(),
                        a["allowVibrationOnLegacyDevices"].get<bool>(), a["hasOwner"].get<bool>(),
                        a["deviceIndex"].get<int>()});
  }
  return out;
}

class ManagersTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Cleared after the base set-up, so calls recorded during that set-up are not counted either.
    ServiceJournal::Get().Clear();
  }
  void TearDown() override {
    ServiceJournal::Get().Clear();
    RuntimeFixture::TearDown();
  }

  // Takes scene data that a test has already edited. The edits must be finished before this call,
  // since the objects are built from the data here.
  void BuildScene(const Json& data) {
    runtime().InstantiateSceneData(runtime().CreateScene("Game"), data, "hub test scene");
  }
  // Goes through the hub, so a scene whose hub has its HapticManager reference set must be loaded
  // first.
  HapticManager& Haptics() { return *Managers::Instance().HapticManager; }
};

// ---------------------------------------------------------------- logger switch

TEST_F(ManagersTest, HubSetsTheEngineLoggerFromTheSettingsDebugSwitch) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug switch on" : "debug switch off");
    // Each round starts a new run, so the second settings asset and hub do not meet those of the
    // first round.
    Restart();
    auto settings = std::make_unique<BrevikSDKSlim::GameSettings>();
    settings->setName("GameSettings");  // the scene's DummyReferences name it
    settings->General.IsDebugEnabled = debug;
    runtime().AddAsset(std::move(settings));
    // Starts the logger in the opposite state, so the final check can hold only if loading the
    // scene changed it. With debug true the logger begins off and must end on.
    Engine::Logger::Default().setLogEnabled(!debug);
    LoadGameScene();
    EXPECT_EQ(Engine::Logger::Default().logEnabled(), debug);
  }
}

TEST_F(ManagersTest, ShippedSettingsTurnTheLoggerOffAtTheHubsRegistration) {
  Engine::Logger::Default().setLogEnabled(true);
  int written = 0;
  // The sink is installed before the load and the count is not reset, so zero at the end also
  // covers messages written while the scene loads, not just the explicit Log call.
  Engine::Logger::Default().SetSink([&](Engine::LogType, std::string_view) { ++written; });
  LoadGameScene();
  EXPECT_FALSE(Engine::Logger::Default().logEnabled());
  Engine::Logger::Default().Log("not written");
  EXPECT_EQ(written, 0);
}

// ---------------------------------------------------------------- haptics

struct GateCase {
  bool hubEnabled;
  // Absent means the key is deleted before the pulse, in which case the stored number is not used.
  enum { Absent, Stored } vibration;
  int stored;
  bool pulses;
};

// A missing key counts as on, and among the stored numbers tried only 1 lets the pulse through: 0,
// 2 and -1 all block it. The hub switch wins over the stored one, so hub off with 1 stored gives
// no pulse.
TEST_F(ManagersTest, PulsePlaysOnlyWhenTheHubAndTheStoredVibrationSwitchAllowIt) {
  LoadGameScene();
  const GateCase cases[] = {
      {false, GateCase::Absent, 0, false}, {false, GateCase::Stored, 1, false}, {false, GateCase::Stored, 0, false},
      {true, GateCase::Absent, 0, true},   {true, GateCase::Stored, 1, true},   {true, GateCase::Stored, 0, false},
      {true, GateCase::Stored, 2, false},  {true, GateCase::Stored, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("hub " + std::string(c.hubEnabled ? "on" : "off") + ", vibration " +
                 (c.vibration == GateCase::Absent ? "absent" : std::to_string(c.stored)));
    // Without this, pulses of earlier cases would be added to the count for this one.
    ServiceJournal::Get().Clear();
    Managers::Instance().IsHapticEnabled = c.hubEnabled;
    if (c.vibration == GateCase::Absent) PlayerPrefs::DeleteKey("IsVibrationOn");
    else PlayerPrefs::SetInt("IsVibrationOn", c.stored);
    // The two flags differ, so passing them on in the wrong order would show in the checks below.
    Haptics().Haptic(HapticPreset::LightImpact, false, true);
    const auto pulses = Pulses();
    // An assertion rather than an expectation, because the lines below index the first pulse.
    ASSERT_EQ(pulses.size(), c.pulses ? 1u : 0u);
    if (c.pulses) {
      EXPECT_EQ(pulses[0].kind, static_cast<int>(HapticPreset::LightImpact));
      EXPECT_FALSE(pulses[0].defaultToRegularVibrate);
      EXPECT_TRUE(pulses[0].allowVibrationOnLegacyDevices);
      EXPECT_FALSE(pulses[0].hasOwner);
      EXPECT_EQ(pulses[0].deviceIndex, Engine::Services::Haptics::k_DefaultDeviceIndex);
    }
  }
}

TEST_F(ManagersTest, SceneHubAllowsHapticsAndSwitchingVibrationBackOnPulsesAgain) {
  LoadGameScene();
  EXPECT_TRUE(Managers::Instance().IsHapticEnabled) << "the game scene turns haptics on";
  // Uses the storage setter instead of writing the preference key directly, which ties that setter
  // to the switch the gate reads.
  StorageManager::Instance().setIsVibrationOn(false);
  Haptics().Haptic(HapticPreset::Success, true, false);
  EXPECT_TRUE(Pulses().empty());
  StorageManager::Instance().setIsVibrationOn(true);
  Haptics().Haptic(HapticPreset::Success, true, false);
  const auto pulses = Pulses();
  // Exactly one pulse: the blocked one is dropped, not kept and played once vibration is back on.
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(pulses[0].kind, static_cast<int>(HapticPreset::Success));
  EXPECT_TRUE(pulses[0].defaultToRegularVibrate) << "the flags are passed on unchanged";
  EXPECT_FALSE(pulses[0].allowVibrationOnLegacyDevices);
}

// Numbers 0 to 6 pass through unchanged. The others tried, 7 just past that range, 9 further out
// and -1 below it, all give 1, so an unmapped kind still pulses.
TEST_F(ManagersTest, KitKindsMapToThePackageKindOfTheSameNumberAndOthersToSuccess) {
  LoadGameScene();
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                                       {7, 1}, {9, 1}, {-1, 1}};
  for (const auto& [kit, package] : cases) {
    SCOPED_TRACE("kit kind " + std::to_string(kit));
    ServiceJournal::Get().Clear();
    // This overload takes no flags, so the values checked below are the ones it fills in itself.
    Haptics().Haptic(static_cast<HapticTypes>(kit));
    const auto pulses = Pulses();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].kind, package);
    EXPECT_FALSE(pulses[0].defaultToRegularVibrate);
    EXPECT_TRUE(pulses[0].allowVibrationOnLegacyDevices);
  }
}

TEST_F(ManagersTest, KitKindPulseIsGatedLikeThePackageOne) {
  LoadGameScene();
  // Only the hub switch is turned off here; the stored vibration switch is left as it was.
  Managers::Instance().IsHapticEnabled = false;
  Haptics().Haptic(HapticTypes::HeavyImpact);
  EXPECT_TRUE(Pulses().empty());
}

TEST_F(ManagersTest, PulseWithoutAHubDoesNothingAndCreatesNoHub) {
  runtime().CreateScene("Empty");
  auto* haptics = Engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
  haptics->Haptic(HapticPreset::Warning, false, true);
  haptics->Haptic(HapticTypes::Warning);
  EXPECT_TRUE(Pulses().empty());
  EXPECT_TRUE(Managers::IsInstanceNull()) << "the gate must not create a hub";
  // The one root is the "Haptics" object made above. A hub created on the way would be a second
  // root.
  EXPECT_EQ(runtime().activeScene().roots().size(), 1u);
}

TEST_F(ManagersTest, DummyFunctionPlaysThePlainVibrationUngated) {
  LoadGameScene();
  Managers::Instance().IsHapticEnabled = false;
  Haptics().DummyFunction();
  // Reads the journal directly because Pulses would filter this call out. The size check also
  // shows that no "Play" call goes with it.
  const auto calls = ServiceJournal::Get().CallsOf("haptics");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, "Vibrate");
}

// ---------------------------------------------------------------- references

TEST_F(ManagersTest, SceneHubReferencesEveryManagerUnderIt) {
  LoadGameScene();
  Managers& hub = Managers::Instance();
  EXPECT_EQ(hub.gameObject()->name(), "Managers");
  // Compared by address: the hub must hold the very objects the singletons return, not other
  // components of the same type.
  EXPECT_EQ(hub.Ads.get(), &BrevikSDKSlim::AdsManager::Instance());
  EXPECT_EQ(hub.Analytics.get(), &BrevikSDKSlim::AnalyticsManager::Instance());
  EXPECT_EQ(hub.RemoteSettings.get(), &BrevikSDKSlim::RemoteSettingsManager::Instance());
  EXPECT_EQ(hub.Storage.get(), &StorageManager::Instance());
  EXPECT_EQ(hub.GameManager.get(), &GameManager::Instance());
  EXPECT_TRUE(hub.HapticManager);
  EXPECT_TRUE(hub.SplashScreen);
  EXPECT_TRUE(hub.InteractionManager);
  EXPECT_EQ(hub.DummyReferences.size(), 2u);
}

// Pairs a hub field with a game-loop call that needs it. The lambdas capture nothing, which lets
// them convert to plain function pointers.
struct MissingCase {
  const char* field;
  void (*use)(GameManager&);
};

// For example, with "Ads" erased LevelLoaded must throw a std::logic_error whose text contains
// "Ads reference". A new game-loop use of a hub reference can be covered by adding a row.
TEST_F(ManagersTest, EmptyHubReferenceUsedByTheGameLoopIsAClearErrorNamingIt) {
  const MissingCase cases[] = {
      {"Ads", [](GameManager& gm) { gm.LevelLoaded(); }},
      {"Analytics", [](GameManager& gm) { gm.StartGame(); }},
      {"Storage", [](GameManager& gm) { gm.LevelCompleted(); }},
      {"RemoteSettings", [](GameManager& gm) { gm.GameOver(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Parsed again for each case, so only one field is missing at a time and the error can be tied
    // to it.
    Json scene = ReadGameScene();
    HubComponent(scene).erase(c.field);
    BuildScene(scene);
    GameManager& gm = GameManager::Instance();
    try {
      c.use(gm);
      ADD_FAILURE() << "no error for the empty " << c.field << " reference";
    } catch (const std::logic_error& e) {
      // Only std::logic_error is caught. An exception of another type leaves the test body and
      // fails the test.
      const std::string text = e.what();
      EXPECT_NE(text.find(std::string(c.field) + " reference"), std::string::npos) << text;
    }
  }
}

TEST_F(ManagersTest, EditorResetFillsOnlyEmptyReferencesFromTheHubsChildren) {
  Json scene = ReadGameScene();
  Json& hub = HubComponent(scene);
  for (const char* field : {"SplashScreen", "Ads", "Analytics", "RemoteSettings", "Storage", "HapticManager",
                            "InteractionManager"})
    hub.erase(field);
  // One reference already set points elsewhere and must be kept.
  hub["GameManager"] = "SpareGame";
  // Appended after the last use of the hub reference, because growing the objects array may move
  // its elements and leave that reference dangling.
  scene["objects"].push_back({{"name", "SpareGame"}, {"active", false},
                              {"components", Json::array({{{"type", "BrevikSDKSlim.GameManager"}}})}});
  BuildScene(scene);
  Managers& m = Managers::Instance();
  Engine::GameObject* hubObject = m.gameObject();
  // Shows that an erased reference really starts out empty, so the matches below are the work of
  // Reset.
  EXPECT_FALSE(m.Ads);
  m.Reset();
  // Looks children up by object name under the hub, so renaming one of them in the scene breaks
  // this test.
  auto child = [&](const char* name) { return hubObject->transform()->Find(name)->gameObject(); };
  EXPECT_EQ(m.SplashScreen.get(), child("SplashScreenManager")->GetComponent<BrevikSDKSlim::SplashScreenManager>());
  EXPECT_EQ(m.Ads.get(), child("AdsManager")->GetComponent<BrevikSDKSlim::AdsManager>());
  EXPECT_EQ(m.Analytics.get(), child("AnalyticsManager")->GetComponent<BrevikSDKSlim::AnalyticsManager>());
  EXPECT_EQ(m.RemoteSettings.get(),
            child("RemoteSettingsManager")->GetComponent<BrevikSDKSlim::RemoteSettingsManager>());
  EXPECT_EQ(m.Storage.get(), child("StorageManager")->GetComponent<StorageManager>());
  EXPECT_EQ(m.HapticManager.get(), child("HapticManager")->GetComponent<HapticManager>());
  EXPECT_EQ(m.InteractionManager.get(),
            child("InteractionManager")->GetComponent<BrevikSDKSlim::InteractionManager>());
  EXPECT_EQ(m.GameManager->gameObject()->name(), "SpareGame") << "a set reference is left alone";
}

// ---------------------------------------------------------------- debug shortcuts

TEST_F(ManagersTest, DebugShortcutsDriveTheGameLoopOnlyInDebugMode) {
  LoadGameScene();
  Step();
  GameManager& gm = GameManager::Instance();
  Managers& hub = Managers::Instance();

  // All three shortcuts are called with debug mode off, and the state must still be Idle after the
  // last.
  hub.SimulateLevelCompleted();
  hub.SimulateLevelFailed();
  hub.SimulateLevelFailedWithRevive();
  EXPECT_EQ(gm.GameState, BrevikSDKSlim::eGameState::Idle) << "debug mode is off in the shipped configuration";

  // The build flag and the configuration switch are turned on together, so the test does not tell
  // whether one alone would be enough.
  runtime().application().isDebugBuild = true;
  BrevikSDKSlim::GameConfig::Require().Debug.m_DebugMode = true;
  // Read beforehand so that the check is relative: completing a level must raise the stored level
  // by one, whatever it was.
  const int level = StorageManager::Instance().CurrentLevel();
  hub.SimulateLevelCompleted();
  EXPECT_EQ(gm.GameState, BrevikSDKSlim::eGameState::Finished);
  EXPECT_EQ(StorageManager::Instance().CurrentLevel(), level + 1);
  hub.SimulateLevelFailed();
  EXPECT_EQ(gm.GameState, BrevikSDKSlim::eGameState::GameOver);
  // Leaves GameOver first. Otherwise a revive shortcut that ended the game would go unnoticed, as
  // the state would already be GameOver.
  gm.GameState = BrevikSDKSlim::eGameState::Playing;
  hub.SimulateLevelFailedWithRevive();
  EXPECT_EQ(gm.GameState, BrevikSDKSlim::eGameState::Playing) << "this shortcut does nothing";
}

}  // namespace
