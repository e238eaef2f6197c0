#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

// A loaded scene: its root objects, which it owns.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : m_Name(std::move(name)), m_BuildIndex(buildIndex) {}
  ~Scene();

  const std::string& name() const { return m_Name; }
  int buildIndex() const { return m_BuildIndex; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
  // The object at a path of names from the scene root ("Managers/Storage").
  GameObject* FindByPath(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);

  std::string m_Name;
  int m_BuildIndex;
  std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace Engine
