/*
 * Answers containment, overlap and ray queries from the box's min and max corners, worked out
 * afresh from centre and half sizes.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <limits>

namespace Engine {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

// A default box already holds the origin, so growing one keeps the origin in it.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: the ray is inside the box between the largest entry and the
  // smallest exit over the three axes.
  const Vector3 lo = min(), hi = max();
  const Vector3& o = ray.origin();
  const Vector3& d = ray.direction();
  // Starting at 0 rejects a box wholly behind the origin, whose exit is negative.
  float enter = 0;
  float exit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab: dividing would give 0 / 0 for an origin on a face.
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    // Going along -x from x = 5 to a box from -1 to 1, t1 is 6 and t2 is 4; the swap makes 4 the
    // entry.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  distance = enter;
  return true;
}

}  // namespace Engine
