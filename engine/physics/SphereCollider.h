#pragma once
// A sphere collider: a centre in the object's local space and a radius scaled
// by the largest of the object's world (lossy) scale factors.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return m_Center; }
  void setCenter(const Vector3& center) { m_Center = center; }
  float radius() const { return m_Radius; }
  void setRadius(float radius) { m_Radius = radius; }

  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;

  template <class S>
  static void Describe(S& s) {
    Collider::Describe(s);
    s.template Property<Vector3>("center", [](SphereCollider& c, Vector3 v) { c.setCenter(v); });
    s.template Property<float>("radius", [](SphereCollider& c, float v) { c.setRadius(v); });
  }

 protected:
  bool RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                    float& distance) const override;

 private:
  Vector3 m_Center{0, 0, 0};
  float m_Radius = 0.5f;
};

}  // namespace Engine
