/*
 * Keeps the room buttons' lock, completion and star display in step with the stored preferences,
 * and picks the room to play after a completed one. Enabling the list first rebuilds the flags
 * from the keys, then refreshes the requirements and tries the star unlocks. A tap enters an
 * unlocked room or offers a rewarded video, whose callback stores the unlock and enters. The star
 * total is only compared with requirements here, never spent.
 */
#include "src/levels/LevelRoom.h"

#include <algorithm>

#include "src/ads/AdsManager.h"
#include "engine/core/Logger.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/levels/AudioSound.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/StorageManager.h"

using Engine::PlayerPrefs;

namespace Levels {
int StarTotal() {
  auto* storage = FindExisting<BrevikSDKSlim::StorageManager>();
  return storage != nullptr ? storage->CoinsAmount() : 0;
}
}  // namespace Levels

// ---------------------------------------------------------------- LevelRoom

void LevelRoom::CheckUnlockRoom() {
  if (unlockRoom.isUnlock) Unlock();
  else VideoAd();
  if (AudioSound* sounds = Levels::FindExisting<AudioSound>()) sounds->TapToStart();
}

// Enters the room by hiding the list and passing roomIndex to the loader. It neither tests nor
// sets isUnlock, so callers settle that first.
void LevelRoom::Unlock() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>(); popUps != nullptr && popUps->levelSelection)
    popUps->levelSelection->SetActive(false);
  if (GameManagerLoadable* loader = Levels::FindExisting<GameManagerLoadable>()) loader->EnterRoom(roomIndex);
}

void LevelRoom::VideoAd() {
  Engine::GameObject* lock = unlockRoom.lockImage.get();
  // A visible lock image marks a room that a video can open; for other locked rooms the tap ends
  // here.
  if (lock == nullptr || !lock->activeInHierarchy()) return;
  auto* ads = Levels::FindExisting<BrevikSDKSlim::AdsManager>();
  if (ads == nullptr || !ads->IsRewardVideoLoaded()) return;
  // The button may be gone when the video ends, so the callback checks a Ref.
  Engine::Ref<LevelRoom> self = this;
  ads->ShowRewardVideo([self] { if (LevelRoom* room = self.get()) room->AfterVideoAd(); }, nullptr, "None");
}

void LevelRoom::AfterVideoAd() {
  unlockRoom.isUnlock = true;
  // Also used for the video unlock, since it hides the star requirement and stores the key. It
  // runs before the room is entered, so the unlock is already saved if loading fails.
  UnlockRoomByStars();
  Unlock();
  VideoIcons();
}

// The completion key outranks the unlock key: a completed room opens even if its unlock was never
// stored. With neither key the flags keep their current values, which is how room 0 stays open.
void LevelRoom::CheckUnlock() {
  if (PlayerPrefs::HasKey(completionKey())) {
    LevelComplSpriteChanges();
    UnactiveFiller();
    UnlockRoom();
    VideoIcons();
    unlockRoom.isLevelCompl = true;
    unlockRoom.isUnlock = true;
  } else if (PlayerPrefs::HasKey(unlockKey()) && PlayerPrefs::GetInt(unlockKey()) == 1) {
    unlockRoom.isUnlock = true;
    UnlockRoom();
    VideoIcons();
  }
}

bool LevelRoom::UnlockWithStars() {
  const int stars = Levels::StarTotal();
  if (unlockRoom.isUnlock) return true;
  // Any room with a lock image is refused whatever the total. Without one, 12 stars meet a
  // requirement of 10, while 9 do not.
  if (stars < starsRequire || unlockRoom.lockImage) return false;
  UnlockRoomByStars();
  return true;
}

void LevelRoom::UnlockRoomByStars() {
  UnlockRoom();
  unlockRoom.isUnlock = true;
  PlayerPrefs::SetInt(unlockKey(), 1);
  PlayerPrefs::Save();
}

void LevelRoom::LevelCompl() {
  LevelComplSpriteChanges();
  unlockRoom.isLevelCompl = true;
  PlayerPrefs::SetInt(completionKey(), 1);
  PlayerPrefs::Save();
}

void LevelRoom::TextUnlock() {
  Engine::Text* label = unlockRoom.unlockStar.requireStars.get();
  if (unlockRoom.isUnlock || label == nullptr) return;
  const int stars = Levels::StarTotal();
  label->setText(std::to_string(stars) + "/" + std::to_string(starsRequire));
  if (Engine::Image* filler = unlockRoom.unlockStar.filler.get()) {
    // A room that asks for no stars is as good as reached.
    const float fraction = starsRequire > 0 ? static_cast<float>(stars) / static_cast<float>(starsRequire) : 1.0f;
    // The total can exceed the requirement: 15 stars of 10 give 1.5, which is clamped to a full
    // bar.
    filler->setFillAmount(std::clamp(fraction, 0.0f, 1.0f));
  }
}

void LevelRoom::LevelComplSpriteChanges() {
  for (const auto& ref : unlockRoom.starsImages) {
    Engine::Image* star = ref.get();
    if (star == nullptr) continue;
    star->setSprite(unlockRoom.starsUnlockSp);
    Engine::Color color = star->color();
    color.a = 1;
    star->setColor(color);
  }
  if (Engine::Image* shade = unlockRoom.shade.get()) shade->gameObject()->SetActive(false);
  if (Engine::Image* picture = unlockRoom.levelCompleImage.get()) picture->setSprite(unlockRoom.levelCompl);
}

void LevelRoom::UnactiveFiller() {
  if (Engine::Text* label = unlockRoom.unlockStar.requireStars.get())
    if (Engine::GameObject* badge = label->gameObject()->parent()) badge->SetActive(false);
}

void LevelRoom::UnlockRoom() {
  if (unlockRoom.unlockByStarsParent) unlockRoom.unlockByStarsParent->SetActive(false);
}

void LevelRoom::VideoIcons() {
  if (unlockRoom.lockImage) unlockRoom.lockImage->SetActive(false);
}

// ---------------------------------------------------------------- LevelUnlockManager

void LevelUnlockManager::OnEnable() {
  for (const std::string& pair : KeyCollisions())
    Engine::Logger::Default().LogError("LevelUnlockManager: the stored keys of rooms " + pair +
                                       " meet; one room's completion would read as the other's unlock");
  // Must come before LevelRooms, which would otherwise take a room with a stored unlock for a
  // locked one.
  for (const auto& room : levelRooms)
    if (room) room->CheckUnlock();
  LevelRooms();
}

// Compares each completion key with each unlock key. A room cannot match itself, because its
// unlock key is its completion key plus at least one character.
std::vector<std::string> LevelUnlockManager::KeyCollisions() const {
  std::vector<std::string> pairs;
  for (const auto& completed : levelRooms) {
    if (!completed) continue;
    for (const auto& unlocked : levelRooms)
      if (unlocked && completed->completionKey() == unlocked->unlockKey())
        pairs.push_back(completed->roomNumber + " / " + unlocked->roomNumber);
  }
  return pairs;
}

void LevelUnlockManager::LevelRooms() {
  for (std::size_t i = 1; i < levelRooms.size(); ++i) {
    LevelRoom* room = levelRooms[i].get();
    if (room == nullptr) continue;
    // Runs before the unlock attempt because it skips unlocked rooms; a room that opens now still
    // gets its final text and filler.
    room->TextUnlock();
    room->UnlockWithStars();
  }
}

LevelRoom* LevelUnlockManager::Room(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= levelRooms.size()) return nullptr;
  return levelRooms[static_cast<std::size_t>(index)].get();
}

LevelRoom* LevelUnlockManager::RoomInPlay() const {
  LevelRoom* room = Room(currentRoom);
  if (room == nullptr)
    Engine::Logger::Default().LogError("LevelUnlockManager: currentRoom " + std::to_string(currentRoom) +
                                       " is not a room of the list (" + std::to_string(levelRooms.size()) +
                                       " entries)");
  return room;
}

void LevelUnlockManager::LevelCompl() {
  if (LevelRoom* room = RoomInPlay()) room->LevelCompl();
}

// The search can change state: a room reached by stars is unlocked and stored on the way. With
// currentRoom 1, room 2 behind a video lock and room 3 within the star total, it returns 3.
// currentRoom itself is left for the caller to update.
int LevelUnlockManager::EnterIntoNextRoom() {
  for (int i = currentRoom + 1; i < static_cast<int>(levelRooms.size()); ++i)
    if (LevelRoom* room = Room(i); room != nullptr && room->UnlockWithStars()) return i;
  return 0;
}
