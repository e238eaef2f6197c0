#pragma once
// A scene object: a name, a layer, a tag, an active switch, a Transform, its
// components and its children. It owns its components and children. Creating,
// activating and restructuring objects is for the main thread only; debug and
// sanitizer builds report a call from another thread (MainThreadCheck.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadCheck.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object at the root of the active scene, or under a parent.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return m_Transform; }
  Scene* scene() const;

  int layer() const { return m_Layer; }
  void setLayer(int layer) { m_Layer = layer; }
  const std::string& tag() const { return m_Tag; }
  void setTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return m_Tag == tag; }

  bool activeSelf() const { return m_ActiveSelf; }
  // Built by the scene builder, its creation steps not yet run: components may
  // keep what they are given and settle it once the whole scene is built.
  bool loading() const { return m_Loading; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    RequireMainThread("GameObject::AddComponent");  // before the component is made
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* component = owned.get();
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) component->MonoBehaviour::m_Steps = MonoBehaviour::StepsOf<T>();
    Component* base = component;
    base->m_Type = &k_ComponentType<T>;
    base->m_IsMonoBehaviour = std::is_base_of_v<MonoBehaviour, T>;
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_Components)
      if (auto* t = c->As<T>(); t != nullptr && !c->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_Components)
      if (auto* t = c->As<T>(); t != nullptr && !c->IsDestroyPending()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_Children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (const auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
  GameObject* parent() const { return m_Parent; }

  // Adds a component made elsewhere (the scene loader builds them by type name).
  Component* Attach(std::unique_ptr<Component> component);

 private:
  friend class Transform;
  friend class Runtime;
  friend class Scene;
  explicit GameObject(std::string name);

  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  std::unique_ptr<Component> DetachComponent(Component* component);

  Transform* m_Transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  GameObject* m_Parent = nullptr;
  Scene* m_Scene = nullptr;  // for roots; children take their root's scene
  bool m_Loading = false;    // built by the scene loader, creation steps not yet run
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
};

template <class T>
T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  for (GameObject* go = m_GameObject; go != nullptr; go = go->parent())
    if (T* found = go->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace Engine
