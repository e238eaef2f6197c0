#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(m_Center); }

float SphereCollider::worldRadius() const {
  const Vector3 scale = glm::abs(transform()->lossyScale());
  return std::fabs(m_Radius) * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const {
  const float r = worldRadius();
  return Bounds(worldCenter(), Vector3(2 * r, 2 * r, 2 * r));
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                                  float& distance) const {
  const Vector3 c = worldCenter();
  const float r = worldRadius();
  if (r <= 0) return false;
  // |o + t d - c|^2 = r^2 with |d| = 1: t^2 + 2 b t + k = 0.
  const Vector3 oc = ray.origin() - c;
  const float b = glm::dot(oc, ray.direction());
  const float k = glm::dot(oc, oc) - r * r;
  if (k < 0) return false;  // the ray starts inside: it leaves the sphere, it does not enter it
  const float discriminant = b * b - k;
  if (discriminant < 0) return false;
  const float t = -b - std::sqrt(discriminant);
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  point = ray.GetPoint(t);
  normal = (point - c) / r;
  return true;
}

}  // namespace Engine
