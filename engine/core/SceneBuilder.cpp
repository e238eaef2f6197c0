#include "engine/core/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentLimits.h"
#include "engine/core/Logger.h"

namespace Engine {
namespace {

constexpr std::array<std::string_view, 2> k_SceneKeys = {"name", "objects"};
constexpr std::array<std::string_view, 7> k_ObjectKeys = {"name",      "active",     "layer",   "tag",
                                                          "transform", "components", "children"};
constexpr std::array<std::string_view, 3> k_TransformKeys = {"position", "rotation", "scale"};
constexpr int k_MaxLayer = 31;

template <std::size_t N>
bool Knows(const std::array<std::string_view, N>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

template <std::size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
  std::string list;
  for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
  return list;
}

// The member of an object node, or null when absent (read in place, never copied).
const Json* Member(const Json& node, const char* key) {
  const auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// The members of an object entry by their place in k_ObjectKeys, found in one
// pass over its keys, and the first key that is none of them.
struct ObjectMembers {
  std::array<const Json*, k_ObjectKeys.size()> found{};
  const std::string* unknown = nullptr;

  explicit ObjectMembers(const Json& node) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const auto known = std::find(k_ObjectKeys.begin(), k_ObjectKeys.end(), key);
      if (known != k_ObjectKeys.end()) found[static_cast<std::size_t>(known - k_ObjectKeys.begin())] = &*it;
      else if (unknown == nullptr) unknown = &key;
    }
  }
  const Json* operator[](std::string_view key) const {
    return found[static_cast<std::size_t>(std::find(k_ObjectKeys.begin(), k_ObjectKeys.end(), key) - k_ObjectKeys.begin())];
  }
};

// A name as a path quotes it: cut to the prefix a message may quote, so a
// long name cannot swell every message below it.
void AppendPathName(std::string& path, const std::string& name) {
  if (name.size() <= ContentLimits::k_QuotedPrefix) {
    path += name;
  } else {
    path.append(name, 0, ContentLimits::k_QuotedPrefix);
    path += "...";
  }
}

// Data written by code (json["children"] on a missing key) may hold null where
// a list belongs; it was always read as an empty list, and still is, with a
// warning in place of silence.
void NullAsEmpty(const std::string& where, const char* key) {
  Logger::Default().LogWarning(where + ": " + key + ": null, read as an empty list");
}

// The paths of the objects built ("Room/Box/Lid", the names from the root
// down), kept in one text: an object's path is its parent's, a slash and its
// own name, made once as the object is built.
class PathTexts {
 public:
  struct Span {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  std::string_view operator[](Span span) const { return std::string_view(m_Text).substr(span.begin, span.size); }
  Span Add(const Span* parent, const std::string& name) {
    const std::size_t begin = m_Text.size();
    if (parent != nullptr) {
      m_Text.append(m_Text, parent->begin, parent->size);
      m_Text += '/';
    }
    AppendPathName(m_Text, name);
    return Span{begin, m_Text.size() - begin};
  }

 private:
  std::string m_Text;
};

// One object entry still to build: its data, where it goes, and where it sits
// in the data, to name it in a message before its own name is known.
struct Pending {
  const Json* node;
  GameObject* parent;
  PathTexts::Span parentPath;  // unused for a root
  std::size_t index;           // in its list: "objects[2]" or "Room/Box/children[0]"
  int depth;                   // 1 for a root
};

}  // namespace

void Runtime::SceneBuilder::Instantiate(Scene& scene, const Json& data, const std::string& source, bool awaken) {
  LoadContext ctx(&scene);
  std::vector<GameObject*> built;  // every object made here, roots first
  std::vector<GameObject*> roots;
  const Registry& registry = Registry::Get();

  // Builds one object (not its children) under its parent; errors name the
  // object by its path in the scene, then the key.
  PathTexts paths;
  // "objects[2]" or "Room/Box/children[0]": an entry's place, made only for a message.
  const auto placeOf = [&](const Pending& entry) {
    if (entry.parent == nullptr) return "objects[" + std::to_string(entry.index) + "]";
    return std::string(paths[entry.parentPath]) + "/children[" + std::to_string(entry.index) + "]";
  };
  const auto build = [&](const Pending& entry, PathTexts::Span& path, const Json*& children) -> GameObject* {
    const Json& node = *entry.node;
    if (!node.is_object())
      throw DataError(placeOf(entry) + ": an object entry must be a JSON object, not " + node.type_name());
    const ObjectMembers members(node);
    children = members["children"];
    std::string name = "GameObject";
    if (const Json* value = members["name"]) {
      if (!value->is_string()) throw DataError(placeOf(entry) + ": name: expected a string, not " + value->type_name());
      name = value->get_ref<const std::string&>();
    }
    path = paths.Add(entry.parent != nullptr ? &entry.parentPath : nullptr, name);
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->m_Loading = true;
    built.push_back(go);
    if (entry.parent != nullptr) {
      owned->m_Parent = entry.parent;
      entry.parent->m_Children.push_back(std::move(owned));
    } else {
      scene.AddRoot(std::move(owned));
      roots.push_back(go);
    }
    // Read again where used: the text of paths grows only between objects.
    const auto where = [&] { return paths[path]; };
    const auto fail = [&](const std::string& key, const std::string& what) {
      throw DataError(std::string(where()) + ": " + key + ": " + what);
    };
    if (members.unknown != nullptr)
      fail(QuotePrefix(*members.unknown), "not a key of a scene object (those are " + KeyList(k_ObjectKeys) + ")");
    if (const Json* value = members["active"]) {
      if (!value->is_boolean()) fail("active", std::string("expected true or false, not ") + value->type_name());
      go->m_ActiveSelf = value->get<bool>();
    }
    if (const Json* value = members["layer"]) {
      if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > k_MaxLayer)
        fail("layer", "expected an integer 0.." + std::to_string(k_MaxLayer) + ", not " +
                          QuotePrefix(value->dump()));
      go->m_Layer = value->get<int>();
    }
    if (const Json* value = members["tag"]) {
      if (!value->is_string()) fail("tag", std::string("expected a string, not ") + value->type_name());
      go->m_Tag = value->get<std::string>();
    }
    if (const Json* t = members["transform"]) {
      if (!t->is_object()) fail("transform", std::string("expected an object, not ") + t->type_name());
      for (const auto& [key, value] : t->items()) {
        if (!Knows(k_TransformKeys, key))
          fail("transform." + QuotePrefix(key), "not a key of a transform (those are " + KeyList(k_TransformKeys) + ")");
        Vector3 v;
        try {
          FieldCodec<Vector3>::Read(value, v, ctx);
        } catch (const DataError& e) {
          fail("transform." + key, e.what());
        }
        if (key == "position") go->transform()->setLocalPosition(v);
        else if (key == "rotation") go->transform()->setLocalEulerAngles(v);
        else go->transform()->setLocalScale(v);
      }
    }
    const Json* components = members["components"];
    if (components != nullptr && components->is_null()) {
      NullAsEmpty(std::string(where()), "components");
      return go;
    }
    if (components == nullptr) return go;
    if (!components->is_array()) fail("components", std::string("expected an array, not ") + components->type_name());
    go->m_Components.reserve(go->m_Components.size() + components->size());  // one allocation, not one per doubling
    for (std::size_t i = 0; i < components->size(); ++i) {
      const Json& c = (*components)[i];
      // "components[2]", made only for a message.
      const auto at = [i] { return "components[" + std::to_string(i) + "]"; };
      if (!c.is_object()) fail(at(), std::string("expected an object, not ") + c.type_name());
      const Json* type = Member(c, "type");
      if (type == nullptr || !type->is_string()) fail(at() + ".type", "expected the name of a component type");
      const TypeInfo* info = registry.Find(type->get_ref<const std::string&>());
      if (info == nullptr || !info->isComponent)
        fail(at() + ".type", "unknown component type " + QuotePrefix(type->get_ref<const std::string&>()));
      bool enabled = true;
      if (const Json* value = Member(c, "enabled")) {
        if (!value->is_boolean()) fail(info->name + ".enabled", std::string("expected true or false, not ") + value->type_name());
        enabled = value->get<bool>();
      }
      try {
        Component* component = info->addTo(*go);
        if (info->isBehaviour) static_cast<Behaviour*>(component)->m_Enabled = enabled;
        // Written into the context's own text, which keeps its room from one component to the next.
        ctx.TrimWhere(0);
        ctx.AppendWhere(where());
        info->apply(*component, c, ctx);
        ctx.TrimWhere(0);
      } catch (const std::exception& e) {
        throw DataError(std::string(where()) + ": " + e.what());
      }
    }
    return go;
  };

  try {
    if (!data.is_object()) throw DataError(std::string("scene data must be a JSON object, not ") + data.type_name());
    for (const auto& [key, value] : data.items())
      if (!Knows(k_SceneKeys, key))
        throw DataError(QuotePrefix(key) + ": not a key of a scene file (those are " + KeyList(k_SceneKeys) + ")");
    // Depth first, in data order, as the objects appear in the file; a stack in
    // place of recursion, so that no nesting of the data can exhaust the call stack.
    std::vector<Pending> stack;
    const auto pushChildren = [&](const Json& list, GameObject* parent, PathTexts::Span parentPath, int depth) {
      for (std::size_t i = list.size(); i-- > 0;) stack.push_back(Pending{&list[i], parent, parentPath, i, depth});
    };
    if (const Json* objects = Member(data, "objects")) {
      if (!objects->is_array()) throw DataError(std::string("objects: expected an array, not ") + objects->type_name());
      pushChildren(*objects, nullptr, PathTexts::Span{}, 1);
    }
    while (!stack.empty()) {
      const Pending entry = stack.back();
      stack.pop_back();
      PathTexts::Span path;
      const Json* children = nullptr;
      GameObject* go = build(entry, path, children);
      if (children == nullptr || (children->is_array() && children->empty())) continue;
      const auto where = [&] { return std::string(paths[path]); };
      if (children->is_null()) {
        NullAsEmpty(where(), "children");
        continue;
      }
      if (!children->is_array())
        throw DataError(where() + ": children: expected an array, not " + std::string(children->type_name()));
      if (entry.depth >= ContentLimits::k_MaxObjectDepth)
        throw DataError(where() + ": children: scene objects nested deeper than " +
                        std::to_string(ContentLimits::k_MaxObjectDepth) + " levels");
      go->m_Children.reserve(children->size());  // one allocation, not one per doubling
      pushChildren(*children, go, path, entry.depth + 1);
    }
    ctx.ResolveDeferred();
  } catch (const std::exception& e) {
    for (GameObject* root : roots) scene.TakeRoot(root).reset();
    throw DataError(source + ": " + e.what());
  }
  if (!awaken) return;  // left marked loading: nothing of them wakes before the scene goes
  for (GameObject* go : built) go->m_Loading = false;
  // What components kept during the build (a widget's layout) settles here,
  // once, in build order, so parents settle before their children.
  for (GameObject* go : built)
    for (const auto& component : go->components()) component->OnSceneBuilt();
  // Creation steps (with the enable step right after each) for the whole scene,
  // before any start step.
  std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
  for (auto& root : rootRefs)
    if (GameObject* go = root.get(); go != nullptr && go->activeInHierarchy()) m_Runtime.Awaken(*go);
}

}  // namespace Engine
