#include "levels/SnugHomeManager.h"

#include "levels/LevelLookup.h"

SnugHomeManager* SnugHomeManager::Current() { return Levels::FindExisting<SnugHomeManager>(); }
