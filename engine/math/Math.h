#pragma once
// Vectors, rotations and colours. glm does the arithmetic; the helpers here give
// the engine's conventions (Euler angles in degrees applied Z, then X, then Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
  static Color white() { return {1, 1, 1, 1}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color red() { return {1, 0, 0, 1}; }
  static Color green() { return {0, 1, 0, 1}; }
  static Color clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
// Rounds half to even, as the engine's integer rounding does.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace Mathf

// Rotation for Euler angles in degrees: about Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), of a rotation.
Vector3 ToEulerAngles(const Quaternion& rotation);

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

}  // namespace Engine
