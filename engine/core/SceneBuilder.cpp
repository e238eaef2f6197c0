#include "engine/core/SceneBuilder.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

void Runtime::SceneBuilder::Instantiate(Scene& scene, const Json& data, const std::string& source) {
  LoadContext ctx(&scene);
  std::vector<GameObject*> built;  // every object made here, roots first
  std::vector<GameObject*> roots;
  const Registry& registry = Registry::Get();

  std::function<GameObject*(const Json&, GameObject*)> build = [&](const Json& node, GameObject* parent) {
    if (!node.is_object()) throw DataError("an object entry must be a JSON object");
    std::unique_ptr<GameObject> owned(new GameObject(node.value("name", std::string("GameObject"))));
    GameObject* go = owned.get();
    go->m_Loading = true;
    built.push_back(go);
    if (parent != nullptr) {
      owned->m_Parent = parent;
      parent->m_Children.push_back(std::move(owned));
    } else {
      scene.AddRoot(std::move(owned));
      roots.push_back(go);
    }
    go->m_ActiveSelf = node.value("active", true);
    go->m_Layer = node.value("layer", 0);
    go->m_Tag = node.value("tag", std::string("Untagged"));
    if (node.contains("transform")) {
      const Json& t = node["transform"];
      Vector3 v;
      if (t.contains("position")) FieldCodec<Vector3>::Read(t["position"], v, ctx), go->transform()->setLocalPosition(v);
      if (t.contains("rotation")) FieldCodec<Vector3>::Read(t["rotation"], v, ctx), go->transform()->setLocalEulerAngles(v);
      if (t.contains("scale")) FieldCodec<Vector3>::Read(t["scale"], v, ctx), go->transform()->setLocalScale(v);
    }
    for (const Json& c : node.value("components", Json::array())) {
      // Errors name the object by its path in the scene.
      std::string where = go->name();
      for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) where = p->name() + "/" + where;
      try {
        const std::string type = c.value("type", std::string());
        const TypeInfo* info = registry.Find(type);
        if (info == nullptr || !info->isComponent) throw DataError("unknown component type \"" + type + "\"");
        Component* component = info->addTo(*go);
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->m_Enabled = c.value("enabled", true);
        ctx.setWhere(where);
        info->apply(*component, c, ctx);
        ctx.setWhere({});
      } catch (const std::exception& e) {
        throw DataError(where + ": " + e.what());
      }
    }
    for (const Json& child : node.value("children", Json::array())) build(child, go);
    return go;
  };

  try {
    for (const Json& node : data.value("objects", Json::array())) build(node, nullptr);
    ctx.ResolveDeferred();
  } catch (const std::exception& e) {
    for (GameObject* root : roots) scene.TakeRoot(root).reset();
    throw DataError(source + ": " + e.what());
  }
  for (GameObject* go : built) go->m_Loading = false;
  // Creation steps (with the enable step right after each) for the whole scene,
  // before any start step.
  std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
  for (auto& root : rootRefs)
    if (GameObject* go = root.get(); go != nullptr && go->activeInHierarchy()) m_Runtime.Awaken(*go);
}

}  // namespace Engine
