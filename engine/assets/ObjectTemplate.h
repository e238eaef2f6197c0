#pragma once
// Instances of object templates: the JSON of one scene object, with its
// components and children, as scene files and the asset loader hold them.
//
// An instance is built in a staging scene of its own, so references by path in
// the template ("Room/Box/Lid") start at the template's root object and never
// reach into the scene it joins (a template cannot refer to scene objects). It
// is then moved to the end of the active scene's roots, or under the parent
// with the template's local position, rotation and scale, named
// "<template name>(Clone)", and only then runs its creation steps (Awake and
// OnEnable, or nothing while it or its parent is inactive).
//
// A caller that must judge the built objects before anything of them wakes (a
// room that could never be won) gives a check: it runs on the root while it is
// still in the staging scene, and a DataError it throws discards the instance
// like a build error.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Transform;

using Json = nlohmann::json;

struct TemplateBuild {
  std::string source;                        // names the data in messages (a file path); default "template <name>"
  std::function<void(GameObject&)> check;    // optional; throws DataError to refuse the instance
  std::string error;                         // set when the template could not be built
};

// The new root object, or null when the template cannot be built (an error is
// logged and the scene is left as it was).
GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent = nullptr);
// The same, with the error left in build.error (and logged) instead of only logged.
GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent, TemplateBuild& build);

}  // namespace Engine
