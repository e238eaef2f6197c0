// Reading Euler angles back from a rotation: the angles must rebuild the same
// rotation everywhere short of the gimbal pose, and keep the ranges callers use.
// glm keeps its Euler extraction among the extensions it marks experimental.
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <glm/gtx/euler_angles.hpp>

#include <cmath>
#include <vector>

#include "engine/math/Math.h"

namespace {

using namespace Engine;

// Angle in degrees of the turn taking one rotation to the other (q and -q are the same rotation).
double DegreesBetween(const Quaternion& a, const Quaternion& b) {
  const glm::dquat d = glm::inverse(glm::normalize(glm::dquat(a))) * glm::normalize(glm::dquat(b));
  return glm::degrees(2.0 * std::atan2(glm::length(glm::dvec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

// Signed difference of two angles in degrees, in (-180, 180].
double AngleGap(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// glm's Y, X, Z extraction, worked in double on the stored rotation, as degrees (x, y, z).
glm::dvec3 ReferenceAngles(const Quaternion& q) {
  double y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::dmat4(glm::mat4_cast(glm::normalize(glm::dquat(q)))), y, x, z);
  return glm::degrees(glm::dvec3(x, y, z));
}

void ExpectInRange(const Vector3& e) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << "axis " << i;
    EXPECT_LT(e[i], 360.0f) << "axis " << i;
  }
  // Pitch stays within a quarter turn either side of level.
  EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
}

TEST(EulerReadbackTest, AnglesRebuildTheRotationUpToStraightUpOrDown) {
  const std::vector<float> pitches = {0,     30,     60,     85,     89,     89.19f, 89.2f,   89.5f,  89.9f,
                                      89.99f, 89.999f, -30,  -89,    -89.19f, -89.2f, -89.9f, -89.99f, -89.999f};
  const std::vector<float> yaws = {0, 15, 90, 179, -120};
  const std::vector<float> rolls = {0, 10, 180, -45, 270};
  for (float x : pitches) {
    for (float y : yaws) {
      for (float z : rolls) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
        const Quaternion q = Euler(x, y, z);
        const Vector3 e = ToEulerAngles(q);
        ExpectInRange(e);
        EXPECT_LT(DegreesBetween(Euler(e), q), 1e-3) << "read " << e.x << ", " << e.y << ", " << e.z;
        // Off the pole the split between Y and Z is unique, so it must match glm's.
        const glm::dvec3 ref = ReferenceAngles(q);
        EXPECT_NEAR(AngleGap(e.x, ref.x), 0.0, 1e-3);
        EXPECT_NEAR(AngleGap(e.y, ref.y), 0.0, 1e-3);
        EXPECT_NEAR(AngleGap(e.z, ref.z), 0.0, 1e-3);
      }
    }
  }
}

TEST(EulerReadbackTest, ANearlyUprightRotationReadsBackItsOwnAngles) {
  // A tween starting here read (89.2, 195, 0) and jumped 1.6 degrees in its first frame.
  const Vector3 e = ToEulerAngles(Euler(89.2f, 15, 180));
  EXPECT_NEAR(e.x, 89.2f, 1e-3f);
  EXPECT_NEAR(e.y, 15.0f, 1e-3f);
  EXPECT_NEAR(e.z, 180.0f, 1e-3f);
}

TEST(EulerReadbackTest, StraightUpOrDownPutsTheWholeTurnInY) {
  // At the pole Y and Z turn about the same axis; the readback keeps Z at 0.
  struct Case {
    float x, y, z;
    float pitch;  // expected, in [0, 360)
  };
  const std::vector<Case> cases = {{90, 15, 180, 90},  {90, 0, 0, 90},    {90, -70, 30, 90},
                                   {-90, 15, 180, 270}, {-90, 40, -25, 270}, {270, 100, 10, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Euler(" << c.x << ", " << c.y << ", " << c.z << ")");
    const Quaternion q = Euler(c.x, c.y, c.z);
    const Vector3 e = ToEulerAngles(q);
    ExpectInRange(e);
    EXPECT_NEAR(AngleGap(e.x, c.pitch), 0.0, 1e-3);
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_LT(DegreesBetween(Euler(e), q), 1e-3) << "read " << e.x << ", " << e.y << ", " << e.z;
  }
}

}  // namespace
