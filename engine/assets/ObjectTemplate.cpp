#include "engine/assets/ObjectTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent) {
  TemplateBuild build;
  return InstantiateTemplate(objectTemplate, parent, build);
}

GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent, TemplateBuild& build) {
  const auto refuse = [&](std::string error) -> GameObject* {
    build.error = std::move(error);
    Logger::Default().LogError("Instantiate: " + build.error);
    return nullptr;
  };
  if (!objectTemplate.is_object())
    return refuse(std::string("the template is not a JSON object but ") + objectTemplate.type_name());
  Runtime& runtime = Runtime::Current();
  const auto activeIt = objectTemplate.find("active");
  const bool active = activeIt == objectTemplate.end() || !activeIt->is_boolean() || activeIt->get<bool>();
  const auto nameIt = objectTemplate.find("name");
  const std::string name = nameIt != objectTemplate.end() && nameIt->is_string() ? nameIt->get<std::string>() : "GameObject";
  const std::string source = build.source.empty() ? "template " + name : build.source;

  // Built inactive, so that no creation step runs before the instance is where
  // it belongs.
  Json document = Json::object();
  document["objects"] = Json::array();
  document["objects"].push_back(objectTemplate);
  document["objects"][0]["active"] = false;

  Scene staging("Instantiate", -1);
  try {
    runtime.InstantiateSceneData(staging, document, source);
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
  if (staging.roots().size() != 1) return refuse(source + ": did not build one root object");
  GameObject* root = staging.roots().front().get();
  if (build.check) {
    try {
      build.check(*root);
    } catch (const std::exception& e) {
      return refuse(source + ": " + e.what());  // the staging scene deletes what was built
    }
  }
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
  if (root->scene() == &staging) return refuse(source + ": could not be moved to its place");  // the staging scene deletes it
  root->setName(name + "(Clone)");
  const Ref<GameObject> instance(root);
  root->SetActive(active);  // creation steps of the whole instance, if it is active in the hierarchy
  return instance.get();
}

}  // namespace Engine
