/*
 * Goes from the room's manager to its box, then through the box's items, and throws at the first
 * problem, so one load reports one fault. Items and silhouettes are paired by index across two
 * separate lists. The box is proved present before its lists are read, and an item before its path
 * goes into a message.
 */
#include "src/levels/RoomCheck.h"

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/SnugHomeManager.h"

namespace Levels {
namespace {

// Climbs the parents and puts each name in front, so an object Lamp under Shelf under Room gives
// "Room/Shelf/Lamp". The object must not be null.
std::string PathOf(const Engine::GameObject* go) {
  std::string path = go->name();
  for (const Engine::GameObject* at = go->parent(); at != nullptr; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

}  // namespace

void CheckRoomCanBeWon(Engine::GameObject& room) {
  if (room.GetComponentInChildren<SnugHomeManager>(true) == nullptr)
    throw Engine::DataError(room.name() + ": the room has no SnugHomeManager, so no level of it could start or end");
  const BoxObjectsThorw* box = room.GetComponentInChildren<BoxObjectsThorw>(true);
  if (box == nullptr)
    throw Engine::DataError(room.name() + ": the room has no box (BoxObjectsThorw), so it has no item to place");
  const std::string where = PathOf(box->gameObject()) + ": BoxObjectsThorw.";
  if (box->dragObjs.empty()) throw Engine::DataError(where + "dragObjs: the box holds no item, so the room cannot be won");
  for (std::size_t i = 0; i < box->dragObjs.size(); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    const Engine::GameObject* item = box->dragObjs[i].get();
    if (item == nullptr) throw Engine::DataError(where + "dragObjs" + at + ": no item object");
    // A silhouette list shorter than the item list counts as a missing silhouette instead of being
    // read past its end: with 3 items and 2 silhouettes, index 2 throws.
    const Engine::GameObject* silhouette = i < box->transparentObjs.size() ? box->transparentObjs[i].get() : nullptr;
    if (silhouette == nullptr)
      throw Engine::DataError(where + "transparentObjs" + at + ": the item " + PathOf(item) +
                              " has no silhouette, so the room cannot be won");
    if (silhouette == item)
      throw Engine::DataError(where + "transparentObjs" + at + ": the item " + PathOf(item) +
                              " is its own silhouette, so the room cannot be won");
  }
}

}  // namespace Levels
