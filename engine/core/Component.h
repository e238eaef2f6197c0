#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Anything attached to a scene object. Plain components have no lifecycle calls;
// MonoBehaviour adds them.
class Component : public Object {
 public:
  GameObject* gameObject() const { return m_GameObject; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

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
