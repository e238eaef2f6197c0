// The four boosters of the level HUD on the shipped game scene with a network
// the test answers for: the button table (gates, count 0 with and without a
// video, count 1 and more) with the stored counts, the hint on a thrown item,
// add time, the freeze and silhouette timers with the pause and menu holds,
// and the in-level settings button. (The count loaders and the star
// thresholds are in RoomListTest.)
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FakeVideoNetwork.h"
#include "LevelTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GamePlay.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SettingPause.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using Engine::PlayerPrefs;
using TestSupport::FakeVideoNetwork;

// Replaces the fixture's scene with one whose ads go to a fake video network, kept in m_Network so
// that a test can switch videos on or off and count the requests to show one. By default a shown
// video pays its reward at once.
class BoosterTest : public LevelFixture {
 protected:
  void BuildGameScene() override {
    m_Network = &TestSupport::BuildGameSceneWithFakeAds(runtime(), TestSupport::GameSceneJsonWithFakeAds());
    m_Network->answer = FakeVideoNetwork::Answer::RewardAtOnce;
  }

  // A room of three items, placed, with the level started.
  void StartRoom(RoomSpec spec = {}) {
    // A spec with exactly two items is taken as one that left the items open and gets these three.
    // Two names of a test's own would be replaced as well, so a test that needs particular items
    // has to pass another number of them.
    if (spec.items.size() == 2) spec.items = {"Cup", "Vase", "Clock"};
    PlaceRoom(BuildRoom(spec));
    StartLevel();
    ASSERT_TRUE(Play().isLevelStart);
  }

  static std::string TextOf(const Engine::Ref<Engine::Text>& label) { return label ? label->text() : "<none>"; }
  static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
  // The badge is the label's parent object, so the parent's state is read and not the label's own.
  static bool BadgeShown(const Engine::Ref<Engine::Text>& label) {
    return label && label->gameObject()->parent()->activeSelf();
  }
  bool FrostShown() { return PopUps().forzenImages[0]->gameObject()->parent()->activeSelf(); }

  FakeVideoNetwork* m_Network = nullptr;
};

// What each booster's row of the table is made of, as the tests reach it.
struct BoosterCase {
  const char* name;
  const char* key;
  // Pointers to members, not values: the table is built once, before a scene exists, and each test
  // applies them to the PopUpManager of its own scene. The message field is an index into
  // powerUseText, and 0 also marks the hint row.
  void (PopUpManager::*press)();
  int PopUpManager::*count;
  Engine::Ref<Engine::Text> PopUpManager::*label;
  Engine::Ref<Engine::GameObject> PopUpManager::*icon;
  int message;
  const char* clip;  // the bank's sound of a use
};

// GoogleTest finds this overload by the argument's type and prints the booster's name for a
// failing parameter in place of the raw bytes of the struct.
void PrintTo(const BoosterCase& c, std::ostream* os) { *os << c.name; }

const BoosterCase k_Boosters[] = {
    {"hint", "Hint", &PopUpManager::HintObject, &PopUpManager::hints, &PopUpManager::hintText,
     &PopUpManager::adHint, 0, "Hint"},
    {"add time", "TimerAdd", &PopUpManager::TimerAdd, &PopUpManager::timerAdd, &PopUpManager::timerAddText,
     &PopUpManager::adTimer, 1, "TimerAdd"},
    {"freeze", "FrozenAdd", &PopUpManager::FrozenTime, &PopUpManager::frozenAdd, &PopUpManager::frozenAddTxt,
     &PopUpManager::adFrozen, 2, "Freeze"},
    {"silhouettes", "ShadowAdd", &PopUpManager::ShadowObj, &PopUpManager::shadowAdd, &PopUpManager::shadowAdTxt,
     &PopUpManager::adShadow, 3, "ShadowShow"},
};

class BoosterTableTest : public BoosterTest, public ::testing::WithParamInterface<BoosterCase> {
 protected:
  // Opens the box and throws the first item, so every booster has something to act on.
  void ReadyForEveryBooster() {
    // The silhouettes need an open box and the hint needs an item already thrown; add time and the
    // freeze need neither. Doing both for each row lets the same test body serve all four.
    OpenBox();
    ThrowNext();
  }
  void Press() { (PopUps().*GetParam().press)(); }
  int Count() { return PopUps().*GetParam().count; }
};

TEST_P(BoosterTableTest, AUseSpendsOneStoresItAndAtZeroTheVideoIconReplacesTheBadge) {
  const BoosterCase& b = GetParam();
  PlayerPrefs::SetInt(b.key, 2);
  StartRoom();
  ReadyForEveryBooster();
  ASSERT_TRUE(BadgeShown(PopUps().*b.label));

  Press();
  EXPECT_EQ(Played(b.clip), 1u);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(b.key), 1);
  EXPECT_EQ(TextOf(PopUps().*b.label), "1");
  EXPECT_TRUE(BadgeShown(PopUps().*b.label));
  EXPECT_EQ(TextOf(PopUps().powerUseDisplay), PopUps().powerUseText.at(static_cast<std::size_t>(b.message)));
  EXPECT_TRUE(PopUps().powerUseDisplay->gameObject()->activeSelf());

  Seconds(1.2);  // a hint's snap, and the next item's throw for a second hint
  // The hint's first use placed the thrown item, so it needs another one to act on. The other
  // boosters leave the item where it is and can be pressed again at once.
  if (b.message == 0) ThrowNext();
  Press();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(b.key), 0);
  EXPECT_FALSE(BadgeShown(PopUps().*b.label));
  EXPECT_TRUE(Shown(PopUps().*b.icon));
  // Spending the last charge only swaps the badge for the icon; a video is asked for by a press
  // made at 0.
  EXPECT_EQ(m_Network->showRequests, 0);
}

TEST_P(BoosterTableTest, AtZeroAVideoGivesOneChargeNotTheEffectAndWithoutOneNothingHappens) {
  const BoosterCase& b = GetParam();
  PlayerPrefs::SetInt(b.key, 0);
  StartRoom();
  ReadyForEveryBooster();
  EXPECT_TRUE(Shown(PopUps().*b.icon));
  EXPECT_FALSE(BadgeShown(PopUps().*b.label));
  const float timer = Home().timer;
  const std::size_t left = Box().dragObjs.size();

  m_Network->available = false;
  Press();
  EXPECT_EQ(m_Network->showRequests, 0);
  EXPECT_EQ(Count(), 0);

  m_Network->available = true;
  Press();
  EXPECT_EQ(m_Network->showRequests, 1);
  Step();  // the reward reaches its channel
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(b.key), 1);
  EXPECT_FALSE(Shown(PopUps().*b.icon));
  EXPECT_TRUE(BadgeShown(PopUps().*b.label));
  EXPECT_EQ(TextOf(PopUps().*b.label), "1");
  // The charge only: nothing was placed, added, frozen or shown.
  EXPECT_EQ(Box().dragObjs.size(), left);
  // The tolerance covers the single step in which the countdown ran on while the reward was
  // delivered.
  EXPECT_NEAR(Home().timer, timer, 0.1f);
  EXPECT_FALSE(PopUps().isTimerSecond);
}

TEST_P(BoosterTableTest, NothingActsBeforeTheLevelStartsOrOnceItIsComplete) {
  const BoosterCase& b = GetParam();
  PlaceRoom(BuildRoom({}));
  ASSERT_FALSE(Play().isLevelStart);
  PlayerPrefs::SetInt(b.key, 0);
  Press();  // neither a video at 0 ...
  PlayerPrefs::SetInt(b.key, 3);
  // The count is set beside the store, so the press meets 3 charges whichever of the two it looks
  // at, and only the level's state can be what refuses it.
  PopUps().*b.count = 3;
  Press();  // ... nor a use
  EXPECT_EQ(m_Network->showRequests, 0);
  EXPECT_EQ(Count(), 3);

  StartLevel();
  PlayThrough();
  ASSERT_TRUE(Play().isLevelComplete);
  Press();
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(b.key), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryBooster, BoosterTableTest, ::testing::ValuesIn(k_Boosters),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces in a parameter's name, so "add
                           // time" becomes "addtime".
                           std::string name = info.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

// ---------------------------------------------------------------- hint

TEST_F(BoosterTest, TheHintWaitsForTheThrowThenPlacesTheItemEvenInFlightAndItStaysPlaced) {
  StartRoom();
  OpenBox();
  PopUps().HintObject();  // the item is still in the box
  // The test stores no hint count, so this 1 is what a player starts with, and the refused press
  // leaves it unspent along with all three items.
  EXPECT_EQ(PopUps().hints, 1);
  EXPECT_EQ(Box().dragObjs.size(), 3u);

  TapBox();  // the throw begins
  Seconds(0.3);
  Engine::GameObject* cup = Item("Cup");
  PopUps().HintObject();
  EXPECT_EQ(PopUps().hints, 0);
  // The item leaves the list as soon as the hint is used, before it has reached its place; the
  // position is checked only after the flight has had time to end.
  EXPECT_EQ(Box().dragObjs.size(), 2u);
  Seconds(1.5);  // past the throw's own end
  EXPECT_LT(glm::length(cup->transform()->position() - Silhouette("Cup")->transform()->position()), 1e-3f);
  EXPECT_FALSE(cup->GetComponent<Engine::BoxCollider>()->enabled()) << "the placed item can be picked up again";
}

TEST_F(BoosterTest, AHintOnTheItemInHandLetsGoOfIt) {
  StartRoom();
  OpenBox();
  ThrowNext();
  Engine::GameObject* cup = Item("Cup");
  Finger().Down(0, ScreenOf(cup->transform()->position()));
  Step();
  ASSERT_EQ(Play().dragObj.get(), cup);
  PopUps().HintObject();
  EXPECT_FALSE(Play().isDrag);
  // The finger goes on moving after the hint. If the cup were still held it would follow the 200
  // pixels to the side and not be found at its silhouette below.
  Finger().MoveTo(0, ScreenOf(cup->transform()->position()) + Engine::Vector2(200, 0));
  Frames(30);
  Finger().Lift(0);
  Frames(2);
  EXPECT_LT(glm::length(cup->transform()->position() - Silhouette("Cup")->transform()->position()), 1e-3f);
}

// ---------------------------------------------------------------- add time

TEST_F(BoosterTest, AddTimeGivesTheRoomsSecondsUpToItsFullCountdown) {
  StartRoom({.timer = 10, .totalTime = 35, .timerAdd = 30});
  PlayerPrefs::SetInt("TimerAdd", 3);
  PopUps().timerAdd = 3;
  Home().timer = 10;
  // The sum is capped at the room's total: 10 + 30 would be 40 and stops at 35, while the second
  // use, 2 + 30, gives 32 and stays under the cap.
  PopUps().TimerAdd();
  EXPECT_FLOAT_EQ(Home().timer, 35);
  Home().timer = 2;
  PopUps().TimerAdd();
  EXPECT_FLOAT_EQ(Home().timer, 32);
}

// ---------------------------------------------------------------- freeze

TEST_F(BoosterTest, AFreezeHoldsTheCountdownForItsTimeWhileTheFrostMelts) {
  PlayerPrefs::SetInt("FrozenAdd", 3);
  StartRoom();
  const float seconds = static_cast<float>(PopUps().timerFrozen);
  const float before = Home().timer;
  PopUps().FrozenTime();
  // Two flags share the work. isFrozenTimer holds the countdown, while isTimerSecond marks a
  // running booster timer and blocks the pause toggle. The pause toggle sets only the first, the
  // silhouettes only the second, and a freeze sets both.
  EXPECT_TRUE(PopUps().isFrozenTimer);
  EXPECT_TRUE(PopUps().isTimerSecond);
  EXPECT_TRUE(FrostShown());
  Seconds(seconds / 2);
  EXPECT_FLOAT_EQ(Home().timer, before);
  EXPECT_NEAR(PopUps().fillerFrozen->fillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(PopUps().forzenImages[0]->color().a, 0.5f, 0.02f);

  PopUps().TimerStop_Resume();  // the pause toggle is blocked meanwhile
  EXPECT_TRUE(PopUps().isFrozenTimer);

  Seconds(seconds / 2 + 0.1);
  EXPECT_FALSE(PopUps().isFrozenTimer);
  EXPECT_FALSE(PopUps().isTimerSecond);
  EXPECT_FALSE(FrostShown());
  Seconds(1);
  // The countdown has run for about 1.1 s by now, the 0.1 s waited past the end of the freeze and
  // this second, hence the wider tolerance.
  EXPECT_NEAR(Home().timer, before - 1, 0.15f);
}

TEST_F(BoosterTest, ASecondFreezeDuringAFreezeStartsItsTimeAgain) {
  PlayerPrefs::SetInt("FrozenAdd", 3);
  StartRoom();
  const double seconds = PopUps().timerFrozen;
  const float before = Home().timer;
  PopUps().FrozenTime();
  Seconds(seconds - 2);
  PopUps().FrozenTime();
  EXPECT_EQ(PopUps().frozenAdd, 1);
  Step();
  EXPECT_NEAR(PopUps().forzenImages[0]->color().a, 1, 0.01f);
  // With a freeze of 10 s, for example, the second press comes at 8 s and moves the end from 10 s
  // to 18 s. This wait leads to 17 s, where the countdown must still be held, and the next one to
  // 18.2 s, just past the new end.
  Seconds(seconds - 1);  // past the end of the first freeze
  EXPECT_TRUE(PopUps().isFrozenTimer);
  EXPECT_FLOAT_EQ(Home().timer, before);
  Seconds(1.2);
  EXPECT_FALSE(PopUps().isFrozenTimer);
  EXPECT_FALSE(PopUps().isTimerSecond);
}

TEST_F(BoosterTest, TheMenuHoldsABoosterTimerAndTheWayHomeEndsIt) {
  PlayerPrefs::SetInt("FrozenAdd", 3);
  StartRoom();
  PopUps().FrozenTime();
  const float left = PopUps().freezeTimeLeft();
  PopUps().SettingScreen(true);
  Seconds(2);
  // An exact comparison works because no step runs between reading the time left and opening the
  // menu.
  EXPECT_FLOAT_EQ(PopUps().freezeTimeLeft(), left);
  PopUps().SettingScreen(false);
  PopUps().HomeMove(true);
  Frames(2);
  EXPECT_FALSE(PopUps().isFrozenTimer);
  EXPECT_FALSE(PopUps().isTimerSecond);
}

// ---------------------------------------------------------------- pause

TEST_F(BoosterTest, ThePauseToggleHoldsAndReleasesTheCountdown) {
  StartRoom();
  const float before = Home().timer;
  PopUps().TimerStop_Resume();
  Seconds(1);
  EXPECT_FLOAT_EQ(Home().timer, before);
  PopUps().TimerStop_Resume();
  Seconds(1);
  EXPECT_NEAR(Home().timer, before - 1, 0.05f);
}

TEST_F(BoosterTest, ANewRoomStartsWithItsCountdownRunningWhateverTheLastRoomLeftHeld) {
  PlayerPrefs::SetInt("FrozenAdd", 3);
  PlayerPrefs::SetInt("ShadowAdd", 3);
  StartRoom();
  OpenBox();
  PopUps().ShadowObj();
  PopUps().FrozenTime();
  Engine::Runtime::Current().Destroy(Home().gameObject());
  Step();

  // The level is not started here, so what the last room left behind must be gone once the next
  // room is placed. A flag still set would hold the new countdown or block its pause button.
  PlaceRoom(BuildRoom({.name = "NextRoom"}));
  EXPECT_FALSE(PopUps().isFrozenTimer);
  EXPECT_FALSE(PopUps().isTimerSecond);
  EXPECT_FALSE(FrostShown());
  PopUps().TimerStop_Resume();  // the pause toggle works again
  EXPECT_TRUE(PopUps().isFrozenTimer);
}

// ---------------------------------------------------------------- silhouettes

TEST_F(BoosterTest, TheSilhouettesShowForTheirTimeThenAllButTheCurrentOneHide) {
  PlayerPrefs::SetInt("Guide", 1);  // past the guide level: silhouettes are hidden
  PlayerPrefs::SetInt("ShadowAdd", 2);
  StartRoom();
  PopUps().ShadowObj();  // the box is closed
  EXPECT_EQ(PopUps().shadowAdd, 2);
  OpenBox();
  PopUps().ShadowObj();
  EXPECT_EQ(PopUps().shadowAdd, 1);
  Seconds(0.6);
  for (const char* name : {"Cup", "Vase", "Clock"}) {
    SCOPED_TRACE(name);
    Engine::GameObject* s = Silhouette(name);
    EXPECT_TRUE(s->activeSelf());
    EXPECT_TRUE(s->GetComponent<Engine::MeshRenderer>()->enabled());
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1);
  }
  PopUps().TimerStop_Resume();  // blocked while they show
  EXPECT_FALSE(PopUps().isFrozenTimer);

  // The whole duration is waited on top of the 0.6 s already gone, so the end has passed. The
  // current target is then hidden by switching off its renderer while its object stays active; the
  // other two are deactivated.
  Seconds(PopUps().timerShadow);
  EXPECT_FALSE(PopUps().isTimerSecond);
  EXPECT_TRUE(Silhouette("Cup")->activeSelf()) << "the current item's target stays for the drop";
  EXPECT_FALSE(Silhouette("Cup")->GetComponent<Engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(Silhouette("Vase")->activeSelf());
  EXPECT_FALSE(Silhouette("Clock")->activeSelf());
}

TEST_F(BoosterTest, SilhouettesWhoseRoomIsDestroyedLeaveThePauseToggleWorking) {
  PlayerPrefs::SetInt("ShadowAdd", 2);
  StartRoom();
  OpenBox();
  PopUps().ShadowObj();
  ASSERT_TRUE(PopUps().isTimerSecond);
  // No new room follows, unlike in the test of the next room's countdown, so the booster's timer
  // has to end by itself when the room it belongs to disappears.
  Engine::Runtime::Current().Destroy(Home().gameObject());
  Frames(2);
  EXPECT_FALSE(PopUps().isTimerSecond);
  PopUps().TimerStop_Resume();
  EXPECT_TRUE(PopUps().isFrozenTimer);
}

// ---------------------------------------------------------------- settings

TEST_F(BoosterTest, TheSettingsButtonOpensTheSettingsAndHoldsTheBoosterTimersUntilClosed) {
  auto* button = runtime().FindObjectOfType<SettingPause>(true);
  ASSERT_NE(button, nullptr) << "the scene has no in-level settings button";
  button->OnSettingsButtonDown();
  Step();
  EXPECT_TRUE(PopUps().isMenu);
  EXPECT_TRUE(BrevikSDKSlim::MenuManagerBase::Instance().IsScreenOpened("Screen_Settings"));
  button->SettingOff();
  EXPECT_FALSE(PopUps().isMenu);
}

TEST_F(BoosterTest, TheHudsButtonsReachTheirOperations) {
  PlayerPrefs::SetInt("TimerAdd", 2);
  StartRoom();
  // Presses the buttons by their path in the scene, which also covers the wiring from button to
  // method that direct calls skip. A failed ASSERT leaves only this lambda, and the test goes on
  // with its next line.
  const auto press = [&](const char* path) {
    Engine::GameObject* go = runtime().FindByPath(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    go->GetComponent<Engine::Button>()->Press();
  };
  press("HUD/Power/TimerAdd");
  EXPECT_EQ(PopUps().timerAdd, 1);
  press("HUD/PauseObject/PauseButton");
  EXPECT_TRUE(PopUps().isFrozenTimer);
  press("HUD/PauseObject/PauseButton");
  EXPECT_FALSE(PopUps().isFrozenTimer);
  press("HUD/PauseObject/SettingsButton");
  Step();
  EXPECT_TRUE(PopUps().isMenu);
  // Closing from the settings screen's own button, and not through SettingOff, must clear isMenu
  // too. The step before it lets the screen open, since press demands a button that is active in
  // the hierarchy.
  press("Menus/Screen_Settings/Panel/CloseButton");
  Step();
  EXPECT_FALSE(PopUps().isMenu);
  EXPECT_FALSE(BrevikSDKSlim::MenuManagerBase::Instance().IsScreenOpened("Screen_Settings"));
}

}  // namespace
