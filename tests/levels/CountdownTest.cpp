// The countdown: its display, what holds it, its expiry and the revive rule,
// and the two ways a level used to both fail and complete: the countdown ran
// out in the second after the last placement, and a drop placed the last item
// behind the revive offer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GamePlay.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::eGameState;

class CountdownTest : public LevelFixture {
 protected:
  std::string Shown() { return PopUps().timerText->text(); }
  float Slider() { return PopUps().timerSlideImage->value(); }
  float Left() { return Home().timer; }
};

TEST_F(CountdownTest, TheDisplayShowsMinutesAndSecondsAndTheShareLeft) {
  struct Row {
    float timer;
    float total;
    const char* text;
    float slider;
  };
  const Row rows[] = {
      {125.9f, 300, "02:05", 125.9f / 300},
      {3720, 60, "61:00", 1},  // 62 minutes: each part is clamped to 0..61
      {59.9f, 60, "00:59", 59.9f / 60},
      {0, 30, "00:00", 0},
      {-0.4f, 30, "00:00", 0},
      {1e9f, 30, "61:40", 1},  // far beyond the clamp, without overflow
      {40, 30, "00:40", 1},    // a revive may push the countdown past its total
      {10, 0, "00:10", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.timer);
    PopUps().TimerDisplay(row.timer, row.total);
    EXPECT_EQ(Shown(), row.text);
    EXPECT_NEAR(Slider(), row.slider, 1e-5);
  }
}

// Converting a float that is not a number to an integer is undefined: the
// display shows zero for it, as for any value below zero.
TEST_F(CountdownTest, ATimerThatIsNotANumberShowsZero) {
  PopUps().TimerDisplay(std::nanf(""), 30);
  EXPECT_EQ(Shown(), "00:00");
  EXPECT_EQ(Slider(), 0);
}

TEST_F(CountdownTest, TheCountdownRunsOnlyWhileTheLevelRunsAndNotWhileHeld) {
  PlaceRoom(BuildRoom({.timer = 20, .totalTime = 20}));
  EXPECT_EQ(Shown(), "00:20");  // the template's value, shown at start
  Seconds(2);
  EXPECT_FLOAT_EQ(Left(), 20);
  StartLevel();
  Seconds(2);
  EXPECT_NEAR(Left(), 20 - 2 - 1.0 / 60, 0.02);
  EXPECT_EQ(Shown(), "00:17");
  EXPECT_NEAR(Slider(), Left() / 20, 1e-4);
  PopUps().TimerStop_Resume();  // the pause toggle holds it
  const float held = Left();
  Seconds(3);
  EXPECT_FLOAT_EQ(Left(), held);
  PopUps().TimerStop_Resume();
  Seconds(1);
  EXPECT_LT(Left(), held - 0.9f);
}

TEST_F(CountdownTest, ExpiryFailsTheLevelOnceAndARevivePicksUpFromTheRemainder) {
  PlaceRoom(BuildRoom({.timer = 1, .totalTime = 30, .timerAdd = 10}));
  StartLevel();
  const std::size_t taps = Played("Tap");
  ASSERT_TRUE(StepUntil([&] { return Loop().GameState != eGameState::Playing; }));
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);
  EXPECT_FALSE(Play().isLevelStart);
  EXPECT_LT(Left(), 0);
  EXPECT_GT(Left(), -0.02f);
  EXPECT_EQ(Shown(), "00:00");  // the last text shown, not a negative one
  EXPECT_EQ(Played("LevelFail"), 1u);
  EXPECT_EQ(Played("Tap"), taps + 1);  // the revive offer's tap sound
  const float remainder = Left();
  Seconds(1);
  EXPECT_FLOAT_EQ(Left(), remainder);  // no further countdown, no second failure
  EXPECT_EQ(Played("LevelFail"), 1u);
  TapBox();  // box taps do not count while failed
  EXPECT_EQ(Box().boxState, BoxState::Pack);

  Revive();
  EXPECT_TRUE(Play().isLevelStart);
  EXPECT_FLOAT_EQ(Left(), remainder + 10);
  ASSERT_TRUE(StepUntil([&] { return Loop().GameState != eGameState::Playing; }, 12));
  // One continue by default: the second expiry ends the level.
  EXPECT_EQ(Loop().GameState, eGameState::GameOver);
  EXPECT_EQ(Played("LevelFail"), 2u);
  EXPECT_EQ(BrevikSDKSlim::StorageManager::Instance().GameOverSessionAttempts(), 1);
}

TEST_F(CountdownTest, AReviveMayPushTheCountdownPastItsTotal) {
  PlaceRoom(BuildRoom({.timer = 0.5f, .totalTime = 8, .timerAdd = 10}));
  StartLevel();
  ASSERT_TRUE(StepUntil([&] { return Loop().GameState == eGameState::GamePreOver; }));
  Revive();
  Step();
  EXPECT_GT(Left(), 8);
  EXPECT_EQ(Slider(), 1);
}

TEST_F(CountdownTest, NoFailureOnceTheLastItemIsPlaced) {
  PlaceRoom(BuildRoom({.items = {"Cup"}, .timer = 1.6f, .totalTime = 30}));
  StartLevel();
  OpenBox();
  ThrowNext();
  Place("Cup");
  ASSERT_GT(Left(), 0);
  ASSERT_LT(Left(), 0.8f);  // less than the second before the completion
  const float atPlacement = Left();
  Seconds(1.5);
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
  EXPECT_FLOAT_EQ(Left(), atPlacement);
  EXPECT_EQ(Played("LevelFail"), 0u);
  EXPECT_EQ(Played("LevelComplete"), 1u);
  EXPECT_EQ(BrevikSDKSlim::StorageManager::Instance().GameOverSessionAttempts(), 0);
}

TEST_F(CountdownTest, NoCompletionBehindTheReviveOfferUntilTheRevive) {
  PlaceRoom(BuildRoom({.items = {"Cup"}, .timer = 1.4f, .totalTime = 30, .timerAdd = 10}));
  StartLevel();
  OpenBox();
  ThrowNext();
  ASSERT_TRUE(StepUntil([&] { return Loop().GameState == eGameState::GamePreOver; }));
  // The item can still be picked up, but its drop sends it back.
  Place("Cup");
  Seconds(1.5);
  EXPECT_EQ(Box().dragObjs.size(), 1u);
  EXPECT_TRUE(glm::length(Item("Cup")->transform()->position() - Box().moveUpPosition->transform()->position()) < 1e-3f);
  EXPECT_EQ(Loop().GameState, eGameState::GamePreOver);
  EXPECT_EQ(Played("LevelComplete"), 0u);

  Revive();
  Place("Cup");
  Seconds(1.1);
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
  EXPECT_EQ(Played("LevelComplete"), 1u);
  EXPECT_EQ(Played("LevelFail"), 1u);
}

}  // namespace
