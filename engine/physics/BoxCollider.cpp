/*
 * Places the box anew from the transform's current state on every call, so bounds and ray tests
 * follow a moving object with no cached state to refresh.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

OrientedBox BoxCollider::worldBox() const { return OrientedBox::InWorld(*transform(), m_Center, m_Size); }

Bounds BoxCollider::bounds() const { return worldBox().bounds(); }

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                               float& distance) const {
  return worldBox().Raycast(ray, maxDistance, point, normal, distance);
}

}  // namespace Engine
