#pragma once
// The colliders of one runtime and the ray queries over them (a runtime
// service). Scenes are small, so a query tests every collider in turn; it
// allocates nothing beyond the caller's result list.
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Runtime;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest collider the ray enters within maxDistance whose object's layer
  // is in the mask. Ties go to the collider made first. A miss clears the hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
  // Every such collider, nearest first (ties in creation order); replaces the
  // list's contents and returns how many there are.
  int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) const;

  bool queriesHitTriggers() const { return m_QueriesHitTriggers; }
  void setQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }

  // Every collider of the runtime, taking part or not, in creation order.
  const std::vector<Collider*>& colliders() const { return m_Colliders; }

 private:
  friend class Collider;
  void Add(Collider* collider);
  void Remove(Collider* collider);
  bool Considers(const Collider& collider, int layerMask) const;

  std::vector<Collider*> m_Colliders;
  bool m_QueriesHitTriggers = true;
};

}  // namespace Engine
