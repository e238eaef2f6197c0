#pragma once
// Registers the room game's component types with the engine's registry and
// names the physics layers its rooms use.
namespace Engine {
class Registry;
}

namespace Levels {

// The physics layers of the rooms (project settings): items are dragged on
// k_DragLayer, silhouettes are found on k_SilhouetteLayer.
inline constexpr int k_DragLayer = 8;
inline constexpr const char* k_DragLayerName = "DragObj";
inline constexpr int k_SilhouetteLayer = 9;
inline constexpr const char* k_SilhouetteLayerName = "TransparentObj";

void RegisterLevelTypes(Engine::Registry& registry);

}  // namespace Levels
