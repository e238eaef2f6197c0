#pragma once
// What a ray cast met: where, the surface normal there, how far along the ray,
// and which collider. The collider is held weakly: once its object is destroyed
// the accessors return null.
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // unit length, facing back towards the ray's origin
  float distance = 0;       // from the ray's origin

  Collider* collider() const;
  Transform* transform() const;
  GameObject* gameObject() const;
  void setCollider(Collider* collider);

 private:
  Ref<Collider> m_Collider;
};

}  // namespace Engine
