#pragma once
// Registers the components that dress the rooms (RoomProps.h, SimpleRotatorV2,
// RendereQueueSetter) under their class names. Safe to call more than once.
namespace Engine {
class Registry;
}

namespace Levels {

void RegisterRoomPropTypes(Engine::Registry& registry);

}  // namespace Levels
