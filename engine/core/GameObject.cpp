/*
 * Builds and edits the tree of scene objects: a scene owns its roots, an object owns its children
 * and components, and the pointers back up are plain. Attaching, detaching and destroying here
 * move StructureVersion, which kept searches compare before trusting an old answer. Switches of
 * enabled or active state go to the current runtime, if there is one, after the flag has changed.
 * The detaching calls return ownership, so dropping their result destroys the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StructureVersion.h"

namespace Engine {

Transform* Component::transform() const { return m_GameObject->transform(); }
const std::string& Component::tag() const { return m_GameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return m_GameObject->CompareTag(tag); }

void Behaviour::setEnabled(bool enabled) {
  RequireMainThread("Behaviour::setEnabled");
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (Runtime::HasCurrent()) Runtime::Current().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return m_Enabled && gameObject()->activeInHierarchy(); }

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  // Room for the transform and two more components costs the allocator's
  // smallest block, as room for the transform alone does, and spares most
  // objects a second allocation when their components come.
  m_Components.reserve(3);
  // Wired by hand instead of through Attach, so making the Transform neither moves the structure
  // count nor notifies the runtime.
  auto transform = std::make_unique<Transform>();
  m_Transform = transform.get();
  m_Transform->m_GameObject = this;
  m_Transform->m_Type = &k_ComponentType<Transform>;
  m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  StructureVersion::Bump();
  // Children go first, while this object's own components, its Transform included, still exist.
  m_Children.clear();
  m_Components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  RequireMainThread("GameObject::Create");
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  if (parent != nullptr) {
    owned->m_Parent = parent->gameObject();
    parent->gameObject()->m_Children.push_back(std::move(owned));
  } else {
    Runtime::Current().activeScene().AddRoot(std::move(owned));
  }
  return object;
}

// Null for a subtree outside any scene: TakeRoot clears the root's field, and a child leaves its
// own unset.
Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->m_Parent != nullptr) root = root->m_Parent;
  return root->m_Scene;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go != nullptr; go = go->m_Parent)
    if (!go->m_ActiveSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  RequireMainThread("GameObject::SetActive");
  if (m_ActiveSelf == active) return;
  // Taken before the flag changes, to compare the effective state. Switching on a child of an
  // inactive parent goes from false to false, so the runtime hears nothing.
  const bool wasActive = activeInHierarchy();
  m_ActiveSelf = active;
  if (wasActive != activeInHierarchy() && Runtime::HasCurrent()) Runtime::Current().OnActiveChanged(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  RequireMainThread("GameObject::Attach");
  Component* raw = component.get();
  raw->m_GameObject = this;
  // AddComponent<T> has recorded what the component is; one made elsewhere is
  // asked once, here.
  if (raw->m_Type == nullptr) raw->m_IsMonoBehaviour = dynamic_cast<MonoBehaviour*>(raw) != nullptr;
  // Listed and counted before the runtime is told, so a lookup made during that call already finds
  // the component.
  m_Components.push_back(std::move(component));
  StructureVersion::Bump();
  if (Runtime::HasCurrent()) Runtime::Current().OnComponentAttached(raw);
  return raw;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
    if (it->get() == child) {
      // Ownership leaves the slot before the erase, which would otherwise destroy the child.
      std::unique_ptr<GameObject> owned = std::move(*it);
      m_Children.erase(it);
      StructureVersion::Bump();
      owned->m_Parent = nullptr;
      return owned;
    }
  }
  return nullptr;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
  for (auto it = m_Components.begin(); it != m_Components.end(); ++it) {
    if (it->get() == component) {
      std::unique_ptr<Component> owned = std::move(*it);
      m_Components.erase(it);
      StructureVersion::Bump();
      return owned;
    }
  }
  return nullptr;
}

Scene::~Scene() { m_Roots.clear(); }

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->m_Scene = this;
  root->m_Parent = nullptr;
  m_Roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it) {
    if (it->get() == root) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      m_Roots.erase(it);
      owned->m_Scene = nullptr;
      return owned;
    }
  }
  return nullptr;
}

// For "A/B/C", root "A" is matched here and "B/C" goes to its Transform. Roots may share a name:
// when one lacks the rest of the path, the next is tried.
GameObject* Scene::FindByPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : m_Roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

}  // namespace Engine
