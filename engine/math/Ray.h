#pragma once
// A half-line from an origin along a direction of unit length.
#include "engine/math/Math.h"

namespace Engine {

class Ray {
 public:
  Ray() = default;
  // The direction is normalised; a zero direction stays zero (the ray then hits nothing).
  Ray(const Vector3& origin, const Vector3& direction) : m_Origin(origin), m_Direction(Normalised(direction)) {}

  const Vector3& origin() const { return m_Origin; }
  const Vector3& direction() const { return m_Direction; }
  void setOrigin(const Vector3& origin) { m_Origin = origin; }
  void setDirection(const Vector3& direction) { m_Direction = Normalised(direction); }

  // The point at a distance along the ray.
  Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

 private:
  static Vector3 Normalised(const Vector3& v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : Vector3(0, 0, 0);
  }

  Vector3 m_Origin{0, 0, 0};
  Vector3 m_Direction{0, 0, 1};
};

}  // namespace Engine
