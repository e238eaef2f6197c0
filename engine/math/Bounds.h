#pragma once
// An axis-aligned box in world space, as a centre and half sizes (extents).
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Engine {

class Bounds {
 public:
  Bounds() = default;
  // From a centre and a full size.
  Bounds(const Vector3& center, const Vector3& size) : m_Center(center), m_Extents(glm::abs(size) * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

  const Vector3& center() const { return m_Center; }
  const Vector3& extents() const { return m_Extents; }
  Vector3 size() const { return m_Extents * 2.0f; }
  Vector3 min() const { return m_Center - m_Extents; }
  Vector3 max() const { return m_Center + m_Extents; }
  void setCenter(const Vector3& center) { m_Center = center; }
  void setSize(const Vector3& size) { m_Extents = glm::abs(size) * 0.5f; }
  void setExtents(const Vector3& extents) { m_Extents = glm::abs(extents); }
  void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

  // Points on the faces count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // The distance along the ray to where it enters the box; 0 when the origin is
  // inside. False when the ray misses.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float ignored = 0;
    return IntersectRay(ray, ignored);
  }

  bool operator==(const Bounds&) const = default;

 private:
  Vector3 m_Center{0, 0, 0};
  Vector3 m_Extents{0, 0, 0};
};

}  // namespace Engine
