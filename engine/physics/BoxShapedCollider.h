#pragma once
// The shape shared by the box and mesh colliders: a box given in the object's
// local space, turned with the object's world rotation and sized by its world
// (lossy) scale.
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

namespace Engine {

class BoxShapedCollider : public Collider {
 public:
  const Vector3& center() const { return m_Center; }
  void setCenter(const Vector3& center) { m_Center = center; }
  const Vector3& size() const { return m_Size; }
  void setSize(const Vector3& size) { m_Size = size; }

  // The box as it is placed in the world now.
  OrientedBox worldBox() const;
  Bounds bounds() const override;

  template <class S>
  static void Describe(S& s) {
    Collider::Describe(s);
    s.template Property<Vector3>("center", [](BoxShapedCollider& c, Vector3 v) { c.setCenter(v); });
    s.template Property<Vector3>("size", [](BoxShapedCollider& c, Vector3 v) { c.setSize(v); });
  }

 protected:
  bool RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                    float& distance) const override;

 private:
  Vector3 m_Center{0, 0, 0};
  Vector3 m_Size{1, 1, 1};
};

}  // namespace Engine
