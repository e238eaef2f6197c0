#pragma once
// Shared pieces of the animator tests: a runtime fixture that builds objects
// from scene data and finds them by path, a mover's scene entry, and a
// comparison of positions and one of rotations.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTypes.h"

namespace AnimatorTest {

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, const std::string& what,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Where a rotation takes the x axis: compares rotations without Euler angle ambiguity.
inline Engine::Vector3 XAxis(const Engine::Transform& t) { return t.localRotation() * Engine::Vector3(1, 0, 0); }

class AnimatorFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Engine::RegisterUiTypes();
  }
  // Builds objects (a JSON array of object entries) into a new scene.
  void Load(std::string_view objectsJson) {
    runtime().InstantiateSceneData(runtime().CreateScene("Animators"),
                                   Engine::Json{{"objects", Engine::Json::parse(objectsJson)}}, "animator test scene");
  }
  Engine::GameObject* Find(std::string_view path) {
    return runtime().FindByPath(path);
  }
  template <class T>
  T& Get(std::string_view path) {
    Engine::GameObject* go = Find(path);
    EXPECT_NE(go, nullptr) << path;
    T* component = go->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  Engine::Vector3 LocalPosition(std::string_view path) { return Find(path)->transform()->localPosition(); }
};

// A mover 1 s long from (2, 0, 0) towards (2, 10, 0) in a straight (Linear)
// line, with extra fields spliced in.
inline std::string MoverObject(const std::string& name, const std::string& extraFields) {
  return R"({"name": ")" + name + R"(", "transform": {"position": [2, 0, 0]}, "components": [
      {"type": "BrevikSDKSlim.Mover", "IsLocal": true, "FinalPosition": [2, 10, 0])" +
         (extraFields.empty() ? "" : ", " + extraFields) + "}]}";
}

}  // namespace AnimatorTest
