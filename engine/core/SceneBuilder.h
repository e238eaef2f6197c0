#pragma once
// Builds scene objects from scene data (the "objects" of a scene file) into a
// scene, then runs their creation steps: Awake, with OnEnable right after it,
// for every active component of the scene before any Start.
//
// While the objects are built they are marked loading, so neither adding their
// components nor setting their active switch wakes anything; references between
// objects are resolved once every object exists. An error anywhere in the data
// removes what was built and throws DataError naming the source, the object path
// and the field.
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
  void Instantiate(Scene& scene, const Json& data, const std::string& source);

 private:
  Runtime& m_Runtime;
};

}  // namespace Engine
