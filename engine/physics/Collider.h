#pragma once
// A shape on a scene object that rays can hit. Colliders take part in queries
// only while enabled, on an object active in the hierarchy, and not being
// destroyed; there is no simulation, only queries.
//
// Every collider joins its runtime's PhysicsWorld when it is made and leaves it
// when it is deleted. The core tells only scripted components about enabling
// and activation, so the world keeps every collider and each query skips those
// that do not take part (a flag test and a walk up the parents).
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace Engine {

class PhysicsWorld;
struct RaycastHit;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Triggers are hit by ray casts unless the world is told otherwise
  // (PhysicsWorld::setQueriesHitTriggers).
  bool isTrigger() const { return m_IsTrigger; }
  void setIsTrigger(bool trigger) { m_IsTrigger = trigger; }

  // True while the collider takes part in queries (see above).
  bool participates() const;
  // The world-aligned box around the shape as it is placed now.
  virtual Bounds bounds() const = 0;
  // This collider alone: where the ray enters its shape within maxDistance. A
  // ray starting inside the shape reports no hit. False (and a cleared hit)
  // when it misses or the collider does not take part.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

  template <class S>
  static void Describe(S& s) {
    s.template Property<bool>("isTrigger", [](Collider& c, bool v) { c.setIsTrigger(v); });
  }

 protected:
  Collider();
  // The shape test, in world space, without the participation check.
  virtual bool RaycastShape(const Ray& ray, float maxDistance, Vector3& point, Vector3& normal,
                            float& distance) const = 0;

 private:
  friend class PhysicsWorld;
  bool m_IsTrigger = false;
  PhysicsWorld* m_World = nullptr;  // null once the world is gone
};

}  // namespace Engine
