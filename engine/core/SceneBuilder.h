#pragma once
// Builds scene objects from scene data (the "objects" of a scene file) into a
// scene, then runs their creation steps: Awake, with OnEnable right after it,
// for every active component of the scene before any Start.
//
// While the objects are built they are marked loading, so neither adding their
// components nor setting their active switch wakes anything; references between
// objects are resolved once every object exists. Then, for a scene that is
// kept, every component's OnSceneBuilt runs (widgets are laid out there, once)
// before the creation steps. An error anywhere in the data
// removes what was built and throws DataError naming the source, the object path
// and the key: an unknown key of the scene, an object, a transform or a
// component (ContentLimits.h bounds what a message quotes), a value of the wrong
// type or out of its range, an unknown component type, a reference that does
// not resolve, objects nested deeper than ContentLimits::k_MaxObjectDepth.
//
// The walk keeps its own stack instead of recursing, and reads the data in
// place, so no nesting of the data can exhaust the call stack and no array is
// copied on the way down.
//
// A nested part of the runtime: it sets up objects under construction, which
// only the runtime may.
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

class Runtime::SceneBuilder {
 public:
  explicit SceneBuilder(Runtime& runtime) : m_Runtime(runtime) {}
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // `source` names the data in error messages (a file path).
  // Without `awaken` no creation step runs: the objects stay as built (for a
  // check of the data whose scene is then discarded).
  void Instantiate(Scene& scene, const Json& data, const std::string& source, bool awaken = true);

 private:
  Runtime& m_Runtime;
};

}  // namespace Engine
