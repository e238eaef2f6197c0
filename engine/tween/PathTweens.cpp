// Path kinds: a world or local position moved along a line or spline through
// waypoints at constant speed. The rules are with the factories in Tweens.h.
//
// The side item holds the path and its arc-length table in fixed arrays, so a
// path never allocates, and a reused item costs nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Logger.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {
namespace {

Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

// Closer than this to the first waypoint, the object starts the path as given.
constexpr float k_SameStartSquared = 1e-4f * 1e-4f;

struct PathData {
  // The points travelled: the start position (when put in front) and the
  // waypoints, from points[first] to points[count - 1].
  Vector3 points[k_MaxPathWaypoints + 1];
  int first = 1;
  int count = 1;  // the factory's waypoints fill points[1..count - 1]
  int samples = 1;  // per segment
  PathType type = PathType::CatmullRom;
  bool local = false;
  // lengths[s * samples + j]: arc length from the start to sample j of segment s.
  float lengths[k_MaxPathWaypoints * k_MaxPathResolution + 1];

  // A freed item keeps its contents: the next path's factory and start write
  // every field they read.
  void Reset() {}

  int segments() const { return count - first - 1; }
  const Vector3& At(int i) const { return points[first + std::clamp(i, 0, count - first - 1)]; }

  // The point at parameter u (0..1) of segment s.
  Vector3 Point(int s, float u) const {
    const Vector3& p1 = At(s);
    const Vector3& p2 = At(s + 1);
    if (type == PathType::Linear) return p1 + (p2 - p1) * u;
    // Uniform Catmull-Rom; At() doubles the end points.
    const Vector3& p0 = At(s - 1);
    const Vector3& p3 = At(s + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
  }

  // The derivative at parameter u of segment s (Catmull-Rom only).
  Vector3 Tangent(int s, float u) const {
    const Vector3& p0 = At(s - 1);
    const Vector3& p1 = At(s);
    const Vector3& p2 = At(s + 1);
    const Vector3& p3 = At(s + 2);
    return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * u) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (3.0f * u * u));
  }

  void Measure() {
    lengths[0] = 0;
    Vector3 previous = At(0);
    float total = 0;
    for (int s = 0; s < segments(); ++s) {
      for (int j = 1; j <= samples; ++j) {
        const Vector3 point = Point(s, static_cast<float>(j) / static_cast<float>(samples));
        total += glm::length(point - previous);
        lengths[s * samples + j] = total;
        previous = point;
      }
    }
  }

  // The point at a fraction of the path's length.
  Vector3 Travel(float fraction) const {
    const int n = segments();
    if (n <= 0 || !(fraction > 0.0f)) return At(0);
    if (fraction >= 1.0f) return At(n);
    const int last = n * samples;
    const float total = lengths[last];
    if (!(total > 0.0f)) return At(0);
    const float wanted = fraction * total;
    // The sample span holding `wanted`, then the parameter inside it by length.
    const float* upper = std::upper_bound(lengths + 1, lengths + last + 1, wanted);
    const int k = std::min(static_cast<int>(upper - lengths), last) - 1;
    const float span = lengths[k + 1] - lengths[k];
    const float within = span > 0.0f ? std::clamp((wanted - lengths[k]) / span, 0.0f, 1.0f) : 0.0f;
    const int s = k / samples;
    const float u0 = static_cast<float>(k - s * samples) / static_cast<float>(samples);
    const float u1 = u0 + 1.0f / static_cast<float>(samples);
    float u = u0 + within / static_cast<float>(samples);
    if (type == PathType::CatmullRom) {
      // The spline's speed varies inside a span, so the length fraction is only a
      // first guess at the parameter; one Newton step on the length travelled
      // inside the span (its chord standing in for its arc) evens the speed out.
      const float speed = glm::length(Tangent(s, u));
      if (speed > 0.0f) {
        const float travelled = glm::length(Point(s, u) - Point(s, u0));
        u = std::clamp(u + (wanted - lengths[k] - travelled) / speed, u0, u1);
      }
    }
    return Point(s, u);
  }
};

Vector3 ReadPosition(const PathData& path, Object* target) {
  return path.local ? AsTransform(target).localPosition() : AsTransform(target).position();
}

void CapturePath(TweenSlot& slot, Object* target, TweenStore&) {
  PathData& path = slot.Side<PathData>();
  const Vector3 start = ReadPosition(path, target);
  if (slot.Has(TweenFlag::Relative))
    for (int i = 1; i < path.count; ++i) path.points[i] += start;
  const Vector3 gap = path.points[1] - start;
  const bool sameStart = path.count > 1 && glm::dot(gap, gap) <= k_SameStartSquared;
  path.points[0] = start;
  path.first = sameStart ? 1 : 0;
  path.Measure();
}

void ApplyPath(TweenSlot& slot, Object* target, float progress, TweenStore&) {
  const PathData& path = slot.Side<PathData>();
  float loops = 0;
  if (slot.loopType == LoopType::Incremental) {
    loops = static_cast<float>(slot.completedLoops);
    progress -= loops;
  }
  Vector3 position = path.Travel(progress);
  if (loops != 0.0f) position += (path.At(path.segments()) - path.At(0)) * loops;
  if (path.local) {
    AsTransform(target).setLocalPosition(position);
  } else {
    AsTransform(target).setPosition(position);
  }
}

const TweenKind k_Path{CapturePath, ApplyPath, nullptr, TweenStore::ReleaseSide<PathData>, true};

Tween SpawnPath(Transform* transform, std::span<const Vector3> waypoints, float duration, PathType type, int resolution,
                bool local) {
  if (transform == nullptr) return {};
  TweenStore& store = TweenStore::Current();
  if (waypoints.size() > static_cast<std::size_t>(k_MaxPathWaypoints)) {
    store.logger().LogWarning("tween path: " + std::to_string(waypoints.size()) + " waypoints given, the first " +
                              std::to_string(k_MaxPathWaypoints) + " are used");
    waypoints = waypoints.first(static_cast<std::size_t>(k_MaxPathWaypoints));
  }
  const Tween tween = store.Spawn(k_Path, transform, duration);
  PathData& path = store.AttachSide<PathData>(tween);
  std::copy(waypoints.begin(), waypoints.end(), path.points + 1);
  path.first = 1;
  path.count = static_cast<int>(waypoints.size()) + 1;
  path.type = type;
  // A straight segment is measured exactly by its two ends.
  path.samples = type == PathType::Linear ? 1 : std::clamp(resolution, 1, k_MaxPathResolution);
  path.local = local;
  return tween;
}

}  // namespace

Tween Path(Transform* transform, std::span<const Vector3> waypoints, float duration, PathType type, PathMode,
           int resolution) {
  return SpawnPath(transform, waypoints, duration, type, resolution, false);
}

Tween Path(Transform* transform, std::initializer_list<Vector3> waypoints, float duration, PathType type,
           PathMode mode, int resolution) {
  return Path(transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration, type, mode,
              resolution);
}

Tween LocalPath(Transform* transform, std::span<const Vector3> waypoints, float duration, PathType type, PathMode,
                int resolution) {
  return SpawnPath(transform, waypoints, duration, type, resolution, true);
}

Tween LocalPath(Transform* transform, std::initializer_list<Vector3> waypoints, float duration, PathType type,
                PathMode mode, int resolution) {
  return LocalPath(transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration, type, mode,
                   resolution);
}

}  // namespace Engine::Tweens
