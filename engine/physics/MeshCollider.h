#pragma once
// A mesh collider. Meshes are not loaded in this engine, so the collider stands
// in for its mesh with the mesh's local bounds, given in data as a centre and a
// size, and behaves exactly as a box collider of that centre and size would
// (the same world placement, the same ray test). It is a type of its own, not a
// box collider, so code that looks for one kind of collider does not find the
// other.
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

namespace Engine {

class MeshCollider : public Collider {
 public:
  // The local bounds of the mesh.
  const Vector3& center() const { return m_Center; }
  void setCenter(const Vector3& center) { m_Center = center; }
  const Vector3& size() const { return m_Size; }
  void setSize(const Vector3& size) { m_Size = size; }

  OrientedBox worldBox() const;
  Bounds bounds() const override;

  template <class S>
  static void Describe(S& s) {
    Collider::Describe(s);
    s.template Property<Vector3>("center", [](MeshCollider& c, Vector3 v) { c.setCenter(v); });
    s.template Property<Vector3>("size", [](MeshCollider& c, Vector3 v) { c.setSize(v); });
  }

 protected:
  bool RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                    float& distance) const override;

 private:
  Vector3 m_Center{0, 0, 0};
  Vector3 m_Size{1, 1, 1};
};

}  // namespace Engine
