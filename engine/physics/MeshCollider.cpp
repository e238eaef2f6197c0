/*
 * No triangles are tested: a ray meets the box made from the stored centre and size, which the
 * transform places anew for each query.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

OrientedBox MeshCollider::worldBox() const { return OrientedBox::InWorld(*transform(), m_Center, m_Size); }

Bounds MeshCollider::bounds() const { return worldBox().bounds(); }

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                                float& distance) const {
  return worldBox().Raycast(ray, maxDistance, point, normal, distance);
}

}  // namespace Engine
