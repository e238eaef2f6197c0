// Remote configuration in the shipped game scene: the one-time flush rule
// across runs of the app, and the single updated event after the
// backend-ready action.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Event.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "tests/foundation/RemoteConfigKeys.h"

namespace {

using BrevikSDKSlim::ConfigValue;
using BrevikSDKSlim::FirebaseRemoteConfig;
using BrevikSDKSlim::RemoteSettingsManager;
using Engine::Json;
using Engine::PlayerPrefs;

using RemoteConfigTestKit::k_RemoteKeys;

// Subscribes for the life of the guard; static events outlive every test.
class UpdatedEvents {
 public:
  // The handler captures this and only touches m_Seen when the event is raised, by which time
  // m_Seen has been constructed, although it is declared after the handler.
  UpdatedEvents() : m_Handler([this](bool updated) { m_Seen.push_back(updated); }) {
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated += m_Handler;
  }
  // Removes the same delegate object that was added. Left subscribed, it would write into a
  // destroyed vector at the next raise.
  ~UpdatedEvents() { RemoteSettingsManager::OnFirebaseRemotConfigUpdated -= m_Handler; }
  // A copy would carry a handler that still points at the original object, so copying is ruled
  // out.
  UpdatedEvents(const UpdatedEvents&) = delete;
  UpdatedEvents& operator=(const UpdatedEvents&) = delete;
  const std::vector<bool>& seen() const { return m_Seen; }

 private:
  Engine::Delegate<bool> m_Handler;
  std::vector<bool> m_Seen;
};

// Loads the scene as shipped or with another flush marker, and reaches the remote settings through
// the hub. Stored preferences outlive Restart, which is how a test plays several runs of the app.
class RemoteConfigTest : public RuntimeFixture {
 protected:
  // The game scene with the remote-settings manager's flush marker set.
  void LoadGameSceneWithMarker(const std::string& marker) {
    std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
    Json scene = Json::parse(in);
    bool found = false;
    // Expects the hub to be the first top-level object, with the remote-settings manager on one of
    // its direct children.
    for (Json& child : scene["objects"][0]["children"]) {
      for (Json& component : child["components"]) {
        if (component["type"] != "BrevikSDKSlim.RemoteSettingsManager") continue;
        component["FirebaseRemoteConfig"]["FlushDeviceConfig"] = marker;
        found = true;
      }
    }
    // Without this check a changed scene layout would load with its own marker, and the marker
    // tests would fail for a misleading reason.
    if (!found) throw std::logic_error("Game.json has no remote-settings manager");
    runtime().InstantiateSceneData(runtime().CreateScene("Game"), scene, "remote config test scene");
  }

  RemoteSettingsManager& Remote() { return *BrevikSDKSlim::Managers::Instance().RemoteSettings; }
  FirebaseRemoteConfig& Values() { return Remote().FirebaseRemoteConfig; }
};

// ---------------------------------------------------------------- flush rule

TEST_F(RemoteConfigTest, FirstStartStoresTheMarkerAndEveryValueReadsItsDefault) {
  PlayerPrefs::SetInt("CoinsAmount", 12);  // another subsystem's key
  LoadGameScene();
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  // No remote key is stored after the load, so the values read below come from the registered
  // defaults.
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
  // A 30 s cool-down makes the pacing time-based: with no network
  // interstitial loaded, a level load falls back to the video interstitial.
  EXPECT_EQ(v.InterstitialCoolDown.Value(), 30);
  EXPECT_FALSE(v.IsTestSuiteEnabled.Value());
  EXPECT_TRUE(v.IsRateUsEnabled.Value());
  // One default per remote key, so a newly added remote value also needs its entry in
  // k_RemoteKeys.
  EXPECT_EQ(v.ConfigDefaults.size(), std::size(k_RemoteKeys));
  EXPECT_EQ(v.ConfigDefaults.at("MaxContinueAmount"), ConfigValue(1));
}

TEST_F(RemoteConfigTest, FirstStartDropsValuesStoredBeforeAnyMarker) {
  // Values without a marker: the missing marker does not equal the scene's "1", so both are
  // flushed. The stored 3 then reads as 1, and the stored 0 reads as true.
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
  // The default is registered as 3, the stored value, not the built-in 1. Only after a flush do
  // the two agree again.
  EXPECT_EQ(Values().ConfigDefaults.at("MaxContinueAmount"), ConfigValue(3));
}

// Marker "1" to "2" drops the stored 3, the second start with "2" keeps the 4, and going back to
// "1" drops it. HighScoreLevel is no remote key and stays at 6 through the first flush.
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
  // The trailing space is enough to make the marker different, so the stored 3 is flushed and the
  // marker is rewritten as "1".
  PlayerPrefs::SetString("FlushDeviceConfig", "1 ");
  PlayerPrefs::SetInt("MaxContinueAmount", 3);
  LoadGameScene();
  EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
  EXPECT_EQ(Values().MaxContinueAmount.Value(), 1);
}

// ---------------------------------------------------------------- updated event

TEST_F(RemoteConfigTest, NoUpdatedEventWithoutTheBackendReadyAction) {
  // Created before the load, so an event raised while the scene starts would be recorded too.
  UpdatedEvents events;
  LoadGameScene();
  // Well beyond the 3 s time-out, so a timer started by the load itself would have fired by now.
  StepFor(10.0);
  EXPECT_TRUE(events.seen().empty());
  EXPECT_FALSE(Remote().IsFirebaseRemoteCalled());
}

// Counted from the first action, the second comes at 1.0 s, nothing has been raised at 2.9 s, and
// the event is there at 3.1 s. Had the second action restarted the timer, the event would come
// only at about 4 s.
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
  // Calls the analytics manager's own method instead of raising the event, so the link between the
  // two is covered as well.
  BrevikSDKSlim::Managers::Instance().Analytics->OnFirebaseInitialized();
  StepFor(3.1);
  EXPECT_EQ(events.seen(), std::vector<bool>{false});
}

// All four combinations must behave alike: nothing after 2.9 s and a single false after 3.1 s.
TEST_F(RemoteConfigTest, UpdatedEventComesAfterTheTimeOutInTheEditorWhateverTheIgnoreSwitch) {
  struct Case {
    bool editor;
    bool ignoreInEditor;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.editor ? "editor" : "device") + (c.ignoreInEditor ? ", ignore on" : ", ignore off"));
    Restart();
    UpdatedEvents events;
    // Set before the load so that the managers start in the chosen environment. The ignore switch
    // belongs to the manager and can only be set once the scene exists.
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
  // The second completion carries a different value, so the unchanged list shows it was ignored.
  // The 4 s wait then passes the point where the cancelled time-out would have fired.
  Remote().onFirebaseRemotConfigUpdatedCompletion(false);
  StepFor(4.0);
  EXPECT_EQ(events.seen(), std::vector<bool>{true});
}

TEST_F(RemoteConfigTest, TimeOutFollowsTheManagersSetting) {
  UpdatedEvents events;
  LoadGameScene();
  // Changed after the load but before the action, so the delay has to be read when the action
  // arrives. Nothing may come at 0.4 s, and the event must be there at 0.6 s.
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
  // Disabling must stop the manager from listening, and enabling it again must restore that. The
  // action is raised anew afterwards, and the event follows its own 3 s delay.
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
  // Counts are compared with a starting value because the events are static and may already hold
  // other handlers.
  const std::size_t readyBefore = ready.Count();
  const std::size_t updatedBefore = updated.Count();
  LoadGameScene();
  EXPECT_EQ(ready.Count(), readyBefore + 2)
      << "the remote-settings manager listens while enabled, and the analytics manager's launch timer waits";
  EXPECT_EQ(updated.Count(), updatedBefore + 3) << "the game loop, the ads manager and the analytics manager listen";
  // Ending the run must bring both counts back to where they began. A listener added to either
  // event changes the expected sums above and has to unsubscribe by this point.
  Restart();
  EXPECT_EQ(ready.Count(), readyBefore);
  EXPECT_EQ(updated.Count(), updatedBefore);
  // Raising with the old managers gone must not reach them.
  ready.Raise();
  updated.Raise(false);
}

}  // namespace
