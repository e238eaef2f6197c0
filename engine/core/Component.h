#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// One address per concrete component type. A component made by
// GameObject::AddComponent<T> keeps &k_ComponentType<T>, so a lookup by type
// compares an address where a cast would walk the class hierarchy. (The
// project links statically: each type has exactly one such address.)
template <class T>
inline constexpr char k_ComponentType = 0;

// Anything attached to a scene object. Plain components have no lifecycle calls;
// MonoBehaviour adds them.
class Component : public Object {
 public:
  GameObject* gameObject() const { return m_GameObject; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Whether this component is a MonoBehaviour, known without a cast.
  bool isMonoBehaviour() const { return m_IsMonoBehaviour; }

  // This component as a T, or null: by its recorded concrete type where that
  // answers (its own type, a final type, a MonoBehaviour type asked of a plain
  // component), else by a cast.
  // Defined in MonoBehaviour.h, where that class is complete.
  template <class T>
  T* As();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;
  // Called once the scene builder has built and resolved the whole scene this
  // component is part of, parents before children, before any creation step
  // runs; never for a scene that is only checked and discarded.
  virtual void OnSceneBuilt() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* m_GameObject = nullptr;
  // The concrete type (&k_ComponentType<T>), or null for a component attached
  // without AddComponent<T>; then lookups cast.
  const void* m_Type = nullptr;
  bool m_IsMonoBehaviour = false;  // set when the component is attached
};

// A component with an enabled switch.
class Behaviour : public Component {
 public:
  bool enabled() const { return m_Enabled; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

 private:
  friend class Runtime;
  bool m_Enabled = true;
};

}  // namespace Engine
