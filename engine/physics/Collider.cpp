/*
 * Ties a collider's lifetime to its world's list and puts the participation check in front of the
 * single-collider ray test. The RaycastHit accessors also live here, and each resolves the weak
 * reference again when called.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

Collider::Collider() {
  // With no current runtime the collider joins no world, and m_World stays null so that the
  // destructor has no list to leave.
  if (Runtime::HasCurrent()) {
    m_World = &Runtime::Current().Service<PhysicsWorld>();
    m_World->Add(this);
  }
}

Collider::~Collider() {
  if (m_World != nullptr) m_World->Remove(this);
}

bool Collider::participates() const {
  const GameObject* go = gameObject();
  return enabled() && go != nullptr && !IsDestroyPending() && go->activeInHierarchy();
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  hit = RaycastHit{};
  if (!participates()) return false;
  if (!RaycastShape(ray, maxDistance, hit.point, hit.normal, hit.distance)) {
    // The shape test writes straight into hit, so a miss wipes whatever an override may have left
    // there.
    hit = RaycastHit{};
    return false;
  }
  hit.setCollider(const_cast<Collider*>(this));
  return true;
}

Collider* RaycastHit::collider() const { return m_Collider.get(); }

Transform* RaycastHit::transform() const {
  Collider* c = m_Collider.get();
  return c != nullptr ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Collider* c = m_Collider.get();
  return c != nullptr ? c->gameObject() : nullptr;
}

void RaycastHit::setCollider(Collider* collider) { m_Collider = collider; }

}  // namespace Engine
