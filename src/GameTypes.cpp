/*
 * Registers the kit's types first, then the game's level types.
 */
#include "src/GameTypes.h"

#include "engine/core/Registry.h"
#include "src/KitTypes.h"
#include "src/levels/LevelTypes.h"

void RegisterGameTypes() {
  RegisterKitTypes();
  Levels::RegisterLevelTypes(Engine::Registry::Get());
}
