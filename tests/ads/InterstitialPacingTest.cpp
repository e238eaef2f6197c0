// The interstitial pacing rules as sequences: per case the remote counters,
// the minimum level, and per event the outcome, the cool-down left and whether
// an ad is loaded, with the events that earn an interstitial. Then the time-
// based mode, and the ads manager's level-load check (first attempt, a
// rewarded video since the last load, the stored attempts kept).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;

// Stands in for the ads manager towards the handler: it answers whether an ad is loaded and counts
// the requests. It shows nothing, so the pacing is tested without a network.
class RecordingHost : public InterstitialHandler::Host {
 public:
  bool loaded = true;
  int requests = 0;
  bool IsInterstitialLoaded() override { return loaded; }
  void RequestPacedInterstitial() override { ++requests; }
};

// One level end: 'C' completed or 'F' failed, the cool-down seconds left, and
// whether an interstitial is loaded.
struct Event {
  // The defaults describe the plain case, so {'C'} is a completed level with the cool-down over
  // and an ad loaded.
  char outcome;
  int coolDown = 0;
  bool loaded = true;
};

struct Sequence {
  const char* name;
  // A count of N earns an interstitial at every Nth level end of that outcome; 0 turns counting
  // off for it.
  int completedEvery;
  int failedEvery;
  std::vector<Event> events;
  std::string shows;  // per event: 'S' an interstitial is requested, '.' none
};

class PacingTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    remote();
    storage();
  }

  // Plays the events through one handler, which carries its counters and its pending state from
  // event to event, and writes one letter for each. A request is seen as a rise in host.requests
  // across the call. The handler must be new, or the previous case's state would shift the
  // letters.
  std::string Run(const Sequence& s, InterstitialHandler& handler, RecordingHost& host) {
    remote().InterstitialLevelCompleteCounter.setValue(s.completedEvery);
    remote().InterstitialLevelFailedCounter.setValue(s.failedEvery);
    std::string shows;
    for (const Event& e : s.events) {
      // Nothing counts down by itself here: the seconds left are written before each event, so
      // {'C', 5} followed by {'C', 3} is a cool-down still running.
      storage().InterstitialCoolDownCounter = e.coolDown;
      host.loaded = e.loaded;
      const int before = host.requests;
      handler.TryShowInterstitial(e.outcome == 'C' ? InterstitialType::LevelCompleted : InterstitialType::LevelFailed);
      shows += host.requests > before ? 'S' : '.';
    }
    return shows;
  }
};

std::vector<Event> Repeat(char outcome, int n) { return std::vector<Event>(static_cast<std::size_t>(n), Event{outcome}); }

// The last case traced: the completion is due but nothing is loaded, so it becomes pending. The
// next failure is not counted. The third event finds an ad and delivers the pending one. Two more
// failures are then needed, giving "..S.S"; had the blocked failure counted, the second S would
// come one event earlier.
TEST_F(PacingTest, LevelEndSequences) {
  // In the two-completion cases the counter goes 2, 1, 0 and is due at 0. What follows depends on
  // why the ad had to wait. After a running cool-down the next one comes two completions after the
  // delivery. After a missing ad the counter has stayed at 0, and the next one comes three
  // completions after it.
  const std::vector<Sequence> cases = {
      {"remote defaults never earn one", 0, 0, {{'C'}, {'C'}, {'F'}, {'F'}, {'C'}, {'F'}}, "......"},
      {"every 2nd completion", 2, 0, Repeat('C', 6), ".S.S.S"},
      {"every completion", 1, 0, Repeat('C', 3), "SSS"},
      {"every 3rd failure, completions not counted", 0, 3, {{'F'}, {'C'}, {'F'}, {'C'}, {'F'}, {'F'}}, "....S."},
      {"outcomes count apart", 2, 2, {{'C'}, {'F'}, {'C'}, {'F'}}, "..SS"},
      {"cool-down running when due: pending, shown by the next event of either outcome",
       2, 0, {{'C'}, {'C', 5}, {'F'}, {'C'}, {'C'}}, "..S.S"},
      {"pending waits while the cool-down still runs", 2, 0, {{'C'}, {'C', 5}, {'C', 3}, {'C', 1}, {'C'}}, "....S"},
      {"nothing loaded when due: pending, counter kept at 0, then one event longer",
       2, 0, {{'C'}, {'C', 0, false}, {'C'}, {'C'}, {'C'}, {'C'}}, "..S..S"},
      {"a pending interstitial blocks counting of both outcomes",
       1, 2, {{'C', 0, false}, {'F', 0, false}, {'F'}, {'F'}, {'F'}}, "..S.S"},
  };
  for (const Sequence& s : cases) {
    // The handler keeps a reference to the host, so the host is declared first and is destroyed
    // last.
    RecordingHost host;
    InterstitialHandler handler(host);
    EXPECT_EQ(Run(s, handler, host), s.shows) << s.name;
  }
}

TEST_F(PacingTest, CountersRefillFromTheRemoteNumberWhenRead) {
  RecordingHost host;
  InterstitialHandler handler(host);
  // Set after the handler is built, so the 3 read below shows that the remote number is fetched at
  // the read and not at construction. Until then the field holds -1.
  remote().InterstitialLevelCompleteCounter.setValue(3);
  EXPECT_EQ(handler.levelCompleteCounterField(), -1);
  EXPECT_EQ(handler.InterstitialLevelCompleteCounter(), 3);
  handler.DecreaseInterstitialCounter(InterstitialType::LevelCompleted);
  EXPECT_EQ(handler.GetInterstitialCounter(InterstitialType::LevelCompleted), 2);
  // Time-based mode has no counter of its own, so it reads as 0 and never counts as positive.
  EXPECT_EQ(handler.GetInterstitialCounter(InterstitialType::TimeBased), 0);
  EXPECT_TRUE(handler.IsInterstitialRemoteLevelCompletedCounterPositive());
  EXPECT_FALSE(handler.IsInterstitialRemoteLevelFailedCounterPositive());
  EXPECT_FALSE(handler.IsInterstitialRemoteCounterPositive(InterstitialType::TimeBased));
}

TEST_F(PacingTest, TheMinimumLevelPassesAtEqualAndStopsEverythingBelow) {
  remote().InterstitialMinLevel.setValue(3);
  remote().InterstitialLevelCompleteCounter.setValue(1);
  RecordingHost host;
  InterstitialHandler handler(host);
  struct Step {
    int level;  // as analytics numbers it
    bool loaded;
    bool shows;
  };
  // One handler goes through all the steps, so the pending state of the third is still there in
  // the fourth and fifth. With a counter of 1 each counted completion is due, which leaves the
  // level and the loaded flag to decide.
  const std::vector<Step> steps = {
      {2, true, false},   // below: not even counted
      {3, true, true},    // equal passes
      {3, false, false},  // due but nothing loaded: pending
      {2, true, false},   // below: the pending one is not delivered either
      {4, true, true},    // delivered
  };
  for (const Step& s : steps) {
    // Storage numbers levels from a lower base than analytics does: analytics level 3 is stored as
    // 2.
    storage().setCurrentLevel(s.level - InterstitialHandler::k_LevelNumberBase);
    host.loaded = s.loaded;
    const int before = host.requests;
    handler.TryShowInterstitial(InterstitialType::LevelCompleted);
    EXPECT_EQ(host.requests > before, s.shows) << "level " << s.level;
  }
}

TEST_F(PacingTest, TimeBasedModeAsksAtEveryLoadOnceTheCoolDownIsOverLoadedOrNot) {
  RecordingHost host;
  InterstitialHandler handler(host);
  remote().InterstitialLevelCompleteCounter.setValue(2);
  struct Step {
    int coolDown;
    bool loaded;
    bool shows;
  };
  // The handler asks even when nothing is loaded and leaves that case to the host. A cool-down
  // below zero counts as over, like 0. Three of the four steps ask, which is the 3 expected again
  // at the end.
  for (const Step& s : std::vector<Step>{{0, true, true}, {0, false, true}, {5, true, false}, {-1, false, true}}) {
    storage().InterstitialCoolDownCounter = s.coolDown;
    host.loaded = s.loaded;
    const int before = host.requests;
    handler.TryShowInterstitial(InterstitialType::TimeBased);
    EXPECT_EQ(host.requests > before, s.shows) << "cool-down " << s.coolDown;
  }
  EXPECT_EQ(handler.levelCompleteCounterField(), -1) << "counters are not touched";
  EXPECT_FALSE(handler.IsInterstitialPendingToShow());

  remote().IsInterstitialEnabled.setValue(false);
  storage().InterstitialCoolDownCounter = 0;
  handler.TryShowInterstitial(InterstitialType::TimeBased);
  EXPECT_EQ(host.requests, 3) << "the remote switch stops every mode";
}

// ---------------------------------------------------------------- the manager's level hooks

class LevelHookTest : public PacingTest {
 protected:
  void SetUp() override {
    PacingTest::SetUp();
    Engine::GameObject* go = Engine::GameObject::Create("Ads");
    network = go->AddComponent<FakeNetwork>();
    manager = go->AddComponent<AdsManager>();
    manager->m_MediationNetwork = network;
    // InitMediation hands its callback to the network, so the network must be wired first. The
    // fake keeps the callback until the test runs it, which completes the initialisation.
    manager->InitMediation();
    network->initCallback();
    // Every completion is due, so a missing interstitial in these tests comes from the manager's
    // own check, unless a test changes the numbers.
    remote().InterstitialLevelCompleteCounter.setValue(1);
  }
  long Shows() const { return network->Count("ShowInterstitial"); }

  FakeNetwork* network = nullptr;
  AdsManager* manager = nullptr;
};

TEST_F(LevelHookTest, TheFirstLoadOfARunOffersNothingAndLaterOnesSeeTheLevelJustPlayed) {
  remote().InterstitialMinLevel.setValue(5);
  // The game has already moved on to the next level when the load happens, so the check must look
  // one level back: 6 - 1 = 5, which passes the minimum of 5 at equal.
  storage().setCurrentLevel(5);  // analytics level 6; the level just played is 5
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 0) << "first attempt of the run";

  storage().setGameWonSessionAttempts(1);
  manager->LevelCompleted();
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 1);

  // Analytics level 6 itself would pass this minimum. The refusal shows that the level just played
  // is the one compared.
  remote().InterstitialMinLevel.setValue(6);
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 1) << "level 5 was played, below the minimum 6";
}

TEST_F(LevelHookTest, TheCheckReadsTheLevelWithoutWritingIt) {
  storage().setCurrentLevel(4);
  storage().setGameOverSessionAttempts(1);  // a failure: attempts 1, not the first attempt
  storage().setGameOverSessionAttempts(2);
  ASSERT_EQ(storage().CurrentLevelAttempts(), 2);
  manager->LevelFailed();
  // Changed after the failure was reported but before the load: the number is read during the
  // check, so it still takes effect.
  remote().InterstitialLevelFailedCounter.setValue(1);
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 1);
  EXPECT_EQ(storage().CurrentLevel(), 4);
  EXPECT_EQ(storage().CurrentLevelAttempts(), 2) << "the stored attempts survive the level load";
  // Stored level 4 is analytics level 5. The check sees 4 for its duration, and an offset left in
  // place would shift every later level comparison.
  EXPECT_EQ(manager->interstitialHandler().CurrentLevel(), 5) << "the offset is gone after the check";
}

TEST_F(LevelHookTest, ARewardedVideoSinceTheLastLoadSkipsOneCheck) {
  storage().setGameWonSessionAttempts(1);
  manager->LevelCompleted();
  manager->ShowRewardVideo({}, {}, "LevelCompleted_ClaimRV");  // the fake closes it with success
  // This load uses up the rewarded-video flag instead of offering an ad. The next one offers it
  // without another LevelCompleted, so the last outcome is remembered.
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 0);
  EXPECT_FALSE(manager->isRewardVideoShownOnThisLevel());
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 1);
}

TEST_F(LevelHookTest, EitherRemoteCoolDownAboveZeroMakesTheCheckTimeBased) {
  storage().setGameWonSessionAttempts(1);
  remote().InterstitialLevelCompleteCounter.setValue(0);  // level counting would never ask
  remote().RewardVideoCoolDown.setValue(20);
  storage().InterstitialCoolDownCounter = 0;
  // Time-based mode makes the handler ask regardless of what is loaded, so the manager has to
  // catch the empty case: it requests a load and sends no ShowInterstitial to the network.
  network->interstitialAvailable = false;
  manager->LevelFailed();
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 0) << "nothing loaded: the fallback plays instead";
  EXPECT_EQ(network->Count("LoadInterstitial"), 1);
  network->interstitialAvailable = true;
  manager->LevelLoaded();
  EXPECT_EQ(Shows(), 1);
}

}  // namespace
