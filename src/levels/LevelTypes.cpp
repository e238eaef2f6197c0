/*
 * Registers the engine's component families, names the two physics layers, then adds the room
 * game's own components to the registry it is given. The engine registrations take no argument, so
 * only the game's components and the room props go through that parameter. Layer names go to
 * LayerMask's static state.
 */
#include "src/levels/LevelTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "src/levels/AudioSound.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/LevelComplSnug.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/LoadingScreen.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/RoomPropTypes.h"
#include "src/levels/RotationValueObj.h"
#include "src/levels/SettingPause.h"
#include "src/levels/SnugHomeManager.h"

namespace Levels {

void RegisterLevelTypes(Engine::Registry& registry) {
  // The engine components the rooms and the game scene are made of (each
  // registration may run more than once).
  Engine::RegisterCameraTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterRenderTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterAudioTypes();
  // Number and name come from one pair of header constants: 8 goes with "DragObj", 9 with
  // "TransparentObj".
  Engine::LayerMask::SetLayerName(k_DragLayer, k_DragLayerName);
  Engine::LayerMask::SetLayerName(k_SilhouetteLayer, k_SilhouetteLayerName);
  // The string is the "type" that scene data carries, as in the example in LoadingScreen.h, so
  // renaming a class must leave it unchanged or existing scenes stop matching.
  registry.Component<GameManagerLoadable>("GameManagerLoadable");
  registry.Component<SnugHomeManager>("SnugHomeManager");
  registry.Component<BoxObjectsThorw>("BoxObjectsThorw");
  registry.Component<GamePlay>("GamePlay");
  registry.Component<RotationValueObj>("RotationValueObj");
  registry.Component<PopUpManager>("PopUpManager");
  registry.Component<LevelUnlockManager>("LevelUnlockManager");
  registry.Component<LevelRoom>("LevelRoom");
  registry.Component<AudioSound>("AudioSound");
  registry.Component<LevelComplSnug>("LevelComplSnug");
  registry.Component<SettingPause>("SettingPause");
  registry.Component<LoadingScreen>("LoadingScreen");
  RegisterRoomPropTypes(registry);
}

}  // namespace Levels
