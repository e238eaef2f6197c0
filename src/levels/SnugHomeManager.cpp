/*
 * Looks the manager up on each call, so no pointer is kept here between rooms.
 */
#include "src/levels/SnugHomeManager.h"

#include "src/levels/LevelLookup.h"

SnugHomeManager* SnugHomeManager::Current() { return Levels::FindExisting<SnugHomeManager>(); }
