// The room list and the HUD's booster displays: rooms unlock by the star total
// (never those behind a video lock), the requirement shows the progress, the
// loader's next room is the first later one unlocked, completion and unlock
// are stored, room words whose keys meet are reported and a room in play
// outside the list is an error; booster counts load from the store, and
// boosters show as unlocked at their star thresholds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "LevelTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Logger.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using Engine::GameObject;
using Engine::Json;
using Engine::PlayerPrefs;

// One row of a made-up room list: the star requirement, and whether a video lock stands in front
// of the room. The row's position gives everything else, as RoomList derives the word, the store
// keys and the object paths from the index. So {5, true} in second place becomes "WingB" with
// unlock key "WingB1", 5 stars and a lock. The tests set a star total, build such a list, and
// compare the buttons' displays with what PlayerPrefs holds.
struct ListRoom {
  int stars;
  bool videoLock = false;
};

// A room list of its own: one button per room, with the words "WingA",
// "WingB", ... (unlock keys "WingA0", "WingB1", ...), each with its
// requirement badge and filler, and a lock for video rooms.
std::string Word(std::size_t index) { return std::string("Wing") + static_cast<char>('A' + index); }
// The bare word is the completion key and the word with its index the unlock key: "WingB" set to 1
// means room 1 is completed, "WingB1" set to 1 that it is unlocked.
std::string UnlockKey(std::size_t index) { return Word(index) + std::to_string(index); }

// References are written as paths from the root "List", so the names of the children below must
// match the paths in the unlock block, or the references will not resolve.
Json RoomList(const std::vector<ListRoom>& rooms) {
  Json refs = Json::array(), buttons = Json::array();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const std::string base = "List/Room_" + std::to_string(i);
    refs.push_back(base);
    // Just the first room is open in the data; a later one has to be opened by stars, a video's
    // reward or a stored key.
    Json unlock = {{"isUnlock", i == 0},
                   {"starsImages", {base + "/Star"}},
                   {"starsUnlockSp", "Star_Full"},
                   {"shade", base + "/Shade"},
                   {"levelCompl", "Done_" + std::to_string(i)},
                   {"levelCompleImage", base},
                   {"unlockByStarsParent", base + "/Requirement"},
                   {"unlockStar", {{"requireStars", base + "/Requirement/Badge/Label"},
                                   {"filler", base + "/Requirement/Filler"}}}};
    // Starting values differ from the finished ones, so a change can be seen: the star is at alpha
    // 0.3 and goes to 1 on completion, and the filler starts at 0. The label sits inside Badge
    // because a test checks that the label's parent is hidden.
    Json children = Json::array({
        {{"name", "Star"}, {"components", Json::array({{{"type", "Image"}, {"color", {1, 1, 1, 0.3}}}})}},
        {{"name", "Shade"}, {"components", Json::array({{{"type", "Image"}}})}},
        {{"name", "Requirement"},
         {"children", Json::array({{{"name", "Badge"},
                                    {"children", Json::array({{{"name", "Label"},
                                                               {"components", Json::array({{{"type", "Text"}}})}}})}},
                                   {{"name", "Filler"}, {"components", Json::array({{{"type", "Image"}, {"fillAmount", 0}}})}}})}},
    });
    // A lockImage reference is what marks a room as behind a video, so rooms without a lock must
    // leave the key out altogether.
    if (rooms[i].videoLock) {
      unlock["lockImage"] = base + "/Lock";
      children.push_back({{"name", "Lock"}});
    }
    buttons.push_back({{"name", "Room_" + std::to_string(i)},
                       {"components", Json::array({{{"type", "Image"}, {"sprite", "Card"}},
                                                   {{"type", "LevelRoom"}, {"unlockRoom", unlock},
                                                    {"roomNumber", Word(i)}, {"roomIndex", i},
                                                    {"starsRequire", rooms[i].stars}}})},
                       {"children", children}});
  }
  return {{"name", "List"},
          {"components", Json::array({{{"type", "LevelUnlockManager"}, {"levelRooms", refs}}})},
          {"children", buttons}};
}

// Builds lists with chosen requirements and reads their displays. The shipped list stays in the
// scene beside them, so tests of a made-up list go through the reference that MakeList returns.
class RoomListTest : public LevelFixture {
 protected:
  // The star total is set before the list exists, because rooms unlock as the list is enabled
  // during Instantiate. Callers can check the result at once, without stepping a frame.
  LevelUnlockManager& MakeList(const std::vector<ListRoom>& rooms, int stars) {
    BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(stars);
    GameObject* list = Engine::Assets::Instantiate(RoomList(rooms));
    return *list->GetComponent<LevelUnlockManager>();
  }
  static std::string Text(LevelRoom& room) { return room.unlockRoom.unlockStar.requireStars->text(); }
  static float Fill(LevelRoom& room) { return room.unlockRoom.unlockStar.filler->fillAmount(); }
  static bool RequirementShown(LevelRoom& room) { return room.unlockRoom.unlockByStarsParent->activeSelf(); }
};

TEST_F(RoomListTest, OnAFreshInstallOnlyTheFirstRoomOpensAndTheOthersShowTheirRequirement) {
  LevelUnlockManager& shipped = *PopUps().unlockManagerRoom;
  ASSERT_GE(shipped.levelRooms.size(), 5u);
  EXPECT_TRUE(shipped.Room(0)->unlockRoom.isUnlock);
  int videoLocked = 0;
  for (int i = 1; i < static_cast<int>(shipped.levelRooms.size()); ++i) {
    LevelRoom& locked = *shipped.Room(i);
    SCOPED_TRACE(locked.roomNumber);
    EXPECT_EQ(locked.roomIndex, i);
    EXPECT_FALSE(locked.unlockRoom.isUnlock);
    EXPECT_FALSE(PlayerPrefs::HasKey(locked.unlockKey()));
    EXPECT_EQ(Text(locked), "0/" + std::to_string(locked.starsRequire));
    EXPECT_EQ(Fill(locked), 0);
    EXPECT_TRUE(RequirementShown(locked));
    // Requirements rise from 0.
    EXPECT_LE(shipped.Room(i - 1)->starsRequire, locked.starsRequire);
    if (locked.unlockRoom.lockImage) ++videoLocked;
  }
  // Exactly one shipped room has a video lock; the rewarded-video tests look for such a room and
  // throw if there is none.
  EXPECT_EQ(videoLocked, 1);
  EXPECT_TRUE(shipped.KeyCollisions().empty());
}

TEST_F(RoomListTest, EnablingTheListUnlocksRoomsTheStarTotalReachesAndShowsProgressTowardsTheOthers) {
  // With 15 stars the requirement of 10 is met, so room 2 opens and "WingC2" is stored. Room 3
  // needs 20, so it shows 15/20, a filler of 0.75, and gets no key.
  LevelUnlockManager& list = MakeList({{0}, {5}, {10}, {20}}, 15);
  EXPECT_TRUE(list.Room(2)->unlockRoom.isUnlock);
  EXPECT_EQ(PlayerPrefs::GetInt(UnlockKey(2)), 1);
  EXPECT_FALSE(RequirementShown(*list.Room(2)));
  EXPECT_FALSE(list.Room(3)->unlockRoom.isUnlock);
  EXPECT_EQ(Text(*list.Room(3)), "15/20");
  EXPECT_FLOAT_EQ(Fill(*list.Room(3)), 0.75f);
  EXPECT_FALSE(PlayerPrefs::HasKey(UnlockKey(3)));
}

TEST_F(RoomListTest, ALockedRoomThatAsksForNoStarsShowsAFullFiller) {
  // The video lock keeps room 1 closed although 0 stars meet its requirement of 0. The filler must
  // then read 1, not the result of dividing by zero.
  LevelUnlockManager& list = MakeList({{0}, {0, true}}, 0);
  EXPECT_EQ(Text(*list.Room(1)), "0/0");
  EXPECT_FLOAT_EQ(Fill(*list.Room(1)), 1);
}

TEST_F(RoomListTest, ARoomBehindAVideoLockNeverUnlocksByStars) {
  // 15 stars would open a plain room that asks for 5, so the lock alone keeps this one shut. The
  // label shows the real total and is not capped at the requirement.
  LevelUnlockManager& list = MakeList({{0}, {5, true}}, 15);
  LevelRoom& room = *list.Room(1);
  EXPECT_FALSE(room.unlockRoom.isUnlock);
  EXPECT_FALSE(room.UnlockWithStars());
  EXPECT_EQ(Text(room), "15/5");
  EXPECT_TRUE(room.unlockRoom.lockImage->activeSelf());
  // Its button with no video loaded: the tap sound only.
  const std::size_t taps = Played("Tap");
  room.CheckUnlockRoom();
  EXPECT_EQ(Played("Tap"), taps + 1);
  EXPECT_FALSE(room.unlockRoom.isUnlock);
  // A video's reward unlocks, stores and enters it at once.
  room.AfterVideoAd();
  EXPECT_TRUE(room.unlockRoom.isUnlock);
  EXPECT_EQ(PlayerPrefs::GetInt(UnlockKey(1)), 1);
  EXPECT_FALSE(room.unlockRoom.lockImage->activeSelf());
  EXPECT_FALSE(PopUps().levelSelection->activeSelf());
  EXPECT_TRUE(Loader().loadingScreen->activeSelf());
}

TEST_F(RoomListTest, TheNextRoomIsTheFirstLaterOneThatIsOrBecomesUnlocked) {
  struct Case {
    const char* name;
    std::vector<ListRoom> rooms;
    int stars;
    int completedLater;  // a later room completed before (-1: none)
    int next;
  };
  // The room in play is 1, so the search starts at 2, and a result of 0 means no next room. In the
  // first case 5 stars cover room 2's requirement of 2, but its video lock rules it out, and room
  // 3 with 4 is taken. In the third, 9 is too much and 4 is not, so the search must go past a room
  // it cannot open. In the fourth, 9 is too much as well, but the stored completion lets room 3
  // count.
  const Case cases[] = {
      {"video lock skipped, stars reach the one after", {{0}, {0}, {2, true}, {4}}, 5, -1, 3},
      {"nothing reachable", {{0}, {0}, {2, true}, {9}}, 5, -1, 0},
      {"a higher requirement skipped for a lower one", {{0}, {0}, {9}, {4}}, 5, -1, 3},
      {"a completed later room counts", {{0}, {0}, {2, true}, {9}}, 5, 3, 3},
      {"the last room", {{0}, {0}}, 5, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys the previous case stored. The completion key must follow this and come
    // before MakeList, since the list reads the store as it is built.
    PlayerPrefs::DeleteAll();
    if (c.completedLater >= 0) PlayerPrefs::SetInt(Word(static_cast<std::size_t>(c.completedLater)), 1);
    LevelUnlockManager& list = MakeList(c.rooms, c.stars);
    list.currentRoom = 1;
    EXPECT_EQ(list.EnterIntoNextRoom(), c.next);
    // A room unlocked by the stars now is stored; a completed one needs no unlock key.
    if (c.next > 0) {
      // A missing key reads as 0, which is what a room opened by its completion alone must leave
      // behind.
      EXPECT_EQ(PlayerPrefs::GetInt(UnlockKey(static_cast<std::size_t>(c.next))), c.completedLater >= 0 ? 0 : 1);
    }
    // Destruction is carried out with the frame that follows, so the step keeps this list from
    // overlapping the next case's.
    Engine::Runtime::Current().Destroy(list.gameObject());
    Step();
  }
}

TEST_F(RoomListTest, CompletingARoomStoresItAndShowsItsPictureAndStarsAgainAfterARestart) {
  LevelUnlockManager& list = MakeList({{0}, {0}}, 0);
  list.currentRoom = 1;
  list.LevelCompl();
  list.LevelCompl();  // again: nothing more changes
  LevelRoom& room = *list.Room(1);
  EXPECT_EQ(PlayerPrefs::GetInt(Word(1)), 1);
  EXPECT_TRUE(room.unlockRoom.isLevelCompl);
  EXPECT_EQ(room.unlockRoom.levelCompleImage->sprite(), "Done_1");
  EXPECT_EQ(room.unlockRoom.starsImages[0]->sprite(), "Star_Full");
  EXPECT_FLOAT_EQ(room.unlockRoom.starsImages[0]->color().a, 1);
  EXPECT_FALSE(room.unlockRoom.shade->gameObject()->activeSelf());

  // A fresh list reads the stored key back.
  LevelUnlockManager& again = MakeList({{0}, {7}}, 0);
  LevelRoom& stored = *again.Room(1);
  EXPECT_TRUE(stored.unlockRoom.isLevelCompl);
  EXPECT_TRUE(stored.unlockRoom.isUnlock);
  EXPECT_FALSE(RequirementShown(stored));
  EXPECT_FALSE(stored.unlockRoom.unlockStar.requireStars->gameObject()->parent()->activeSelf());
}

TEST_F(RoomListTest, RoomWordsWhoseKeysMeetAreReportedWhenTheListIsEnabled) {
  std::vector<std::string> errors;
  Engine::Logger& log = Engine::Logger::Default();
  const bool wasEnabled = log.logEnabled();
  log.setLogEnabled(true);  // the settings asset may have switched it off
  // The sink writes into a local vector through a reference, so it must be taken off before this
  // test returns.
  log.SetSink([&](Engine::LogType type, std::string_view message) {
    if (type == Engine::LogType::Error) errors.emplace_back(message);
  });
  LevelUnlockManager& list = MakeList({{0}, {0}, {0}}, 0);
  EXPECT_TRUE(list.KeyCollisions().empty());
  // "Room12" completed would read as "Room1" (index 2) unlocked.
  list.Room(0)->roomNumber = "Room12";
  list.Room(2)->roomNumber = "Room1";
  // The pair is reported once, in list order, though the two rooms are not neighbours.
  EXPECT_EQ(list.KeyCollisions(), (std::vector<std::string>{"Room12 / Room1"}));
  // The report is made on enabling, so the list is switched off and on again. The single error
  // expected below also shows that calling KeyCollisions directly logs nothing.
  list.gameObject()->SetActive(false);
  list.gameObject()->SetActive(true);
  // The logger is shared by the whole process. It is restored before the ASSERT, which returns
  // from the test when it fails and would otherwise leave the sink and the log switch changed for
  // later tests.
  log.SetSink(nullptr);
  log.setLogEnabled(wasEnabled);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Room12 / Room1"), std::string::npos) << errors[0];
}

TEST_F(RoomListTest, ARoomInPlayOutsideTheListIsAnErrorNotACrash) {
  LevelUnlockManager& list = MakeList({{0}, {0}}, 0);
  // For a list of two rooms these are one below the range, the first index past its end, and one
  // far outside.
  for (int bad : {-1, 2, 50}) {
    SCOPED_TRACE(bad);
    list.currentRoom = bad;
    EXPECT_EQ(list.RoomInPlay(), nullptr);
    list.LevelCompl();  // nothing to mark
    EXPECT_EQ(list.EnterIntoNextRoom(), 0);
  }
  // LevelCompl ran three times with a bad index; neither room may have been marked as completed.
  EXPECT_FALSE(PlayerPrefs::HasKey(Word(0)));
  EXPECT_FALSE(PlayerPrefs::HasKey(Word(1)));
}

TEST_F(RoomListTest, AFirstRoomStartStoresOneOfEachBoosterAndShowsItsCount) {
  // A precondition: the starting charge is given when a key is absent, so a key left in the store
  // would make the checks below meaningless.
  for (const char* key : {"Hint", "TimerAdd", "FrozenAdd", "ShadowAdd"}) ASSERT_FALSE(PlayerPrefs::HasKey(key));
  PlaceRoom(BuildRoom({}));
  for (const char* key : {"Hint", "TimerAdd", "FrozenAdd", "ShadowAdd"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
  EXPECT_EQ(PopUps().hints, 1);
  EXPECT_EQ(PopUps().shadowAdd, 1);
  EXPECT_EQ(PopUps().hintText->text(), "1");
  EXPECT_EQ(PopUps().frozenAddTxt->text(), "1");
}

TEST_F(RoomListTest, AnEmptyStoredCountShowsTheVideoIconInPlaceOfTheBadge) {
  // A stored 0 is not the same as an absent key: the booster has been used up, and starting the
  // room must not hand out another one. The last check confirms that the 0 is still stored.
  PlayerPrefs::SetInt("Hint", 0);
  PlayerPrefs::SetInt("TimerAdd", 2);
  PlaceRoom(BuildRoom({}));
  EXPECT_EQ(PopUps().hints, 0);
  EXPECT_EQ(PopUps().hintText->text(), "0");
  EXPECT_TRUE(PopUps().adHint->activeSelf());
  EXPECT_FALSE(PopUps().hintText->gameObject()->parent()->activeSelf());
  EXPECT_EQ(PopUps().timerAdd, 2);
  EXPECT_TRUE(PopUps().timerAddText->gameObject()->parent()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Hint"), 0);
}

TEST_F(RoomListTest, BoostersShowAsUnlockedAtTheirStarThresholdsAndStaySo) {
  PopUpManager& popUps = PopUps();
  // The thresholds are set here so the test does not depend on the shipped ones. With 12 stars, 0
  // and 10 are reached while 20 and 30 are not.
  popUps.unlockPower.unlockStars = {0, 10, 20, 30};
  // Switched on first, so that finding it off below shows that StarReqToOpenPower closed it.
  popUps.powerUseDisplay->gameObject()->SetActive(true);
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(12);
  popUps.StarReqToOpenPower();
  const bool unlocked[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popUps.unlockPower.powerObjs[static_cast<std::size_t>(i)].unlockObj->activeSelf(), unlocked[i]);
    EXPECT_EQ(popUps.unlockPower.powerObjs[static_cast<std::size_t>(i)].lockObj->activeSelf(), !unlocked[i]);
  }
  EXPECT_FALSE(popUps.powerUseDisplay->gameObject()->activeSelf());
  // The total drops below booster 1's threshold of 10; it must stay unlocked, so the unlock cannot
  // be worked out from the current total alone.
  BrevikSDKSlim::StorageManager::Instance().setCoinsAmount(0);
  popUps.StarReqToOpenPower();
  EXPECT_TRUE(popUps.unlockPower.powerObjs[1].unlockObj->activeSelf());
}

}  // namespace
