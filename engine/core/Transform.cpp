/*
 * Answers world-space questions by walking the parent chain, and stores world-space requests as
 * local values. Points go through the matrix kept by World(), while rotation and lossyScale are
 * combined link by link on each call. Code that writes a local value must call Touch() afterwards,
 * because World() judges its kept matrix only by stamps and the parent pointer. SetParent moves
 * ownership of the object from its old holder to the new one, then restores the world placement
 * through the same setters.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StructureVersion.h"

namespace Engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p != nullptr ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

const glm::mat4& Transform::World() const {
  const Transform* p = parent();
  std::uint64_t key = m_Stamp;
  const glm::mat4* parentWorld = nullptr;
  // The parent goes first so that its m_WorldKey is current when read, which makes key the highest
  // stamp of the whole chain. With stamp 5 here and 3 above, the key is 5; moving the parent
  // stamps it, say, 9, so the key becomes 9, no longer matches the kept 5, and the matrix is
  // rebuilt.
  if (p != nullptr) {
    parentWorld = &p->World();
    key = std::max(key, p->m_WorldKey);
  }
  if (key == m_WorldKey && p == m_WorldParent) return m_World;
  // Applied right to left: scale, rotation, translation, then the parent's matrix.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                          glm::scale(glm::mat4(1.0f), m_LocalScale);
  m_World = parentWorld != nullptr ? *parentWorld * local : local;
  m_WorldKey = key;
  m_WorldParent = p;
  return m_World;
}

glm::mat4 Transform::localToWorldMatrix() const { return World(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(World() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // World() has to run before the comparison, since it refreshes the key and parent the kept
  // inverse is checked against.
  const glm::mat4& forward = World();
  if (m_InverseKey != m_WorldKey || m_InverseParent != m_WorldParent) {
    m_Inverse = glm::inverse(forward);
    m_InverseKey = m_WorldKey;
    m_InverseParent = m_WorldParent;
  }
  return Vector3(m_Inverse * glm::vec4(world, 1.0f));
}

Vector3 Transform::position() const {
  if (Transform* p = parent()) return p->TransformPoint(m_LocalPosition);
  return m_LocalPosition;
}

void Transform::setPosition(const Vector3& world) {
  if (Transform* p = parent()) m_LocalPosition = p->InverseTransformPoint(world);
  else m_LocalPosition = world;
  Touch();
}

Quaternion Transform::rotation() const {
  if (Transform* p = parent()) return p->rotation() * m_LocalRotation;
  return m_LocalRotation;
}

void Transform::setRotation(const Quaternion& world) {
  if (Transform* p = parent()) m_LocalRotation = glm::inverse(p->rotation()) * world;
  else m_LocalRotation = world;
  Touch();
}

// A product per axis that leaves out rotations, so under a rotated, unevenly scaled parent it can
// differ from the scale in the world matrix.
Vector3 Transform::lossyScale() const {
  if (Transform* p = parent()) return p->lossyScale() * m_LocalScale;
  return m_LocalScale;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* p = gameObject()->parent();
  if (p == nullptr) {
    Scene* scene = gameObject()->scene();
    if (scene == nullptr) return 0;
    const auto& roots = scene->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
  }
  const auto& siblings = p->children();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

Transform* Transform::Find(std::string_view name) const {
  const Transform* at = this;
  while (true) {
    const auto slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    const Transform* next = nullptr;
    // The first child that matches is followed without backtracking: for "a/b" with two children
    // named "a", only the first is searched for "b".
    for (const auto& child : at->gameObject()->children()) {
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    if (slash == std::string_view::npos) return const_cast<Transform*>(next);
    at = next;
    name = name.substr(slash + 1);
  }
}

// An object counts as its own child here, so SetParent also refuses to put an object under itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  RequireMainThread("Transform::SetParent");
  GameObject* self = gameObject();
  GameObject* oldParent = self->parent();
  GameObject* target = newParent != nullptr ? newParent->gameObject() : nullptr;
  if (target == oldParent) return;
  if (newParent != nullptr && newParent->IsChildOf(this)) return;  // would make a cycle

  // Read while the old chain is still in place, since detaching changes what these are derived
  // from.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = self->activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  Scene* scene = self->scene();
  if (oldParent != nullptr) owned = oldParent->DetachChild(self);
  else if (scene != nullptr) owned = scene->TakeRoot(self);
  if (!owned) return;
  StructureVersion::Bump();
  Touch();  // a new chain above: the kept world matrix no longer holds

  if (target != nullptr) {
    owned->m_Parent = target;
    owned->m_Scene = nullptr;
    target->m_Children.push_back(std::move(owned));
  } else {
    owned->m_Parent = nullptr;
    scene->AddRoot(std::move(owned));
  }

  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1, 1, 1);
    // Divides out the new parent's scale per axis: world 6 under a parent of 2 gives local 3.
    // Where the parent's scale is 0 the world value is stored as it is.
    m_LocalScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    Touch();
  }
  // Told last, when the object is attached and placed, and only if the move changed its active
  // state.
  if (wasActive != self->activeInHierarchy() && Runtime::HasCurrent()) Runtime::Current().OnActiveChanged(self);
}

}  // namespace Engine
