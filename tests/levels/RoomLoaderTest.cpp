// The room loader: a first start loads nothing; a room loads by key behind its
// progress bar; every reset releases the room's assets (one handle a frame)
// and loads the next unlocked room after a completion, the same room after a
// failure, or shows the room list when no later room is unlocked; a failed
// load names its key, shows the room list again and leaves the other rooms
// playable; the home button.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "LevelTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::eGameState;
using Engine::GameObject;
using Engine::PlayerPrefs;

// These tests drive the loader through the accessors of LevelFixture and judge it from outside: by
// the panels on show, the progress fill, the root objects and the handles in loadedAssets. An
// expectation written straight after a call, with no step between, checks what that call did at
// once.
class RoomLoaderTest : public LevelFixture {
 protected:
  // An empty reference counts as not shown, so a lost panel fails an EXPECT_TRUE without a crash
  // but passes an EXPECT_FALSE. A panel under an inactive parent counts as hidden too.
  bool Shown(const Engine::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  float Progress() { return Loader().progressBar->fillAmount(); }
  int CurrentRoom() { return PopUps().unlockManagerRoom->currentRoom; }
  // Looks for the room's instance name among the root objects, so index 1 finds
  // "Level_1_Instance". An object already marked for destruction is skipped: the answer is null
  // even while that object still exists.
  GameObject* RoomNamed(int index) {
    GameObject* found = nullptr;
    runtime().ForEachRoot([&](GameObject& root) {
      if (!root.IsDestroyPending() && root.name() == GameManagerLoadable::InstanceName(index)) found = &root;
    });
    return found;
  }
  // Fails the level the way the countdown does, and restarts from the failure screen.
  void FailAndReset() {
    // Cuts the countdown to its last hundredth of a second, so the level fails by its own timer
    // without stepping through the whole time.
    Home().timer = 0.01f;
    StepUntil([&] { return Loop().GameState == eGameState::GamePreOver; });
    // The level is only in GamePreOver here; GameOver(true) makes the failure final, and the reset
    // must come after it.
    Loop().GameOver(true);
    Loop().ResetGame();
  }
  // Call this once the loading screen is up, as it is right after ResetGame; with the screen
  // hidden the wait ends at once. The result of StepUntil is not looked at, so a load that never
  // ends shows up in the expectations that follow.
  void WaitUntilSettled() {
    StepUntil([&] { return !Shown(Loader().loadingScreen); });
    Step();
  }
};

TEST_F(RoomLoaderTest, AFreshInstallStoresLoadingLevelAndLoadsNoRoomUntilOneIsChosen) {
  // GetInt alone could not tell a stored 0 from a default, so the key is checked as well.
  EXPECT_TRUE(PlayerPrefs::HasKey("LoadingLevel"));
  EXPECT_EQ(PlayerPrefs::GetInt("LoadingLevel"), 0);
  EXPECT_EQ(Loader().currentLevelIndex, 0);
  // Far longer than the 0.3 s the loading screen stays up after a load, so a room loading by
  // itself would be noticed.
  Seconds(2);
  EXPECT_EQ(SnugHomeManager::Current(), nullptr);
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_FALSE(Shown(PopUps().levelStart));
  EXPECT_FALSE(Shown(PopUps().timerObj));
}

TEST_F(RoomLoaderTest, ARoomButtonLoadsItsRoomBehindTheProgressBar) {
  // The tap on the room's button, through the widgets.
  auto* button = PopUps().unlockManagerRoom->levelRooms[0]->GetComponent<Engine::RectTransform>();
  // The tap needs the button's place in the world, so the room list must still be on screen when
  // this runs.
  Finger().Tap(0, button->worldRect().center());
  Frames(2);  // down, then up: the click
  EXPECT_FALSE(Shown(PopUps().levelSelection));
  EXPECT_TRUE(Shown(Loader().loadingScreen));
  EXPECT_EQ(CurrentRoom(), 0);
  // The handle joins the list when the load is asked for, not when it is done, so a reset during
  // the load would find it there.
  ASSERT_EQ(Loader().loadedAssets.size(), 1u);
  StepUntil([&] { return Loader().loadedRoom() != nullptr; });
  // The bar is full as soon as the room exists, yet the start panels wait until the loading screen
  // has gone.
  EXPECT_EQ(Progress(), 1);
  EXPECT_EQ(Loader().loadedRoom()->name(), "Level_0_Instance");
  EXPECT_TRUE(Shown(Loader().loadingScreen));  // 0.3 s more
  EXPECT_FALSE(Shown(PopUps().levelStart));
  Seconds(0.35);
  EXPECT_FALSE(Shown(Loader().loadingScreen));
  EXPECT_TRUE(Shown(PopUps().levelStart));
  EXPECT_TRUE(Shown(PopUps().timerObj));
  // The home manager sits on the root object of the room instance, so the loader's room and the
  // manager's object are the same.
  EXPECT_EQ(Home().gameObject(), Loader().loadedRoom());
  // The booster unlocked by zero stars shows as unlocked.
  EXPECT_TRUE(PopUps().unlockPower.powerObjs[0].unlockObj->activeSelf());
  EXPECT_FALSE(PopUps().unlockPower.powerObjs[0].lockObj->activeSelf());
  EXPECT_TRUE(PopUps().unlockPower.powerObjs[1].lockObj->activeSelf());
}

TEST_F(RoomLoaderTest, ATemplateAlreadyInMemoryIsInstantiatedInTheStepOfTheRequest) {
  // The test's own handle keeps the template in memory, so the loader's request finds it ready and
  // the room exists before a single frame is stepped.
  Engine::AssetHandle held = Engine::Assets::LoadAssetAsync("Room_1");
  StepUntil([&] { return held.isDone(); });
  Loader().EnterRoom(1);
  EXPECT_NE(RoomNamed(1), nullptr);
  EXPECT_EQ(Progress(), 1);
  Seconds(0.35);
  EXPECT_TRUE(Shown(PopUps().levelStart));
  // This handle was never in loadedAssets, so no reset of the loader would release it.
  held.Release();
}

TEST_F(RoomLoaderTest, AfterAFailureTheSameRoomLoadsAgainWithAFreshCountdown) {
  EnterRoom(0);
  GameObject* first = Loader().loadedRoom();
  // Read before the level starts, while the countdown still has the template's value. FailAndReset
  // leaves it near zero, so a timer carried over from the failed room could not match.
  const float templateTimer = Home().timer;
  StartLevel();
  FailAndReset();
  WaitUntilSettled();
  GameObject* second = Loader().loadedRoom();
  ASSERT_NE(second, nullptr);
  // Only the addresses are compared: the first room is destroyed by now and must not be read
  // through this pointer.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->name(), "Level_0_Instance");
  EXPECT_FLOAT_EQ(Home().timer, templateTimer);
  EXPECT_EQ(Box().boxState, BoxState::Pack);
  // LivingRoom is the key that a completion of room 0 writes; a failure must leave it unwritten.
  EXPECT_FALSE(PlayerPrefs::HasKey("LivingRoom"));
}

TEST_F(RoomLoaderTest, AfterACompletionTheNextUnlockedRoomLoadsAndThePreviousRoomsAssetsAreReleased) {
  EnterRoom(0);
  // A copy of the loader's handle. Copies share one state, so this one turns invalid when the
  // loader releases its own.
  Engine::AssetHandle previous = Loader().loadedAssets.front();
  Engine::GameObject* previousRoom = Loader().loadedRoom();
  StartLevel();
  PlayThrough();
  ASSERT_EQ(Loop().GameState, eGameState::Finished);
  // The total has to be in place before the reset, because the reset decides from it which room is
  // unlocked next.
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(3);  // what the star popup pays
  Loop().ResetGame();
  EXPECT_TRUE(Shown(Loader().loadingScreen));
  EXPECT_FALSE(Shown(PopUps().pauseObject));
  EXPECT_FALSE(previous.isValid());  // released in the reset's first step
  EXPECT_FALSE(Engine::AssetLoader::Current().IsInMemory("Room_0"));
  Step();
  // The destruction takes until the end of the frame, so the check comes after a step, while the
  // handle above is already invalid without one.
  EXPECT_EQ(RoomNamed(0), nullptr);  // destroyed at the end of that frame
  WaitUntilSettled();
  EXPECT_EQ(PlayerPrefs::GetInt("LivingRoom"), 1);  // room 0 completed
  EXPECT_EQ(PlayerPrefs::GetInt("Kitchen1"), 1);    // room 1 unlocked (it needs 3 stars)
  EXPECT_EQ(CurrentRoom(), 1);
  ASSERT_NE(Loader().loadedRoom(), nullptr);
  EXPECT_NE(Loader().loadedRoom(), previousRoom);
  EXPECT_EQ(Loader().loadedRoom()->name(), "Level_1_Instance");
  // One handle, not two: that of room 0 has left the list and that of room 1 has taken its place.
  ASSERT_EQ(Loader().loadedAssets.size(), 1u);
  EXPECT_EQ(Loader().loadedAssets.front().key(), "Room_1");
}

TEST_F(RoomLoaderTest, WithNoLaterRoomUnlockedACompletionReturnsToTheRoomList) {
  // Room 1 is entered with no stars earned, so after its completion room 2, which needs 6, stays
  // locked and there is nowhere to go but the list.
  EnterRoom(1);
  StartLevel();
  PlayThrough();
  Loop().ResetGame();
  Seconds(1);
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_FALSE(Shown(PopUps().levelStart));
  EXPECT_FALSE(Shown(PopUps().timerObj));
  EXPECT_FALSE(Shown(PopUps().power));
  EXPECT_FALSE(Shown(Loader().loadingScreen));
  EXPECT_EQ(SnugHomeManager::Current(), nullptr);
  EXPECT_TRUE(Loader().loadedAssets.empty());
  // The completion is stored even though no room follows. Kitchen is the completion key of room 1,
  // Kitchen1 its unlock key.
  EXPECT_EQ(PlayerPrefs::GetInt("Kitchen"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Bedroom2"));  // needs 6 stars
}

TEST_F(RoomLoaderTest, AStarTotalThatReachesTheNextRequirementUnlocksAndLoadsThatRoom) {
  EnterRoom(1);
  StartLevel();
  PlayThrough();
  // Exactly the requirement of room 2: a total equal to the number needed is enough to unlock it.
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(6);
  Loop().ResetGame();
  WaitUntilSettled();
  EXPECT_EQ(PlayerPrefs::GetInt("Bedroom2"), 1);
  EXPECT_EQ(CurrentRoom(), 2);
  ASSERT_NE(Loader().loadedRoom(), nullptr);
  EXPECT_EQ(Loader().loadedRoom()->name(), "Level_2_Instance");
}

TEST_F(RoomLoaderTest, TwoHandlesAreReleasedOneAFrame) {
  EnterRoom(0);
  // Put into the loader's own list beside the handle of room 0, so that the release needs two
  // frames.
  Loader().loadedAssets.push_back(Engine::Assets::LoadAssetAsync("Room_2"));
  StepUntil([&] { return Loader().loadedAssets.back().isDone(); });
  Engine::AssetHandle first = Loader().loadedAssets[0];
  Engine::AssetHandle second = Loader().loadedAssets[1];
  Loop().ResetGame();
  // The reset releases the first handle within its own call: one of two, a fill of 0.5. The next
  // frame releases the second and fills the bar.
  EXPECT_FLOAT_EQ(Progress(), 0.5f);
  EXPECT_FALSE(first.isValid());
  EXPECT_TRUE(second.isValid());
  Step();
  EXPECT_FLOAT_EQ(Progress(), 1);
  EXPECT_FALSE(second.isValid());
  WaitUntilSettled();
  // Both old handles are gone; the one counted here belongs to room 0, loaded anew.
  EXPECT_EQ(Loader().loadedAssets.size(), 1u);
}

TEST_F(RoomLoaderTest, ARoomThatFailsToLoadSendsThePlayerBackToTheListAndTheOtherRoomsStillPlay) {
  std::vector<std::string> errors;
  Engine::Logger::Default().setLogEnabled(true);
  // The sink writes into the local list of errors, so it has to be taken off the logger before
  // this test returns.
  Engine::Logger::Default().SetSink([&](Engine::LogType type, std::string_view text) {
    if (type == Engine::LogType::Error) errors.emplace_back(text);
  });
  const char* progressKeys[] = {"LoadingLevel", "CurrentLevel", "HighScoreLevel", "CoinsAmount",
                                "TotalGameWins", "LivingRoom", "Kitchen", "Kitchen1"};
  // Takes a snapshot of the progress keys. A missing key becomes "-", so writing a 0 where nothing
  // was stored also counts as a change.
  const auto stored = [&] {
    std::vector<std::string> values;
    for (const char* key : progressKeys)
      values.push_back(PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "-");
    return values;
  };
  const std::vector<std::string> before = stored();

  Loader().loadableAssetPaths[1] = "Room_Missing";
  // Going straight to the loader skips the room button that would hide the list. It is hidden by
  // hand, so that seeing it later proves the loader showed it.
  PopUps().levelSelection->SetActive(false);
  Loader().EnterRoom(1);
  Seconds(0.5);
  EXPECT_EQ(Loader().loadedRoom(), nullptr);
  EXPECT_EQ(RoomNamed(1), nullptr);
  EXPECT_NE(Loader().lastLoadError().find("room 1 (Room_Missing)"), std::string::npos) << Loader().lastLoadError();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("room 1 (Room_Missing)"), std::string::npos) << errors.back();
  // Emptied so that the count further down covers only what is logged from here on.
  errors.clear();
  EXPECT_TRUE(Loader().loadedAssets.empty()) << "the failed handle is released";
  // Back on the list, not on start panels that would start a level with no room.
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_FALSE(Shown(PopUps().levelStart));
  EXPECT_FALSE(Shown(PopUps().timerObj));
  EXPECT_FALSE(Shown(Loader().loadingScreen));

  // A start that comes anyway is undone within a second, and the failed room is
  // not asked for again.
  Loop().StartGame();
  Seconds(1);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_FALSE(Shown(PopUps().levelStart));
  EXPECT_FALSE(Shown(Loader().loadingScreen));
  // Half a minute more, to catch a retry or a restart that comes late.
  Seconds(30);
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_EQ(Loader().loadedRoom(), nullptr);
  EXPECT_EQ(stored(), before);
  ASSERT_EQ(errors.size(), 1u) << "the reset is reported, and nothing loads again";
  EXPECT_NE(errors[0].find("a level started with no room"), std::string::npos) << errors[0];
  Engine::Logger::Default().SetSink({});

  // Another room loads and plays to its end.
  EnterRoom(0);
  // A successful load clears the message of the failed one.
  EXPECT_TRUE(Loader().lastLoadError().empty());
  EXPECT_EQ(Loader().loadedAssets.size(), 1u);
  bool madeUp = false;
  // A root with this name would mean that something asked for the home manager while no room was
  // there, and one was made up for it.
  runtime().ForEachRoot([&](GameObject& root) { madeUp |= root.name().starts_with("[Singleton] SnugHomeManager"); });
  EXPECT_FALSE(madeUp);
  StartLevel();
  PlayThrough();
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
}

// After a completion the next room is the broken one: the list shows instead.
TEST_F(RoomLoaderTest, ABrokenNextRoomAfterACompletionShowsTheList) {
  Loader().loadableAssetPaths[1] = "Room_Missing";
  EnterRoom(0);
  StartLevel();
  PlayThrough();
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(3);  // what the star popup pays: room 1 opens
  Loop().ResetGame();
  StepUntil([&] { return Shown(PopUps().levelSelection); });
  // The current room has moved on to 1 although its load failed; the list opens with that room as
  // the current one.
  EXPECT_EQ(CurrentRoom(), 1);
  EXPECT_EQ(Loader().loadedRoom(), nullptr);
  EXPECT_NE(Loader().lastLoadError().find("Room_Missing"), std::string::npos) << Loader().lastLoadError();
  EXPECT_FALSE(Shown(PopUps().levelStart));
  EXPECT_TRUE(PlayerPrefs::HasKey("LivingRoom")) << "the completion is stored";
}

TEST_F(RoomLoaderTest, TheHomeButtonReleasesTheRoomAndShowsTheListWithoutTouchingTheGameLoop) {
  EnterRoom(0);
  StartLevel();
  // Set beforehand so that its clearing at the end can be seen.
  PopUps().isMenu = true;
  Loader().BackToLevelSelection();
  EXPECT_TRUE(PopUps().isHome);
  Seconds(0.6);
  EXPECT_EQ(RoomNamed(0), nullptr);
  EXPECT_TRUE(Loader().loadedAssets.empty());
  EXPECT_TRUE(Shown(PopUps().levelSelection));
  EXPECT_FALSE(Shown(PopUps().power));
  EXPECT_FALSE(Shown(PopUps().timerObj));
  EXPECT_FALSE(Shown(Loader().loadingScreen));
  EXPECT_FALSE(PopUps().isHome);
  EXPECT_FALSE(PopUps().isMenu);
  // The way home does not go through ResetGame, so the state is still Playing and no completion is
  // stored.
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  EXPECT_FALSE(PlayerPrefs::HasKey("LivingRoom"));
}

}  // namespace
