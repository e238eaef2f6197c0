/*
 * Keeps raw pointers to the colliders and runs ray queries over them. Collider's constructor and
 * destructor call Add and Remove, so a pointer leaves the list before its collider is gone. Both
 * queries filter with Considers first and then call RaycastShape directly, which makes no
 * participation check of its own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

PhysicsWorld::PhysicsWorld(Runtime&) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders may outlive the world; clearing their pointer keeps their destructors from calling
  // Remove on a destroyed list.
  for (Collider* collider : m_Colliders) collider->m_World = nullptr;
}

void PhysicsWorld::Add(Collider* collider) { m_Colliders.push_back(collider); }

// Kept in creation order (not swapped out) so that ties between equal distances
// always resolve the same way.
void PhysicsWorld::Remove(Collider* collider) { std::erase(m_Colliders, collider); }

bool PhysicsWorld::Considers(const Collider& collider, int layerMask) const {
  const GameObject* go = collider.gameObject();
  if (go == nullptr) return false;
  const int layer = go->layer();
  // The range test must come before the shift, since shifting a 32-bit value by a negative count
  // or by 32 or more is undefined.
  if (layer < 0 || layer > 31 || (static_cast<unsigned>(layerMask) & (1u << layer)) == 0) return false;
  if (collider.isTrigger() && !m_QueriesHitTriggers) return false;
  return collider.participates();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
  hit = RaycastHit{};
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (ray.direction() == Vector3(0, 0, 0) || !(maxDistance >= 0)) return false;
  const Collider* nearest = nullptr;
  Vector3 point, normal;
  float distance = 0;
  for (const Collider* collider : m_Colliders) {
    if (!Considers(*collider, layerMask)) continue;
    // The best distance so far becomes the limit for later shapes. With colliders at 5, 3 and 3,
    // the limits from an initial 10 are 10, 5 and 3.
    const float limit = nearest != nullptr ? hit.distance : maxDistance;
    if (!collider->RaycastShape(ray, limit, point, normal, distance)) continue;
    // Shape tests accept a distance equal to the limit, so a tie gets this far and is dropped here
    // in favour of the earlier collider.
    if (nearest != nullptr && distance >= hit.distance) continue;
    nearest = collider;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
  }
  if (nearest == nullptr) return false;
  hit.setCollider(const_cast<Collider*>(nearest));
  return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) const {
  hits.clear();
  if (ray.direction() == Vector3(0, 0, 0) || !(maxDistance >= 0)) return 0;
  RaycastHit found;
  for (Collider* collider : m_Colliders) {
    if (!Considers(*collider, layerMask)) continue;
    if (!collider->RaycastShape(ray, maxDistance, found.point, found.normal, found.distance)) continue;
    found.setCollider(collider);
    // Insertion keeps the list sorted and stable without a sort's scratch memory;
    // a ray meets only a handful of colliders.
    auto at = std::upper_bound(hits.begin(), hits.end(), found.distance,
                               [](float d, const RaycastHit& h) { return d < h.distance; });
    // upper_bound gives the place after equal distances, so ties stay in list order.
    hits.insert(at, found);
  }
  return static_cast<int>(hits.size());
}

}  // namespace Engine
