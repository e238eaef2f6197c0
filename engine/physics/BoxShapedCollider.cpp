/*
 * Bounds and ray tests both go through worldBox(), which reads the transform, centre and size at
 * each call, so the setters need no invalidation step.
 */
#include "engine/physics/BoxShapedCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

OrientedBox BoxShapedCollider::worldBox() const { return OrientedBox::InWorld(*transform(), m_Center, m_Size); }

Bounds BoxShapedCollider::bounds() const { return worldBox().bounds(); }

bool BoxShapedCollider::RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                                     float& distance) const {
  return worldBox().Raycast(ray, maxDistance, point, normal, distance);
}

}  // namespace Engine
