// The game loop: the order of hooks, events and counter updates of every
// operation, the continue rule, resets (tweens, time scale, pools), the debug
// commands, and a failing event handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Logger.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/Managers.h"
#include "src/foundation/PoolManager.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/GameManager.h"
#include "src/shell/StorageManager.h"

namespace GameLoopTests {

// Every hook call and event raise, in the order they happened.
std::vector<std::string>& Log() {
  // The list is a function-local static, so it outlives a single test and is shared by the
  // recorders, the event handlers and the checks; SetUp has to empty it before a test can rely on
  // its contents.
  static std::vector<std::string> log;
  return log;
}

// Reads the stored level at the moment of the call, so an entry stamped with it shows whether the
// level had already been raised when that hook or event ran.
int CurrentLevel() { return BrevikSDKSlim::StorageManager::Instance().CurrentLevel(); }

// Each override runs the real hook first and logs afterwards, so an entry also means the base hook
// returned without throwing. The completion entry carries the level read at that point: "@7" means
// level 7 was still current.
class RecordingAds : public BrevikSDKSlim::AdsManager {
 public:
  void LevelLoaded() override {
    AdsManager::LevelLoaded();
    Log().push_back("ads.LevelLoaded");
  }
  void LevelCompleted() override {
    AdsManager::LevelCompleted();
    Log().push_back("ads.LevelCompleted@" + std::to_string(CurrentLevel()));
  }
  void LevelFailed() override {
    AdsManager::LevelFailed();
    Log().push_back("ads.LevelFailed");
  }
};

// Same pattern as the ads recorder: base hook first, then the entry. The order of the two
// managers' entries in the log is therefore the order in which the loop called them.
class RecordingAnalytics : public BrevikSDKSlim::AnalyticsManager {
 public:
  void LevelLoaded() override {
    AnalyticsManager::LevelLoaded();
    Log().push_back("analytics.LevelLoaded");
  }
  void LevelStarted() override {
    AnalyticsManager::LevelStarted();
    Log().push_back("analytics.LevelStarted");
  }
  void LevelCompleted() override {
    AnalyticsManager::LevelCompleted();
    Log().push_back("analytics.LevelCompleted@" + std::to_string(StorageData().CurrentLevel()));
  }
  void LevelFailed() override {
    AnalyticsManager::LevelFailed();
    Log().push_back("analytics.LevelFailed");
  }
  void LevelContinued() override {
    AnalyticsManager::LevelContinued();
    Log().push_back("analytics.LevelContinued");
  }
};

// Logs once the base reset has finished, which lets the tests place the pool's reset relative to
// OnLevelLoaded.
class RecordingPool : public BrevikSDKSlim::PoolManager {
 public:
  void OnCoreLoop_Reset() override {
    PoolManager::OnCoreLoop_Reset();
    Log().push_back("pool.Reset");
  }
};

}  // namespace GameLoopTests

namespace {

using namespace GameLoopTests;
using BrevikSDKSlim::eGameLoopDebugType;
using BrevikSDKSlim::eGameState;
using BrevikSDKSlim::GameManager;
using BrevikSDKSlim::GameManagerBase;
using BrevikSDKSlim::StorageManager;
using Engine::Json;
using Engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// A handler on a static event for the life of the guard.
class Subscription {
 public:
  // Keeps a pointer to the event, which must outlive the guard, and keeps the delegate because the
  // destructor needs the same handler to hand to -=.
  Subscription(Engine::Event<>& event, Engine::Delegate<> handler) : m_Event(&event), m_Handler(std::move(handler)) {
    *m_Event += m_Handler;
  }
  ~Subscription() { *m_Event -= m_Handler; }
  // A copy would unsubscribe the handler in its own destructor while the first guard still counts
  // on it, so copying is off; this also leaves the class without a move.
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

 private:
  Engine::Event<>* m_Event;
  Engine::Delegate<> m_Handler;
};

// Edits the scene data in place, walking down through the children. Just the type string changes;
// names, hierarchy and the component's other fields stay, so references by path still lead to the
// replaced component.
void ReplaceType(Json& node, const std::string& from, const std::string& to) {
  for (Json& component : node["components"])
    if (component["type"] == from) component["type"] = to;
  for (Json& child : node["children"]) ReplaceType(child, from, to);
}

// Gives each test the recorders, a handler on ten of the loop's static events and helpers for the
// current run. Tests that call Restart() rely on the handlers staying attached, since SetUp runs
// once per test.
class GameLoopTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    auto& registry = Engine::Registry::Get();
    // These names must be registered before LoadRecordingScene instantiates scene data that
    // mentions them.
    registry.Component<RecordingAds>("Test.RecordingAds");
    registry.Component<RecordingAnalytics>("Test.RecordingAnalytics");
    registry.Component<RecordingPool>("Test.RecordingPool");
    // Drops what an earlier test in the same process left behind.
    Log().clear();
    const std::pair<Engine::Event<>*, const char*> events[] = {
        {&GameManagerBase::OnGameReset, "OnGameReset"},
        {&GameManagerBase::OnGamePause, "OnGamePause"},
        {&GameManagerBase::OnGameUnPause, "OnGameUnPause"},
        {&GameManagerBase::OnLevelReset, "OnLevelReset"},
        {&GameManagerBase::OnLevelContinue, "OnLevelContinue"},
        {&GameManagerBase::OnLevelStarted, "OnLevelStarted"},
        {&GameManagerBase::OnLevelCompleted, "OnLevelCompleted"},
        {&GameManagerBase::OnLevelLoaded, "OnLevelLoaded"},
        {&GameManagerBase::OnLevelFailed, "OnLevelFailed"},
        {&GameManagerBase::OnLevelFailedNoContinue, "OnLevelFailedNoContinue"},
    };
    for (const auto& [event, name] : events) {
      std::string label = name;
      if (label == "OnLevelCompleted") label += "@";  // completion subscribers read the level
      // The trailing "@" doubles as a marker: the handler looks at the last character and appends
      // the current level if it finds one. At level 3 "OnLevelCompleted@" is logged as
      // "OnLevelCompleted@3", while "OnGameReset" is logged as it is.
      m_Subscriptions.push_back(std::make_unique<Subscription>(*event, [label] {
        Log().push_back(label.back() == '@' ? label + std::to_string(CurrentLevel()) : label);
      }));
    }
  }
  void TearDown() override {
    // Unsubscribes before the runtime is torn down, so nothing raised on the way out reaches
    // handlers that write to the log or ask StorageManager for the level.
    m_Subscriptions.clear();
    RuntimeFixture::TearDown();
  }

  // The game scene with recording ads, analytics and pool managers in place of
  // the shipped ones; the hub references them by path as usual. Runs the first
  // frame (the start hooks) and clears the log unless told not to.
  void LoadRecordingScene(bool runFirstFrame = true) {
    // The scene is parsed from disk again on each call, so the replaced types stay in this copy
    // and do not carry over to another load.
    std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
    Json scene = Json::parse(in);
    for (Json& object : scene["objects"]) {
      ReplaceType(object, "BrevikSDKSlim.AdsManager", "Test.RecordingAds");
      ReplaceType(object, "BrevikSDKSlim.AnalyticsManager", "Test.RecordingAnalytics");
      ReplaceType(object, "BrevikSDKSlim.PoolManager", "Test.RecordingPool");
    }
    runtime().InstantiateSceneData(runtime().CreateScene("Game"), scene, "recording game scene");
    // Confirms that the hub really holds the recorder. If the type name in the scene stopped
    // matching, ReplaceType would change nothing and the log would merely lack its entries.
    ASSERT_NE(dynamic_cast<RecordingAds*>(BrevikSDKSlim::Managers::Instance().Ads.get()), nullptr);
    // Passing false leaves the run between registration and the start hook, the one moment at
    // which the level is known but not yet loaded.
    if (runFirstFrame) {
      Step();
      Log().clear();
    }
  }

  // Looked up on each call instead of being stored, because tests that call Restart() load a new
  // scene and must talk to its manager.
  GameManager& Loop() { return GameManager::Instance(); }
  StorageManager& Storage() { return StorageManager::Instance(); }
  // Writes the stored preference directly. The loop reads it at each failure, so a change in the
  // middle of a level counts from the next GameOver(false).
  void SetContinueLimit(int limit) { PlayerPrefs::SetInt("MaxContinueAmount", limit); }

 private:
  // Held by pointer because a Subscription can be neither copied nor moved, which a vector needs
  // in order to grow.
  std::vector<std::unique_ptr<Subscription>> m_Subscriptions;
};

// ---------------------------------------------------------------- registration and start

TEST_F(GameLoopTest, RegistrationResetsTheRunAndResumesAtTheHighestLevel) {
  // The level, the slow time scale and the two tweens must exist before the scene loads, since it
  // is the manager's registration that reads the first and resets the others.
  PlayerPrefs::SetInt("HighScoreLevel", 5);
  runtime().time().timeScale = 0.25f;
  float untagged = 0;
  float spared = 0;
  // Both tweens last 10 s, far longer than the test, so an inactive one was killed and did not
  // simply finish. They differ in the identifier: -90 is on the list a reset spares.
  Engine::Tween doomed = Engine::Tweens::To([&] { return untagged; }, [&](float v) { untagged = v; }, 1, 10);
  Engine::Tween kept = Engine::Tweens::To([&] { return spared; }, [&](float v) { spared = v; }, 1, 10).SetId(-90);
  LoadRecordingScene(false);

  GameManager& loop = Loop();
  EXPECT_EQ(loop.GameState, eGameState::Idle);
  EXPECT_EQ(loop.CurrContinueAmount, 0);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(Storage().CurrentLevel(), 5);
  EXPECT_EQ(Storage().GameOverSessionAttempts(), 0);
  EXPECT_EQ(Storage().GameWonSessionAttempts(), 0);
  EXPECT_TRUE(Storage().IsFirstAttempt()) << "the zero writes at registration are not attempts";
  EXPECT_FALSE(doomed.IsActive());
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(Log().empty()) << "nothing is loaded before the start hook";

  // The first frame runs the start hook, which loads the level: ads and analytics are told first,
  // then the event is raised, and the pool resets last.
  Step();
  EXPECT_EQ(Log(), (Strings{"ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}));
  // The surviving tween writes to a local through a reference, so it is ended before that local
  // goes out of scope.
  kept.Kill();
}

// ---------------------------------------------------------------- operation orders

struct OrderCase {
  const char* operation;
  // The state is assigned directly before the operation and not reached by playing, so a row tests
  // one operation on its own.
  eGameState before;
  std::function<void(GameManager&)> run;
  Strings expected;
  eGameState after;
};

TEST_F(GameLoopTest, EachOperationCallsItsHooksBeforeRaisingItsEvent) {
  PlayerPrefs::SetInt("HighScoreLevel", 3);
  // Rows with the same operation show where the state matters: PauseGame raises its event in
  // Playing, Idle and GameOver alike, but moves to Paused from Playing alone. ResetGame and
  // ResetLevel end in the same four loading entries and differ in the event raised first.
  // GameOver(false) reaches GamePreOver because a fresh run has used 0 of its default limit of 1.
  const OrderCase cases[] = {
      {"StartGame", eGameState::Idle, [](GameManager& g) { g.StartGame(); },
       {"analytics.LevelStarted", "OnLevelStarted"}, eGameState::Playing},
      {"LevelCompleted", eGameState::Playing, [](GameManager& g) { g.LevelCompleted(); },
       {"analytics.LevelCompleted@3", "ads.LevelCompleted@3", "OnLevelCompleted@3"}, eGameState::Finished},
      {"GameOver(false) with a continue left", eGameState::Playing, [](GameManager& g) { g.GameOver(false); },
       {"OnLevelFailed"}, eGameState::GamePreOver},
      {"GameOver(true)", eGameState::Playing, [](GameManager& g) { g.GameOver(true); },
       {"analytics.LevelFailed", "ads.LevelFailed", "OnLevelFailedNoContinue"}, eGameState::GameOver},
      {"LevelContinue", eGameState::GamePreOver, [](GameManager& g) { g.LevelContinue(); },
       {"analytics.LevelContinued", "OnLevelContinue"}, eGameState::Playing},
      {"ResetGame", eGameState::Finished, [](GameManager& g) { g.ResetGame(); },
       {"OnGameReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle},
      {"ResetLevel", eGameState::GameOver, [](GameManager& g) { g.ResetLevel(); },
       {"OnLevelReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle},
      {"LevelLoaded", eGameState::Playing, [](GameManager& g) { g.LevelLoaded(); },
       {"ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Playing},
      {"PauseGame while playing", eGameState::Playing, [](GameManager& g) { g.PauseGame(); }, {"OnGamePause"},
       eGameState::Paused},
      {"PauseGame in Idle", eGameState::Idle, [](GameManager& g) { g.PauseGame(); }, {"OnGamePause"},
       eGameState::Idle},
      {"PauseGame when over", eGameState::GameOver, [](GameManager& g) { g.PauseGame(); }, {"OnGamePause"},
       eGameState::GameOver},
      {"UnPauseGame while paused", eGameState::Paused, [](GameManager& g) { g.UnPauseGame(); }, {"OnGameUnPause"},
       eGameState::Playing},
      {"UnPauseGame in Idle", eGameState::Idle, [](GameManager& g) { g.UnPauseGame(); }, {"OnGameUnPause"},
       eGameState::Idle},
      {"RaiseOnLevelCompleted", eGameState::Playing, [](GameManager& g) { g.RaiseOnLevelCompleted(); },
       {"OnLevelCompleted@3"}, eGameState::Playing},
      {"RaiseOnLevelContinue", eGameState::GamePreOver, [](GameManager& g) { g.RaiseOnLevelContinue(); },
       {"OnLevelContinue"}, eGameState::GamePreOver},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    Restart();
    // Stored ahead of the load because registration resumes at this level; the "@3" entries depend
    // on it.
    PlayerPrefs::SetInt("HighScoreLevel", 3);
    LoadRecordingScene();
    // Comes after the load, which leaves the loop in Idle and the log empty, so the entries
    // compared below come from the operation alone.
    Loop().GameState = c.before;
    c.run(Loop());
    EXPECT_EQ(Log(), c.expected);
    EXPECT_EQ(Loop().GameState, c.after) << BrevikSDKSlim::ToString(Loop().GameState);
  }
}

TEST_F(GameLoopTest, StartedLevelClearsTheContinueCount) {
  LoadRecordingScene();
  // Set by hand after loading, so the zero below is the work of StartGame and not of registration.
  Loop().CurrContinueAmount = 2;
  Loop().StartGame();
  EXPECT_EQ(Loop().CurrContinueAmount, 0);
}

TEST_F(GameLoopTest, CompletedLevelCountsAWinAndRaisesTheLevelAfterTheHooks) {
  PlayerPrefs::SetInt("HighScoreLevel", 7);
  LoadRecordingScene();
  ASSERT_EQ(Storage().CurrentLevel(), 7);
  Loop().StartGame();
  // Removes the entries of StartGame, leaving those of the completion.
  Log().clear();
  Loop().LevelCompleted();
  EXPECT_EQ(Log(), (Strings{"analytics.LevelCompleted@7", "ads.LevelCompleted@7", "OnLevelCompleted@7"}))
      << "hooks and subscribers see the completed level's number";
  // The level goes up after the hooks and the event: the three entries read 7, then storage holds
  // 8. The same value lands under the HighScoreLevel key, from which the next launch resumes.
  EXPECT_EQ(Storage().CurrentLevel(), 8);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScoreLevel"), 8);
  EXPECT_EQ(Storage().GameWonSessionAttempts(), 1);
  EXPECT_EQ(Storage().TotalGameWins(), 1);
  EXPECT_FALSE(Storage().IsFirstAttempt());
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
}

TEST_F(GameLoopTest, CompletingTwiceRaisesEverythingTwice) {
  PlayerPrefs::SetInt("HighScoreLevel", 2);
  LoadRecordingScene();
  Loop().LevelCompleted();
  // The second call starts from Finished and is not filtered out by the state: the first takes the
  // level from 2 to 3, the second from 3 to 4, and each counts a win.
  Loop().LevelCompleted();
  EXPECT_EQ(Log(), (Strings{"analytics.LevelCompleted@2", "ads.LevelCompleted@2", "OnLevelCompleted@2",
                            "analytics.LevelCompleted@3", "ads.LevelCompleted@3", "OnLevelCompleted@3"}));
  EXPECT_EQ(Storage().CurrentLevel(), 4);
  EXPECT_EQ(Storage().TotalGameWins(), 2);
}

TEST_F(GameLoopTest, FinalFailureCountsALossAndCallsEachFailureHookOnce) {
  LoadRecordingScene();
  // Two attempts are already on record for this level, so one loss makes 3, while the session and
  // total counts start at 0 and become 1.
  PlayerPrefs::SetInt("CurrentLevelAttempts", 2);
  Loop().StartGame();
  Loop().GameOver(true);
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_EQ(Storage().GameOverSessionAttempts(), 1);
  EXPECT_EQ(Storage().CurrentLevelAttempts(), 3);
  EXPECT_EQ(Storage().TotalAttempts(), 1);
  EXPECT_FALSE(Storage().IsFirstAttempt());
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "ads.LevelFailed"), 1);
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "analytics.LevelFailed"), 1);
}

TEST_F(GameLoopTest, FailureWithAContinueLeftCountsNothing) {
  LoadRecordingScene();
  Loop().StartGame();
  Loop().GameOver(false);
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);
  // A failure that still offers a continue is not yet a loss; the counters move when GameOver ends
  // the level for good.
  EXPECT_EQ(Storage().GameOverSessionAttempts(), 0);
  EXPECT_EQ(Storage().TotalAttempts(), 0);
  EXPECT_TRUE(Storage().IsFirstAttempt());
}

// ---------------------------------------------------------------- continue rule

TEST_F(GameLoopTest, ContinueLimitDecidesHowManyRevivesAreOffered) {
  struct Case {
    const char* label;
    // When this is false the preference is left alone and the row's limit is ignored, so the first
    // row tests the default.
    bool store;
    int limit;
    int revives;
  };
  // With a limit of 3 the first three failures each end in GamePreOver and the continue count goes
  // 1, 2, 3; the fourth ends in GameOver. A negative limit behaves like 0: the first failure is
  // final.
  const Case cases[] = {
      {"stored default 1", false, 0, 1},
      {"remote 0", true, 0, 0},
      {"remote 3", true, 3, 3},
      {"remote -2", true, -2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    LoadRecordingScene();
    if (c.store) SetContinueLimit(c.limit);
    Loop().StartGame();
    int offered = 0;
    // Four failures are enough for the largest limit here; the bound of 10 keeps a rule that never
    // runs out from looping forever.
    for (int expiry = 0; expiry < 10; ++expiry) {
      Loop().GameOver(false);
      // Leaves the loop in GameOver after the final failure, the state the checks below expect.
      if (Loop().GameState != eGameState::GamePreOver) break;
      ++offered;
      Loop().LevelContinue();
      EXPECT_EQ(Loop().GameState, eGameState::Playing);
      EXPECT_EQ(Loop().CurrContinueAmount, offered);
    }
    EXPECT_EQ(offered, c.revives);
    EXPECT_EQ(Loop().GameState, eGameState::GameOver);
    // However many revives came before, the level counts as one loss and each manager's failure
    // hook is called once.
    EXPECT_EQ(Storage().GameOverSessionAttempts(), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "ads.LevelFailed"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "analytics.LevelFailed"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "OnLevelFailed"), c.revives);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "analytics.LevelContinued"), c.revives);
  }
}

TEST_F(GameLoopTest, ContinueLimitHoldsPerStartedLevel) {
  LoadRecordingScene();
  Loop().StartGame();
  Loop().GameOver(false);
  Loop().LevelContinue();
  // The default limit of 1 was used up by the continue above, so this second failure is final.
  Loop().GameOver(false);
  ASSERT_EQ(Loop().GameState, eGameState::GameOver);
  Loop().ResetGame();
  Loop().StartGame();
  Loop().GameOver(false);
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver) << "a new level offers its revive again";
}

TEST_F(GameLoopTest, ContinueLimitIsReadAtEveryExpiry) {
  LoadRecordingScene();
  Loop().StartGame();
  // Lowered after the level has started: a limit remembered at StartGame would still be 1 and
  // would offer a revive here.
  SetContinueLimit(0);
  Loop().GameOver(false);
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_EQ(Loop().MaxContinueAmount(), 0);
}

// ---------------------------------------------------------------- resets

TEST_F(GameLoopTest, ResetGameKeepsTheLevelAndRestoresTimeScaleAndCounts) {
  PlayerPrefs::SetInt("HighScoreLevel", 4);
  LoadRecordingScene();
  Loop().StartGame();
  // Failing and continuing once brings the continue count to 1, so the zero after the reset means
  // something.
  Loop().GameOver(false);
  Loop().LevelContinue();
  Engine::Time::setTimeScale(0.5f);
  Loop().ResetGame();
  EXPECT_EQ(Storage().CurrentLevel(), 4);
  EXPECT_EQ(Loop().CurrContinueAmount, 0);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(GameLoopTest, ResetSubscribersRunWithTheTimeScaleAlreadyRestored) {
  LoadRecordingScene();
  Engine::Time::setTimeScale(0);
  // Stays at -1 if the handler never runs, so a missing event cannot pass for a restored time
  // scale.
  float seen = -1;
  Subscription probe(GameManagerBase::OnGameReset, [&] { seen = Engine::Time::timeScale(); });
  Loop().ResetGame();
  EXPECT_FLOAT_EQ(seen, 1.0f);
}

TEST_F(GameLoopTest, ResetsSpareOnlyTweensTaggedWithAnExcludedIdentifier) {
  struct Case {
    const char* label;
    bool tagged;
    int id;
    bool survives;
  };
  const Case cases[] = {
      {"untagged", false, 0, false},      {"tagged -90 (no kill on reset)", true, -90, true},
      {"tagged -100 (rate-us rays)", true, -100, true}, {"tagged 1 (the game's)", true, 1, true},
      {"tagged -80 (default)", true, -80, false},       {"tagged 7", true, 7, false},
  };
  // Both resets are put through the same cases, as each has to apply the same list of spared
  // identifiers.
  const std::pair<const char*, std::function<void(GameManager&)>> resets[] = {
      {"ResetGame", [](GameManager& g) { g.ResetGame(); }},
      {"ResetLevel", [](GameManager& g) { g.ResetLevel(); }},
  };
  LoadRecordingScene();
  for (const auto& [resetName, reset] : resets) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(resetName) + ", " + c.label);
      float value = 0;
      bool completed = false;
      Engine::Tween tween = Engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 10);
      // Tells a kill from a completion: both leave the tween inactive, but only a completion would
      // set the flag.
      tween.OnComplete([&] { completed = true; });
      if (c.tagged) tween.SetId(c.id);
      Step();
      reset(Loop());
      EXPECT_EQ(tween.IsActive(), c.survives);
      EXPECT_FALSE(completed) << "killed tweens are not completed";
      // Needed for the survivors: the tween refers to this iteration's locals and would otherwise
      // run on into the next case.
      tween.Kill();
    }
  }
  // An owner-tagged tween is not on the list either.
  float value = 0;
  // Here the tag is an object and not a number; being tagged at all is not enough to be spared.
  Engine::Tween owned =
      Engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 10).SetId(&Loop());
  Loop().ResetGame();
  EXPECT_FALSE(owned.IsActive());
}

// ---------------------------------------------------------------- a failing handler

TEST_F(GameLoopTest, HandlerThatThrowsIsReportedAndTheResetStillLoadsTheLevel) {
  // The engine's events report a throwing handler and go on with the next one,
  // so one faulty listener cannot leave the reset half done.
  LoadRecordingScene();
  std::vector<std::string> reports;
  // Logging is switched on and sent to a list, so the report of the exception can be counted and
  // read.
  Engine::Logger::Default().setLogEnabled(true);
  Engine::Logger::Default().SetSink([&](Engine::LogType, std::string_view text) { reports.emplace_back(text); });
  // Added before the second probe on the same event, so "later" in the log proves that the event
  // went on after the exception.
  Subscription thrower(GameManagerBase::OnGameReset, [] {
    Log().push_back("thrower");
    throw std::runtime_error("room loader exploded");
  });
  Subscription later(GameManagerBase::OnGameReset, [] { Log().push_back("later"); });
  Loop().StartGame();
  Log().clear();

  EXPECT_NO_THROW(Loop().ResetGame());
  EXPECT_EQ(Log(), (Strings{"OnGameReset", "thrower", "later", "ads.LevelLoaded", "analytics.LevelLoaded",
                            "OnLevelLoaded", "pool.Reset"}));
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("room loader exploded"), std::string::npos) << reports[0];
}

TEST_F(GameLoopTest, HandlerThatThrowsOnCompletionDoesNotStopTheLevelAdvance) {
  PlayerPrefs::SetInt("HighScoreLevel", 2);
  LoadRecordingScene();
  // The exception is expected here, so its report is kept out of the test output.
  Engine::Logger::Default().setLogEnabled(false);
  Subscription thrower(GameManagerBase::OnLevelCompleted, [] { throw std::runtime_error("sound bank"); });
  EXPECT_NO_THROW(Loop().LevelCompleted());
  // The level is raised after the event; an exception that escaped from the handler would leave it
  // at 2.
  EXPECT_EQ(Storage().CurrentLevel(), 3);
}

// ---------------------------------------------------------------- debug commands

TEST_F(GameLoopTest, DebugCommandsDoNothingWithDebugModeOff) {
  // Debug commands need a debug build and the switch in the config together; the three rows below
  // are the combinations in which at least one is off.
  struct Gate {
    const char* label;
    bool debugBuild;
    bool assetSwitch;
  };
  const eGameLoopDebugType commands[] = {
      eGameLoopDebugType::Complete,  eGameLoopDebugType::FailedWithRevive, eGameLoopDebugType::Failed,
      eGameLoopDebugType::PrevLevel, eGameLoopDebugType::NextLevel,        eGameLoopDebugType::ResetLevel,
      eGameLoopDebugType::ResetGame, static_cast<eGameLoopDebugType>(42),
  };
  for (const Gate gate : {Gate{"release build, switch off", false, false}, Gate{"release build, switch on", false, true},
                          Gate{"debug build, switch off", true, false}}) {
    SCOPED_TRACE(gate.label);
    Restart();
    PlayerPrefs::SetInt("HighScoreLevel", 4);
    runtime().application().isDebugBuild = gate.debugBuild;
    LoadRecordingScene();
    BrevikSDKSlim::GameConfig::Require().Debug.m_DebugMode = gate.assetSwitch;
    // From Playing with an empty log, any named command that got through would show up as an
    // entry, a new state or a new level.
    Loop().StartGame();
    Log().clear();
    // A limit of 0 is what the revive command would raise to 1, so it exposes that command even if
    // nothing else changed.
    SetContinueLimit(0);
    for (auto command : commands) Loop().SimulateGameLoop(command);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Loop().GameState, eGameState::Playing);
    EXPECT_EQ(Storage().CurrentLevel(), 4);
    EXPECT_EQ(Loop().MaxContinueAmount(), 0) << "the revive command must not raise the limit";
  }
}

TEST_F(GameLoopTest, DebugCommandsDispatchInDebugMode) {
  struct Case {
    eGameLoopDebugType command;
    Strings expected;
    eGameState after;
    int level;
  };
  // From level 4, PrevLevel and NextLevel log the same entries as ResetGame and differ in the
  // level they leave, 3 and 5. Complete also ends at 5, but through the completion hooks. The
  // value 42 matches no command and changes nothing.
  const Case cases[] = {
      {eGameLoopDebugType::Complete, {"analytics.LevelCompleted@4", "ads.LevelCompleted@4", "OnLevelCompleted@4"},
       eGameState::Finished, 5},
      {eGameLoopDebugType::FailedWithRevive, {"OnLevelFailed"}, eGameState::GamePreOver, 4},
      {eGameLoopDebugType::Failed, {"analytics.LevelFailed", "ads.LevelFailed", "OnLevelFailedNoContinue"},
       eGameState::GameOver, 4},
      {eGameLoopDebugType::PrevLevel,
       {"OnGameReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle, 3},
      {eGameLoopDebugType::NextLevel,
       {"OnGameReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle, 5},
      {eGameLoopDebugType::ResetLevel,
       {"OnLevelReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle, 4},
      {eGameLoopDebugType::ResetGame,
       {"OnGameReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}, eGameState::Idle, 4},
      {static_cast<eGameLoopDebugType>(42), {}, eGameState::Playing, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("command " + std::to_string(static_cast<int>(c.command)));
    Restart();
    PlayerPrefs::SetInt("HighScoreLevel", 4);
    runtime().application().isDebugBuild = true;
    LoadRecordingScene();
    BrevikSDKSlim::GameConfig::Require().Debug.m_DebugMode = true;
    Loop().StartGame();
    Log().clear();
    Loop().SimulateGameLoop(c.command);
    EXPECT_EQ(Log(), c.expected);
    EXPECT_EQ(Loop().GameState, c.after);
    EXPECT_EQ(Storage().CurrentLevel(), c.level);
  }
}

TEST_F(GameLoopTest, DebugReviveRaisesALimitOfZeroToOneAndOffersTheRevive) {
  LoadRecordingScene();
  SetContinueLimit(0);
  Loop().StartGame();
  // With a limit of 0 and one continue counted, a revive is out of reach twice over; the command
  // has to raise the limit to 1 and clear the count before the failure can offer one.
  Loop().CurrContinueAmount = 1;
  Loop().SimulateLevelFailedWithRevive();
  EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), 1);
  EXPECT_EQ(Loop().CurrContinueAmount, 0);
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);

  SetContinueLimit(2);
  Loop().SimulateLevelFailedWithRevive();
  EXPECT_EQ(PlayerPrefs::GetInt("MaxContinueAmount"), 2) << "only a limit of 0 is changed";
}

TEST_F(GameLoopTest, PreviousLevelNeverGoesBelowTheFirstLevel) {
  struct Case {
    int defaultStart;
    int level;
    int expected;
  };
  // The result is the larger of level - 1 and the start level: 5 gives 4 with a start of 1, and 3
  // stays 3 with a start of 3. Level 2, already below a start of 3, is lifted to 3.
  const Case cases[] = {{1, 1, 1}, {1, 5, 4}, {3, 3, 3}, {3, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.defaultStart) + ", level " + std::to_string(c.level));
    Restart();
    LoadRecordingScene();
    Storage().DefaultStartlevel = c.defaultStart;
    Storage().setCurrentLevel(c.level);
    Log().clear();
    Loop().SimulatePrevLevel();
    EXPECT_EQ(Storage().CurrentLevel(), c.expected);
    // The reset runs even when the level could not go down.
    EXPECT_EQ(Log(), (Strings{"OnGameReset", "ads.LevelLoaded", "analytics.LevelLoaded", "OnLevelLoaded", "pool.Reset"}));
  }
}

TEST_F(GameLoopTest, NextLevelRaisesTheLevelAndTheHighScoreLevelThenResets) {
  PlayerPrefs::SetInt("HighScoreLevel", 5);
  LoadRecordingScene();
  Loop().SimulateNextLevel();
  EXPECT_EQ(Storage().CurrentLevel(), 6);
  EXPECT_EQ(Storage().HighScoreLevel(), 6);
  // The log opens with the reset, so skipping ahead calls no completion hook.
  EXPECT_EQ(Log().front(), "OnGameReset");
}

// ---------------------------------------------------------------- shipped scene

TEST_F(GameLoopTest, ShippedSceneRunsTheLoopWithItsOwnManagers) {
  PlayerPrefs::SetInt("HighScoreLevel", 2);
  // The scene's own managers write nothing to the log, so just the event entries of the fixture's
  // handlers appear below.
  LoadGameScene();
  Step();
  Log().clear();
  GameManager& loop = Loop();
  loop.StartGame();
  loop.GameOver(false);
  loop.LevelContinue();
  // The one continue of the default limit is spent, so this failure is final and gives the single
  // attempt counted below; the win after the reset then takes the level from 2 to 3.
  loop.GameOver(false);
  loop.ResetGame();
  loop.StartGame();
  loop.LevelCompleted();
  EXPECT_EQ(Log(), (Strings{"OnLevelStarted", "OnLevelFailed", "OnLevelContinue", "OnLevelFailedNoContinue",
                            "OnGameReset", "OnLevelLoaded", "OnLevelStarted", "OnLevelCompleted@2"}));
  EXPECT_EQ(Storage().CurrentLevel(), 3);
  EXPECT_EQ(Storage().TotalAttempts(), 1);
  EXPECT_EQ(Storage().TotalGameWins(), 1);
}

TEST_F(GameLoopTest, EditorResetReturnsToAnIdleRun) {
  LoadRecordingScene();
  Loop().StartGame();
  Loop().CurrContinueAmount = 2;
  Engine::Time::setTimeScale(0.1f);
  Log().clear();
  // Unlike ResetGame, this puts back the state, the continue count and the time scale without
  // loading a level, so the log stays empty.
  Loop().Reset();
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_EQ(Loop().CurrContinueAmount, 0);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Log().empty()) << "no hooks, no events";
}

}  // namespace
