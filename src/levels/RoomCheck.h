#pragma once
// A room that could never be won is refused when it loads, as a failed room
// load, instead of playing until its countdown or the player gives up: a room
// without its entry point (SnugHomeManager) or its box, a box with no item, an
// item without a silhouette, an item that is its own silhouette. Runs on the
// built room before anything of it wakes (TemplateBuild::check).
#include "engine/core/GameObject.h"

namespace Levels {

// Throws Engine::DataError naming the object and the key at fault.
void CheckRoomCanBeWon(Engine::GameObject& room);

}  // namespace Levels
