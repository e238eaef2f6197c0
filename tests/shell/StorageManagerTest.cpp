// Stored player counters: the stored format of each key, the bookkeeping done
// by the in-memory setters, the coin event and the interstitial cool-down
// count-down. The launch count across runs of the app loads the shipped game
// scene (tests/gamescene/StorageLaunchCountTest.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/shell/StorageManager.h"

namespace {

using BrevikSDKSlim::StorageManager;
using BrevikSDKSlim::StorageManagerBase;
using Engine::PlayerPrefs;

// The manager pointer is filled in SetUp, before each test body. A test that calls Restart in its
// body asks StorageManager::Instance() again for the manager of the new run instead of going
// through Storage().
class StorageManagerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    m_Storage = &StorageManager::Instance();  // created on demand, as with no scene
  }
  StorageManager& Storage() { return *m_Storage; }

 private:
  StorageManager* m_Storage = nullptr;
};

// Records every coin event for the life of the guard.
class CoinEvents {
 public:
  // The handler captures only this, so it may be built before m_Seen, which is declared after it.
  // Subscribing waits for the constructor body, when both members exist; an event can therefore
  // never reach an unconstructed list.
  CoinEvents() : m_Handler([this](int amount) { m_Seen.push_back(amount); }) {
    StorageManagerBase::OnCoinsAmountChanged += m_Handler;
  }
  ~CoinEvents() { StorageManagerBase::OnCoinsAmountChanged -= m_Handler; }
  // The handler holds the address of its own guard. A copied guard would carry a handler that
  // still writes to the first one's list, even after that guard is gone.
  CoinEvents(const CoinEvents&) = delete;
  CoinEvents& operator=(const CoinEvents&) = delete;
  const std::vector<int>& seen() const { return m_Seen; }

 private:
  Engine::Delegate<int> m_Handler;
  std::vector<int> m_Seen;
};

// ---------------------------------------------------------------- stored keys

struct IntKey {
  const char* key;
  int defaultValue;
  std::function<int(StorageManager&)> get;
  std::function<void(StorageManager&, int)> set;
};

TEST_F(StorageManagerTest, EachIntegerCounterUsesItsKeyAndDefault) {
  // SetUp has already created the manager, so anything stored up to this point is removed here.
  // Otherwise the first read of a key in the loop might meet a stored value instead of a missing
  // key.
  PlayerPrefs::DeleteAll();
  const IntKey keys[] = {
      {"GameLaunchCount", 0, [](StorageManager& s) { return s.GameLaunchCount(); },
       [](StorageManager& s, int v) { s.setGameLaunchCount(v); }},
      {"CurrentLevelAttempts", 0, [](StorageManager& s) { return s.CurrentLevelAttempts(); },
       [](StorageManager& s, int v) { s.setCurrentLevelAttempts(v); }},
      {"TotalAttempts", 0, [](StorageManager& s) { return s.TotalAttempts(); },
       [](StorageManager& s, int v) { s.setTotalAttempts(v); }},
      {"TotalGameWins", 0, [](StorageManager& s) { return s.TotalGameWins(); },
       [](StorageManager& s, int v) { s.setTotalGameWins(v); }},
      {"HighScore", 0, [](StorageManager& s) { return s.HighScore(); },
       [](StorageManager& s, int v) { s.setHighScore(v); }},
      {"HighScoreLevel", 1, [](StorageManager& s) { return s.HighScoreLevel(); },
       [](StorageManager& s, int v) { s.setHighScoreLevel(v); }},
      {"CoinsAmount", 0, [](StorageManager& s) { return s.CoinsAmount(); },
       [](StorageManager& s, int v) { s.setCoinsAmount(v); }},
      {"TotalVideosWatched", 0, [](StorageManager& s) { return s.TotalVideosWatched(); },
       [](StorageManager& s, int v) { s.setTotalVideosWatched(v); }},
      {"TotalInterstitialsWatched", 0, [](StorageManager& s) { return s.TotalInterstitialsWatched(); },
       [](StorageManager& s, int v) { s.setTotalInterstitialsWatched(v); }},
      {"ExtendedVariablePersistent", 0, [](StorageManager& s) { return s.ExtendedVariablePersistent(); },
       [](StorageManager& s, int v) { s.setExtendedVariablePersistent(v); }},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(k.get(Storage()), k.defaultValue) << "a missing key reads its default";
    k.set(Storage(), 17);
    // Reading through PlayerPrefs with a fallback of -1 bypasses the getter. A setter that wrote
    // to a different key would give -1 here, even if its own getter agreed with it.
    EXPECT_EQ(PlayerPrefs::GetInt(k.key, -1), 17) << "written at once under this exact key";
    PlayerPrefs::SetInt(k.key, -4);
    EXPECT_EQ(k.get(Storage()), -4) << "read from the store at every access; negatives unchanged";
    // The text is a valid number on purpose: it must not be parsed. HighScoreLevel shows this
    // best, since it has to read 1 here, neither 12 nor the 0 that the other counters fall back
    // to.
    PlayerPrefs::SetString(k.key, "12");
    EXPECT_EQ(k.get(Storage()), k.defaultValue) << "a value stored as text reads as the default";
    PlayerPrefs::SetFloat(k.key, 3.0f);
    EXPECT_EQ(k.get(Storage()), k.defaultValue) << "a value stored as a float reads as the default";
  }
}

struct FlagKey {
  const char* key;
  std::function<bool(StorageManager&)> get;
  std::function<void(StorageManager&, bool)> set;
  // What the getter returns when no integer is stored. Only IsVibrationOn has true here, so a
  // missing key means vibration on, but sound effects and music not muted.
  bool absent;
};

TEST_F(StorageManagerTest, SwitchesAreTrueExactlyWhenTheStoredIntegerIsOne) {
  const FlagKey flags[] = {
      {"IsVibrationOn", [](StorageManager& s) { return s.IsVibrationOn(); },
       [](StorageManager& s, bool v) { s.setIsVibrationOn(v); }, true},
      {"IsSFXMuted", [](StorageManager& s) { return s.IsSFXMuted(); },
       [](StorageManager& s, bool v) { s.setIsSFXMuted(v); }, false},
      {"IsMusicMuted", [](StorageManager& s) { return s.IsMusicMuted(); },
       [](StorageManager& s, bool v) { s.setIsMusicMuted(v); }, false},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.key);
    PlayerPrefs::DeleteKey(f.key);
    EXPECT_EQ(f.get(Storage()), f.absent);
    // The rule is equality with 1, not "non-zero", so 2 and -1 read as false. For IsVibrationOn
    // this also separates a wrong integer from a missing key: a stored 2 gives false although its
    // default is true.
    for (const auto& [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
      PlayerPrefs::SetInt(f.key, stored);
      EXPECT_EQ(f.get(Storage()), expected) << "stored " << stored;
    }
    PlayerPrefs::SetString(f.key, "1");
    EXPECT_EQ(f.get(Storage()), f.absent) << "text reads as the default";
    f.set(Storage(), true);
    // The key held text just before the setter ran, so this also shows that the write replaces a
    // value of another type. The fallback of -1 keeps a missing key from passing as the stored 0
    // checked below.
    EXPECT_EQ(PlayerPrefs::GetInt(f.key, -1), 1);
    f.set(Storage(), false);
    EXPECT_EQ(PlayerPrefs::GetInt(f.key, -1), 0);
  }
}

// ---------------------------------------------------------------- CurrentLevel

TEST_F(StorageManagerTest, CurrentLevelZeroesTheAttemptsOnlyWhenItChanges) {
  struct Case {
    const char* label;
    int from;
    int to;
    int attemptsAfter;
  };
  const Case cases[] = {
      {"same value", 4, 4, 3},
      {"higher value", 4, 5, 0},
      {"lower value", 4, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Storage().setCurrentLevel(c.from);
    // The attempts are written after the starting level is set, because that call may itself
    // change the level and zero them. The third case does so: the level is 5 from the case before
    // and returns to 4 first.
    PlayerPrefs::SetInt("CurrentLevelAttempts", 3);
    Storage().setCurrentLevel(c.to);
    EXPECT_EQ(Storage().CurrentLevel(), c.to);
    EXPECT_EQ(Storage().CurrentLevelAttempts(), c.attemptsAfter);
  }
}

TEST_F(StorageManagerTest, CurrentLevelOnlyEverRaisesTheHighScoreLevel) {
  EXPECT_EQ(Storage().HighScoreLevel(), 1) << "default: the first level";
  // The setter compares with the high score level as read, default included. Level 1 is not
  // greater than the default 1, so no key appears; later 5 beats the stored 3, while 2 leaves the
  // 5 alone.
  Storage().setCurrentLevel(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("HighScoreLevel")) << "equal to the default: nothing to store";
  PlayerPrefs::SetInt("HighScoreLevel", 3);
  Storage().setCurrentLevel(5);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScoreLevel"), 5);
  Storage().setCurrentLevel(2);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScoreLevel"), 5);
  EXPECT_EQ(Storage().CurrentLevel(), 2);
}

TEST_F(StorageManagerTest, HighScoreLevelDefaultFollowsTheFirstLevelSetting) {
  // The setting is read at each access, not fixed at creation, so changing it on a live manager
  // moves the default at once. With 4 as the default, level 3 stores nothing and level 6 is the
  // first to create the key.
  Storage().DefaultStartlevel = 4;
  EXPECT_EQ(Storage().HighScoreLevel(), 4);
  Storage().setCurrentLevel(3);
  EXPECT_FALSE(PlayerPrefs::HasKey("HighScoreLevel"));
  Storage().setCurrentLevel(6);
  EXPECT_EQ(PlayerPrefs::GetInt("HighScoreLevel"), 6);
}

TEST_F(StorageManagerTest, CurrentScoreRaisesTheStoredHighScoreOnly) {
  Storage().setCurrentScore(10);
  EXPECT_EQ(Storage().HighScore(), 10);
  Storage().setCurrentScore(4);
  EXPECT_EQ(Storage().CurrentScore(), 4);
  EXPECT_EQ(Storage().HighScore(), 10);
}

// ---------------------------------------------------------------- session attempts

TEST_F(StorageManagerTest, SessionLossesCountAnAttemptOnlyWhenTheyGrow) {
  struct Step {
    int write;
    int levelAttempts;
    int totalAttempts;
    bool firstAttempt;
  };
  // The rows run in order on one manager, and each write is compared with the count left by the
  // row before. The size of a rise is ignored: going from 1 to 3 moves both attempt counters from
  // 1 to 2. The fifth row shows that IsFirstAttempt stays false once an attempt has been counted,
  // even with the session count back at 0.
  const Step steps[] = {
      {0, 0, 0, true},   // registration's reset adds nothing
      {1, 1, 1, false},  // one final failure
      {1, 1, 1, false},  // the same count again adds nothing
      {3, 2, 2, false},  // a jump still adds one
      {0, 2, 2, false},  // lowering stores the value but adds nothing
      {1, 3, 3, false},  // and the next rise counts again
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("write " + std::to_string(s.write));
    Storage().setGameOverSessionAttempts(s.write);
    EXPECT_EQ(Storage().GameOverSessionAttempts(), s.write);
    EXPECT_EQ(Storage().CurrentLevelAttempts(), s.levelAttempts);
    EXPECT_EQ(Storage().TotalAttempts(), s.totalAttempts);
    EXPECT_EQ(Storage().IsFirstAttempt(), s.firstAttempt);
    EXPECT_EQ(Storage().TotalGameWins(), 0);
  }
}

TEST_F(StorageManagerTest, SessionWinsCountAWinOnlyWhenTheyGrow) {
  struct Step {
    int write;
    int totalWins;
    bool firstAttempt;
  };
  // The same growth rule as for losses, again cumulative: 1 to 4 adds a single win, falling to 0
  // adds none, and the next 1 brings the total to 3. A win ends the first attempt although no
  // attempt counter moves.
  const Step steps[] = {{0, 0, true}, {1, 1, false}, {1, 1, false}, {4, 2, false}, {0, 2, false}, {1, 3, false}};
  for (const auto& s : steps) {
    SCOPED_TRACE("write " + std::to_string(s.write));
    Storage().setGameWonSessionAttempts(s.write);
    EXPECT_EQ(Storage().GameWonSessionAttempts(), s.write);
    EXPECT_EQ(Storage().TotalGameWins(), s.totalWins);
    EXPECT_EQ(Storage().IsFirstAttempt(), s.firstAttempt);
    EXPECT_EQ(Storage().TotalAttempts(), 0) << "wins are not attempts";
    EXPECT_EQ(Storage().CurrentLevelAttempts(), 0);
  }
}

TEST_F(StorageManagerTest, StoredTotalsAddToWhatEarlierRunsLeft) {
  // The totals are put straight into the store, where no in-memory counter knows of them. Reaching
  // 10 and 6 requires the setters to read the stored total and add one, not to write the session
  // count.
  PlayerPrefs::SetInt("TotalAttempts", 9);
  PlayerPrefs::SetInt("TotalGameWins", 5);
  Storage().setGameOverSessionAttempts(1);
  Storage().setGameWonSessionAttempts(1);
  EXPECT_EQ(Storage().TotalAttempts(), 10);
  EXPECT_EQ(Storage().TotalGameWins(), 6);
}

TEST_F(StorageManagerTest, InMemoryCountersStartAgainAtEveryRun) {
  Storage().setCurrentLevel(6);
  Storage().setGameOverSessionAttempts(2);
  Storage().setGameWonSessionAttempts(1);
  Storage().setCurrentScore(40);
  Restart();
  // Fetched anew because Restart begins another run. The high score level of 6 and high score of
  // 40 checked below were stored as side effects of setCurrentLevel(6) and setCurrentScore(40).
  StorageManager& next = StorageManager::Instance();
  EXPECT_EQ(next.CurrentLevel(), 0);
  EXPECT_EQ(next.GameOverSessionAttempts(), 0);
  EXPECT_EQ(next.GameWonSessionAttempts(), 0);
  EXPECT_EQ(next.CurrentScore(), 0);
  EXPECT_TRUE(next.IsFirstAttempt());
  EXPECT_EQ(next.HighScoreLevel(), 6) << "the stored values stay";
  EXPECT_EQ(next.HighScore(), 40);
}

// ---------------------------------------------------------------- coins

TEST_F(StorageManagerTest, EveryCoinWriteIsAnnouncedEvenWhenUnchanged) {
  CoinEvents events;
  Storage().setCoinsAmount(5);
  Storage().setCoinsAmount(5);
  Storage().setCoinsAmount(-3);
  EXPECT_EQ(events.seen(), (std::vector<int>{5, 5, -3}));
  EXPECT_EQ(Storage().CoinsAmount(), -3) << "not validated";
}

TEST_F(StorageManagerTest, CoinSubscribersReadTheNewAmountFromTheStore) {
  // The start value of -1 is neither the amount before the write nor the new one, so it also
  // reveals a handler that was never called.
  int readBack = -1;
  Engine::Delegate<int> reader([&](int) { readBack = StorageManager::Instance().CoinsAmount(); });
  StorageManagerBase::OnCoinsAmountChanged += reader;
  Storage().setCoinsAmount(21);
  // The handler refers to the local readBack and the event belongs to the class, not to this test,
  // so it has to be removed before the function returns.
  StorageManagerBase::OnCoinsAmountChanged -= reader;
  EXPECT_EQ(readBack, 21) << "stored before the event is raised";
}

// ---------------------------------------------------------------- cool-down

TEST_F(StorageManagerTest, CoolDownStepsAtTheFirstFramePastEachSecondOfScaledTime) {
  struct Case {
    const char* label;
    float timeScale;
    int frames;
    std::vector<int> stepFrames;
  };
  // The gathered time must be greater than one second and restarts from zero after a step. At
  // scale 1, four frames of 0.25 s make exactly 1.0, so the fifth steps; at scale 0.5, eight
  // frames of 0.125 s do, so the ninth steps. These fractions are exact in binary, which keeps the
  // boundary reliable. The extra frames after the third step show that the counter stays at 0 and
  // does not go negative.
  const Case cases[] = {
      {"time scale 1", 1.0f, 20, {5, 10, 15}},
      {"time scale 0.5", 0.5f, 30, {9, 18, 27}},
      {"time scale 0 holds it", 0.0f, 40, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    StorageManager& storage = StorageManager::Instance();
    runtime().time().timeScale = c.timeScale;
    storage.InterstitialCoolDownCounter = 3;
    std::vector<int> steps;
    for (int frame = 1; frame <= c.frames; ++frame) {
      const int before = storage.InterstitialCoolDownCounter;
      Step(0.25);
      if (storage.InterstitialCoolDownCounter != before) steps.push_back(frame);
    }
    EXPECT_EQ(steps, c.stepFrames);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 3 - static_cast<int>(c.stepFrames.size()));
  }
}

TEST_F(StorageManagerTest, CoolDownKeepsATimeGatheredWhenTheCounterWasClearedElsewhere) {
  Step();  // the start step
  StorageManager& storage = Storage();
  storage.InterstitialCoolDownCounter = 2;
  for (int i = 0; i < 3; ++i) Step(0.25);  // 0.75 s gathered
  storage.InterstitialCoolDownCounter = 0;  // cleared by the ads manager
  for (int i = 0; i < 8; ++i) Step(0.25);  // nothing is gathered while it is 0
  storage.InterstitialCoolDownCounter = 1;
  // The 0.75 s from before plus 0.25 s gives 1.0, which is not yet past the second. Starting from
  // nothing, the step would have needed five frames instead of two.
  Step(0.25);
  EXPECT_EQ(storage.InterstitialCoolDownCounter, 1) << "exactly 1.0 s does not count";
  Step(0.25);
  EXPECT_EQ(storage.InterstitialCoolDownCounter, 0) << "the carried 0.75 s made this step come early";
}

TEST_F(StorageManagerTest, CoolDownDropsTheExcessOfALongFrame) {
  Step();
  StorageManager& storage = Storage();
  storage.InterstitialCoolDownCounter = 5;
  Step(2.5);
  EXPECT_EQ(storage.InterstitialCoolDownCounter, 4) << "one step per frame at most";
  // If the 1.5 s left over from the long frame had been kept, this frame would already step.
  // Instead the time starts from zero: 0.9 s is too little, and the next 0.2 s brings it to 1.1.
  Step(0.9);
  EXPECT_EQ(storage.InterstitialCoolDownCounter, 4) << "the excess 1.5 s was dropped";
  Step(0.2);
  EXPECT_EQ(storage.InterstitialCoolDownCounter, 3);
}

// ---------------------------------------------------------------- debug tools

TEST_F(StorageManagerTest, ClearPreferencesDeletesEveryKeyOfTheStore) {
  Storage().setCoinsAmount(3);
  // A key outside the counters and switches tested above, stored without the manager. It shows
  // that the whole store is emptied, not just a list of the manager's own keys.
  PlayerPrefs::SetString("FlushDeviceConfig", "1");
  Storage().ClearPreferences();
  EXPECT_FALSE(PlayerPrefs::HasKey("CoinsAmount"));
  EXPECT_FALSE(PlayerPrefs::HasKey("GameLaunchCount"));
  EXPECT_FALSE(PlayerPrefs::HasKey("FlushDeviceConfig"));
}

TEST_F(StorageManagerTest, OpenPersistentPathOpensTheDataFolderAsAFileLink) {
  Storage().OpenPersistentPath();
  const auto& opened = runtime().application().openedUrls;
  // ASSERT rather than EXPECT, because the next check indexes the first entry and must not run on
  // an empty list.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "file://" + dataDir().string());
}

}  // namespace
