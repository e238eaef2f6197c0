#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace Engine {

OrientedBox OrientedBox::InWorld(const Transform& transform, const Vector3& localCenter, const Vector3& localSize) {
  OrientedBox box;
  box.center = transform.TransformPoint(localCenter);
  box.rotation = transform.rotation();
  box.halfExtents = glm::abs(localSize * transform.lossyScale()) * 0.5f;
  return box;
}

Bounds OrientedBox::bounds() const {
  // Each world axis reaches as far as the box's three turned half axes add up to.
  const glm::mat3 axes = glm::mat3_cast(rotation);
  Vector3 extents(0, 0, 0);
  for (int column = 0; column < 3; ++column) extents += glm::abs(axes[column]) * halfExtents[column];
  Bounds out;
  out.setCenter(center);
  out.setExtents(extents);
  return out;
}

bool OrientedBox::Raycast(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                          float& distance) const {
  // Slab test in the box's own frame, remembering which face the ray enters by.
  const Quaternion toLocal = glm::inverse(rotation);
  const Vector3 o = toLocal * (ray.origin() - center);
  const Vector3 d = toLocal * ray.direction();
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (std::fabs(o[i]) > halfExtents[i]) return false;
      continue;
    }
    const float tLow = (-halfExtents[i] - o[i]) / d[i];
    const float tHigh = (halfExtents[i] - o[i]) / d[i];
    const float tNear = std::fmin(tLow, tHigh);
    const float tFar = std::fmax(tLow, tHigh);
    if (tNear > enter) {
      enter = tNear;
      enterAxis = i;
      enterSign = d[i] > 0 ? -1.0f : 1.0f;  // moving up an axis, the ray enters by the low face
    }
    exit = std::fmin(exit, tFar);
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  Vector3 localNormal(0, 0, 0);
  localNormal[enterAxis] = enterSign;
  distance = enter;
  point = ray.GetPoint(enter);
  normal = rotation * localNormal;
  return true;
}

}  // namespace Engine
