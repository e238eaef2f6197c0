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
#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Transform;

using Json = nlohmann::json;

// The new root object, or null when the template cannot be built (an error is
// logged and the scene is left as it was).
GameObject* InstantiateTemplate(const Json& objectTemplate, Transform* parent = nullptr);

}  // namespace Engine
