#include "levels/LevelTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "levels/AudioSound.h"
#include "levels/BoxObjectsThorw.h"
#include "levels/GameManagerLoadable.h"
#include "levels/GamePlay.h"
#include "levels/LevelComplSnug.h"
#include "levels/LevelRoom.h"
#include "levels/LoadingScreen.h"
#include "levels/PopUpManager.h"
#include "levels/RoomPropTypes.h"
#include "levels/RotationValueObj.h"
#include "levels/SettingPause.h"
#include "levels/SnugHomeManager.h"

namespace Levels {

void RegisterLevelTypes(Engine::Registry& registry) {
  // The engine components the rooms and the game scene are made of (each
  // registration may run more than once).
  Engine::RegisterCameraTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterRenderTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterAudioTypes();
  Engine::LayerMask::SetLayerName(k_DragLayer, k_DragLayerName);
  Engine::LayerMask::SetLayerName(k_SilhouetteLayer, k_SilhouetteLayerName);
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
