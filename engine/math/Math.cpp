#include "engine/math/Math.h"

#include <glm/gtc/constants.hpp>

#include <limits>

namespace Engine {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Radians to degrees in [0, 360). Narrowed to float before wrapping, so a value just
// below a whole turn cannot round up to 360 after the wrap.
float ToWrappedDegrees(double radians) { return Wrap360(static_cast<float>(radians * (180.0 / glm::pi<double>()))); }

// The cosine of the pitch below which a rotation counts as straight up or down. A rotation
// stored in float places its matrix entries only to a few float epsilons, so a smaller
// cosine cannot be told from zero and any split between Y and Z would be noise. Treating
// such a rotation as exactly upright moves it by at most about twice this angle, near
// 1e-4 degrees.
constexpr double k_PoleCosine = 8.0 * std::numeric_limits<float>::epsilon();

}  // namespace

Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = degrees * Mathf::Deg2Rad;
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 ToEulerAngles(const Quaternion& rotation) {
  // The matrix of Ry * Rx * Rz, worked in double; glm indexes matrices as [column][row].
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // The pitch from its sine and its cosine's magnitude: atan2 keeps full precision near
  // straight up or down, where asin of the sine alone loses it.
  const double cosX = std::hypot(m[0][1], m[1][1]);
  const double x = std::atan2(-m[2][1], cosX);
  double y;
  double z;
  if (cosX > k_PoleCosine) {
    y = std::atan2(m[2][0], m[2][2]);
    // The roll from the first two columns turned back by the yaw just found, so the three
    // angles rebuild the rotation even where the pitch is close to a quarter turn.
    const double sinY = std::sin(y);
    const double cosY = std::cos(y);
    z = std::atan2(sinY * m[1][2] - cosY * m[1][0], cosY * m[0][0] - sinY * m[0][2]);
  } else {  // straight up or down: the Y and Z turns are about the same axis, so all of it goes to Y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {ToWrappedDegrees(x), ToWrappedDegrees(y), ToWrappedDegrees(z)};
}

}  // namespace Engine
