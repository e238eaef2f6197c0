#pragma once
// One coordinate of a transform's position, read or replaced, and the same on
// a vector's copy.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace BrevikSDKSlim {

class TransformExtensions {
 public:
  TransformExtensions() = delete;

  // World position, keeping the other two coordinates.
  static void SetPositionX(Engine::Transform* t, float x);
  static void SetPositionY(Engine::Transform* t, float y);
  static void SetPositionZ(Engine::Transform* t, float z);
  // Local position, the same way.
  static void SetPositionLocalX(Engine::Transform* t, float x);
  static void SetPositionLocalY(Engine::Transform* t, float y);
  static void SetPositionLocalZ(Engine::Transform* t, float z);
  // A copy of the vector with one coordinate replaced.
  static Engine::Vector3 SetPositionX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static Engine::Vector3 SetPositionY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static Engine::Vector3 SetPositionZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  // One coordinate of the world position.
  static float GetPositionX(const Engine::Transform* t) { return t->position().x; }
  static float GetPositionY(const Engine::Transform* t) { return t->position().y; }
  static float GetPositionZ(const Engine::Transform* t) { return t->position().z; }
};

}  // namespace BrevikSDKSlim
