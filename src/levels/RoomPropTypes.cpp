/*
 * Ties each room prop class to the name that scene data gives as its "type", so a string changed
 * here no longer matches the scenes that use it, even if the class keeps its name.
 */
#include "src/levels/RoomPropTypes.h"

#include "engine/core/Registry.h"
#include "src/levels/RendereQueueSetter.h"
#include "src/levels/RoomProps.h"
#include "src/levels/SimpleRotatorV2.h"

namespace Levels {

void RegisterRoomPropTypes(Engine::Registry& registry) {
  registry.Component<LampObject>("LampObject");
  registry.Component<StartObject>("StartObject");
  registry.Component<AnimationEvent>("AnimationEvent");
  registry.Component<ParticlesCallBack>("ParticlesCallBack");
  registry.Component<SimpleRotatorV2>("SimpleRotatorV2");
  registry.Component<RendereQueueSetter>("RendereQueueSetter");
  registry.Component<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace Levels
