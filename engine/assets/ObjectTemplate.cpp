#include "engine/assets/ObjectTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent) {
  if (!objectTemplate.is_object()) {
    Logger::Default().LogError(std::string("Instantiate: the template is not a JSON object but ") +
                               objectTemplate.type_name());
    return nullptr;
  }
  Runtime& runtime = Runtime::Current();
  const auto activeIt = objectTemplate.find("active");
  const bool active = activeIt == objectTemplate.end() || !activeIt->is_boolean() || activeIt->get<bool>();
  // A name of another kind is left to the scene builder, which refuses it
  // naming the field; here it only labels the messages.
  const auto nameIt = objectTemplate.find("name");
  const std::string name =
      nameIt != objectTemplate.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string("GameObject");

  // Built inactive, so that no creation step runs before the instance is where
  // it belongs.
  Json document = Json::object();
  document["objects"] = Json::array();
  document["objects"].push_back(objectTemplate);
  document["objects"][0]["active"] = false;

  Scene staging("Instantiate", -1);
  try {
    runtime.InstantiateSceneData(staging, document, "template " + name);
  } catch (const std::exception& e) {
    Logger::Default().LogError(std::string("Instantiate: ") + e.what());
    return nullptr;
  }
  if (staging.roots().size() != 1) {
    Logger::Default().LogError("Instantiate: template " + name + " did not build one root object");
    return nullptr;
  }
  GameObject* root = staging.roots().front().get();
  Transform* transform = root->transform();
  if (parent != nullptr) {
    transform->SetParent(parent, false);
  } else {
    // Re-parenting moves an object only within its scene's tree: hop through a
    // holder at the root of the active scene, then out to the root.
    GameObject* holder = GameObject::Create("Instantiate holder");
    transform->SetParent(holder->transform(), false);
    transform->SetParent(nullptr, false);
    runtime.DestroyImmediate(holder);
  }
  if (root->scene() == &staging) {
    Logger::Default().LogError("Instantiate: template " + name + " could not be moved to its place");
    return nullptr;  // the staging scene deletes it
  }
  root->setName(name + "(Clone)");
  const Ref<GameObject> instance(root);
  root->SetActive(active);  // creation steps of the whole instance, if it is active in the hierarchy
  return instance.get();
}

}  // namespace Engine
