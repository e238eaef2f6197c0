/*
 * Forwards the static queries to the PhysicsWorld service of whichever runtime is current at the
 * call, so a current runtime is needed and no world is cached here. The trigger setting is
 * therefore kept per world, not per process. Type registration is separate and touches only the
 * registry.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {
namespace {

PhysicsWorld& World() { return Runtime::Current().Service<PhysicsWorld>(); }

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return World().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  // The world reports through a hit in any case, so a throwaway one is passed; the search for the
  // nearest collider still runs in full.
  return World().Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  // The returned count is dropped because it equals the size of the list.
  World().RaycastAll(ray, hits, maxDistance, layerMask);
  return hits;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
  return World().RaycastAll(ray, hits, maxDistance, layerMask);
}

bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::setQueriesHitTriggers(bool hit) { World().setQueriesHitTriggers(hit); }

void RegisterPhysicsTypes() {
  Registry& registry = Registry::Get();
  registry.Component<BoxCollider>("BoxCollider");
  registry.Component<SphereCollider>("SphereCollider");
  registry.Component<MeshCollider>("MeshCollider");
}

}  // namespace Engine
