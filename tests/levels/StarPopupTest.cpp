// The room's star popup in the shipped game scene: it is what the
// level-completed screen shows, it pays its stars the first time a room is
// completed and then resets the game, a room completed before pays nothing,
// and a claim acts once per showing however often it is pressed.
#include <gtest/gtest.h>

#include <vector>

#include "LevelTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceJournal.h"
#include "engine/ui/Button.h"
#include "src/levels/LevelComplSnug.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/Screen_LevelCompleted.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::GameManagerBase;
using BrevikSDKSlim::StorageManager;

// Listens to the game's reset and star-total events and notes when each came, so the tests can
// check the order and the delay of payment and reset.
class StarPopupTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Kept as members because removing a listener needs the same delegate that was added.
    m_OnReset = Engine::Delegate<>([this] { m_Resets.push_back(Now()); });
    m_OnCoins = Engine::Delegate<int>([this](int total) {
      m_Totals.push_back(total);
      m_LastCoinAt = Now();
    });
    GameManagerBase::OnGameReset += m_OnReset;
    BrevikSDKSlim::StorageManagerBase::OnCoinsAmountChanged += m_OnCoins;
  }
  void TearDown() override {
    // The events are static and outlive the fixture, while the listeners hold a pointer to it.
    // Left in place, they would be called on a destroyed object in a later test.
    GameManagerBase::OnGameReset -= m_OnReset;
    BrevikSDKSlim::StorageManagerBase::OnCoinsAmountChanged -= m_OnCoins;
    LevelFixture::TearDown();
  }
  // Unscaled, so a changed time scale does not distort the measured delays.
  double Now() { return runtime().time().unscaledTime; }

  // Room 0 through the loader, played to its completion; returns the popup once shown.
  LevelComplSnug& CompleteRoom() {
    EnterRoom(0);
    StartLevel();
    PlayThrough();
    auto* popup = runtime().FindObjectOfType<LevelComplSnug>();
    EXPECT_NE(popup, nullptr) << "the completed screen shows no star popup";
    return *popup;
  }
  // Goes by the child's name under the popup and does not check for null, so the popup must
  // contain a "Claim Button".
  Engine::Button& ClaimButton(LevelComplSnug& popup) {
    return *popup.transform()->Find("Claim Button")->gameObject()->GetComponent<Engine::Button>();
  }

  Engine::Delegate<> m_OnReset;
  Engine::Delegate<int> m_OnCoins;
  std::vector<double> m_Resets;
  std::vector<int> m_Totals;
  double m_LastCoinAt = -1;
};

TEST_F(StarPopupTest, TheCompletedScreenShowsTheStarPopupWithTheRoomsPictureAndNoOtherReward) {
  LevelComplSnug& popup = CompleteRoom();
  auto& menus = BrevikSDKSlim::MenuManagerBase::Instance();
  EXPECT_TRUE(menus.IsScreenOpened("Screen_LevelCompleted"));
  EXPECT_TRUE(popup.gameObject()->activeInHierarchy());
  EXPECT_EQ(popup.roomLevelCompl->sprite(), PopUps().unlockManagerRoom->Room(0)->unlockRoom.levelCompl);
  auto* kit = menus.GetMenuScreen<BrevikSDKSlim::Screen_LevelCompleted>();
  ASSERT_NE(kit, nullptr);
  EXPECT_FALSE(kit->m_NoThanks || kit->m_ClaimRV) << "the kit's own reward would pay a second time";
  // Time enough for a payment that starts by itself to show in the totals.
  Seconds(5);
  EXPECT_TRUE(m_Totals.empty()) << "nothing pays before the claim";
}

TEST_F(StarPopupTest, AFirstCompletionPaysTheStarsOneByOneThenResetsHalfASecondAfterTheLast) {
  LevelComplSnug& popup = CompleteRoom();
  ASSERT_EQ(popup.amountStar, 3);
  Engine::Services::ServiceJournal::Get().Clear();
  // Cash sounds from before the claim are taken as the base, so only the three stars are counted.
  const std::size_t cash = Played("CashCollect");
  // Pressed through the widget rather than by calling ClaimBtn, so the button's wiring is covered
  // too.
  ClaimButton(popup).Press();
  ASSERT_TRUE(StepUntil([&] { return !m_Resets.empty(); }));
  // Three separate writes, each raising the total by one from zero, not a single write of 3.
  EXPECT_EQ(m_Totals, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Played("CashCollect"), cash + 3);
  EXPECT_GE(Engine::Services::ServiceJournal::Get().CallsOf("haptics").size(), 3u);
  // Counted from the landing of the last star, not from the claim.
  EXPECT_NEAR(m_Resets[0] - m_LastCoinAt, LevelComplSnug::k_ResetDelay, 0.05);
  Seconds(1);  // the reset marks the room completed
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("LivingRoom"), 1);
  EXPECT_EQ(StorageManager::Instance().CoinsAmount(), 3);
}

TEST_F(StarPopupTest, ARoomCompletedBeforePaysNothingAndResetsHalfASecondAfterTheClaim) {
  Engine::PlayerPrefs::SetInt("LivingRoom", 1);
  // The scene was loaded before the key was written, so the room has to look at it again.
  PopUps().unlockManagerRoom->Room(0)->CheckUnlock();
  LevelComplSnug& popup = CompleteRoom();
  EXPECT_FALSE(popup.OnceTimeStar());
  const double claimAt = Now();
  popup.ClaimBtn();
  ASSERT_TRUE(StepUntil([&] { return !m_Resets.empty(); }));
  EXPECT_TRUE(m_Totals.empty());
  // With no stars to wait for, the delay runs from the claim itself.
  EXPECT_NEAR(m_Resets[0] - claimAt, LevelComplSnug::k_ResetDelay, 0.05);
}

TEST_F(StarPopupTest, RepeatedClaimsPayAndResetOnce) {
  LevelComplSnug& popup = CompleteRoom();
  popup.ClaimBtn();
  Frames(3);
  popup.ClaimBtn();  // while the stars fly
  ASSERT_TRUE(StepUntil([&] { return !m_Resets.empty(); }));
  popup.ClaimBtn();  // after the last one landed
  // Gives a second payment or reset from the extra claims time to happen before the counts are
  // read.
  Seconds(2);
  EXPECT_EQ(m_Totals.size(), 3u);
  EXPECT_EQ(m_Resets.size(), 1u);
  EXPECT_EQ(StorageManager::Instance().CoinsAmount(), 3);
}

}  // namespace
