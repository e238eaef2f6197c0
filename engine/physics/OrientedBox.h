#pragma once
// A box in world space turned by a rotation: the shape behind box colliders and
// the boxes that stand in for meshes.
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Engine {

class Transform;

struct OrientedBox {
  Vector3 center{0, 0, 0};
  Quaternion rotation = IdentityRotation();
  Vector3 halfExtents{0, 0, 0};

  // A box given in an object's local space (centre and full size) placed in the
  // world: the centre goes through the object's full matrix, the box turns with
  // the world rotation and its size takes the world (lossy) scale; a shear from
  // non-uniform scales up the hierarchy is dropped.
  static OrientedBox InWorld(const Transform& transform, const Vector3& localCenter, const Vector3& localSize);

  // The world-aligned box that holds this one.
  Bounds bounds() const;
  // Where the ray enters the box within maxDistance. A ray that starts inside
  // the box leaves it rather than entering, and reports no hit.
  bool Raycast(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal, float& distance) const;
};

}  // namespace Engine
