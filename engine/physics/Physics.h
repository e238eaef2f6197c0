#pragma once
// Ray queries against the colliders of the current runtime, in the shape game
// code expects. Layer masks have bit n set for layer n.
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Physics {
 public:
  static constexpr int k_AllLayers = ~0;
  static constexpr int k_IgnoreRaycastLayer = 2;
  static constexpr int k_DefaultRaycastLayers = ~(1 << k_IgnoreRaycastLayer);
  static constexpr float k_Infinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on a layer of the mask (every layer by
  // default). Colliders that are disabled, on inactive objects or being
  // destroyed are not hit, nor is a collider the ray starts inside. A miss
  // returns false and clears the hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = k_Infinity, int layerMask = k_AllLayers);
  static bool Raycast(const Ray& ray, float maxDistance = k_Infinity, int layerMask = k_AllLayers);
  // Every hit, sorted nearest first (equal distances in the colliders' creation
  // order). The overload with a list reuses its memory.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = k_Infinity,
                                            int layerMask = k_AllLayers);
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = k_Infinity,
                        int layerMask = k_AllLayers);

  // Whether triggers are hit (true by default).
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
};

// Registers "BoxCollider", "SphereCollider" and "MeshCollider" for scene data.
// Called once from the engine's type registration.
void RegisterPhysicsTypes();

}  // namespace Engine
