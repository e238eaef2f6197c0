#pragma once
// One room's button on the room list. A room is playable once unlocked: by
// itself when the star total (the stored coin counter) reaches its requirement,
// or, for rooms with a video lock, by a rewarded video. A completed room shows
// its completed picture and its stars. Both steps are stored, so they last.
//
// Stored keys (integers, value 1): the completion key is exactly roomNumber
// (only its presence counts); the unlock key is roomNumber followed by the room
// index in decimal ("Kitchen" and 2 give "Kitchen2"). Stored files rely on both
// formats, so a room word ending in a digit can meet another room's unlock key
// ("Room1" at index 2 against "Room12" at index 0 and "Room1" + "2"): the room
// list reports such a pair when it is enabled, and room words should not end
// in digits.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The requirement widgets of a locked room.
struct UnlockStar {
  Engine::Ref<Engine::Text> requireStars;  // its parent object is the requirement badge
  Engine::Ref<Engine::Image> filler;

  template <class S>
  static void Describe(S& s) {
    s.Field("requireStars", &UnlockStar::requireStars);
    s.Field("filler", &UnlockStar::filler);
  }
};

// One button's state and look.
struct Unlock {
  bool isUnlock = false;      // room 0 comes unlocked with the scene
  bool isLevelCompl = false;  // completed at least once
  std::vector<Engine::Ref<Engine::Image>> starsImages;
  std::string starsUnlockSp;  // sprite the star icons take once completed
  Engine::Ref<Engine::Image> shade;
  std::string levelCompl;  // the room's completed picture
  Engine::Ref<Engine::Image> levelCompleImage;
  Engine::Ref<Engine::GameObject> lockImage;  // set only on rooms behind a rewarded video
  Engine::Ref<Engine::GameObject> unlockByStarsParent;
  UnlockStar unlockStar;

  template <class S>
  static void Describe(S& s) {
    s.Field("isUnlock", &Unlock::isUnlock);
    s.Field("isLevelCompl", &Unlock::isLevelCompl);
    s.Field("starsImages", &Unlock::starsImages);
    s.Field("starsUnlockSp", &Unlock::starsUnlockSp);
    s.Field("shade", &Unlock::shade);
    s.Field("levelCompl", &Unlock::levelCompl);
    s.Field("levelCompleImage", &Unlock::levelCompleImage);
    s.Field("lockImage", &Unlock::lockImage);
    s.Field("unlockByStarsParent", &Unlock::unlockByStarsParent);
    s.Field("unlockStar", &Unlock::unlockStar);
  }
};

class LevelRoom : public Engine::MonoBehaviour {
 public:
  // A star requirement is a count of stars: never negative, and well inside what the stored total can hold.
  static constexpr double k_MaxStarsRequired = 1'000'000;

  ::Unlock unlockRoom;
  std::string roomNumber;
  int roomIndex = 0;
  int starsRequire = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("unlockRoom", &LevelRoom::unlockRoom);
    s.Field("roomNumber", &LevelRoom::roomNumber);
    s.Field("roomIndex", &LevelRoom::roomIndex);
    s.Field("starsRequire", &LevelRoom::starsRequire, 0, k_MaxStarsRequired);
    s.Method("CheckUnlockRoom", &LevelRoom::CheckUnlockRoom);
    s.Method("Unlock", &LevelRoom::Unlock);
    s.Method("VideoAd", &LevelRoom::VideoAd);
    s.Method("OnStart", &LevelRoom::OnStart);
  }

  // The button's handler: enters an unlocked room, else offers its video lock;
  // the tap sound plays either way.
  void CheckUnlockRoom();
  void Unlock();
  void VideoAd();
  void AfterVideoAd();
  // Rebuilds the flags from the stored keys.
  void CheckUnlock();
  // Unlocks by the star total when it reaches the requirement (never for a
  // room behind a video lock); true when the room is unlocked afterwards.
  bool UnlockWithStars();
  void UnlockRoomByStars();
  // Marks the room completed and stores it.
  void LevelCompl();
  // The requirement text and filler of a locked room.
  void TextUnlock();

  void LevelComplSpriteChanges();
  void UnactiveFiller();
  void UnlockRoom();
  void VideoIcons();
  void OnStart() { CheckUnlock(); }

  std::string completionKey() const { return roomNumber; }
  std::string unlockKey() const { return roomNumber + std::to_string(roomIndex); }
};

// The room list: answers the room loader's questions at a reset.
class LevelUnlockManager : public Engine::MonoBehaviour {
 public:
  std::vector<Engine::Ref<LevelRoom>> levelRooms;  // entry i has room index i
  int currentRoom = 0;                             // the room in play

  template <class S>
  static void Describe(S& s) {
    s.Field("levelRooms", &LevelUnlockManager::levelRooms);
    s.Field("currentRoom", &LevelUnlockManager::currentRoom);
  }

  void OnEnable() override;
  // Requirement texts and unlocks by stars of rooms 1 and on.
  void LevelRooms();
  // Marks the room in play completed.
  void LevelCompl();
  // The first later room that is unlocked or unlocks now by stars; 0 when none
  // (room 0 is never a next room, so 0 means "back to the room list").
  int EnterIntoNextRoom();
  // The room at an index of the list; null when there is none.
  LevelRoom* Room(int index) const;
  // The room at currentRoom; null, with an error naming the index, when the
  // list has no room there.
  LevelRoom* RoomInPlay() const;
  // Pairs of rooms whose stored keys meet (one's completion key is another's
  // unlock key), as "Room1 / Room12" texts; empty for a sound list.
  std::vector<std::string> KeyCollisions() const;
};

namespace Levels {
// The star total: the stored coin counter (0 without a storage manager).
int StarTotal();
}  // namespace Levels
