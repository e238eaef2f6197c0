#pragma once
// Factories for every tween kind. Each makes a playing tween in
// TweenStore::Current() with the default options (OutQuad, no delay, one loop,
// auto-kill) and returns its handle for chaining options. The start value is read
// from the target when the tween starts, after its delay. A null target gives a
// dead handle.
#include <functional>
#include <initializer_list>
#include <span>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenStore.h"

namespace Engine {

class Camera;

// How a rotation to Euler angles travels. Fast takes the short way on each axis
// (never more than 180 degrees); FastBeyond360 goes the literal distance (0 to
// 720 is two turns). LocalAxisAdd turns by the angles about the object's own
// axes, after its start rotation: at progress p the rotation is
// start * Euler(angles * p), so it is relative by nature (SetRelative changes
// nothing) and an angle of 720 on one axis is two turns about that axis.
enum class RotateMode : unsigned char { Fast, FastBeyond360, LocalAxisAdd };

// The curve a path follows through its points: straight lines, or a Catmull-Rom
// spline (uniform, with the end points doubled, so the curve starts and ends on
// the first and last point).
enum class PathType : unsigned char { Linear, CatmullRom };
// Which axes follow the path. Full3D, the only mode: all three do. A path move
// never turns the object.
enum class PathMode : unsigned char { Full3D };

// A path takes at most this many waypoints (more are dropped, with a warning).
inline constexpr int k_MaxPathWaypoints = 16;
// Samples per path segment are clamped to 1..k_MaxPathResolution.
inline constexpr int k_MaxPathResolution = 32;

namespace Tweens {

// Transform kinds.
Tween Move(Transform* transform, Vector3 to, float duration);       // world position
Tween LocalMove(Transform* transform, Vector3 to, float duration);  // local position
Tween Scale(Transform* transform, Vector3 to, float duration);      // local scale
Tween Scale(Transform* transform, float uniform, float duration);
// Local rotation along the shortest arc. Relative: `to` is applied after the start rotation.
Tween LocalRotateQuaternion(Transform* transform, Quaternion to, float duration);
// World rotation to Euler angles (degrees). Relative (Fast, FastBeyond360): the
// angles are added to the start angles and travelled in full, whatever the mode.
Tween Rotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
// The same for the local rotation.
Tween LocalRotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);

// Punches: the value shakes about its start value and ends exactly on it. The
// duration holds `vibrato` swings (at least 1); swing k (from 0) is half a sine
// wave of height (vibrato - k) / vibrato of the punch, so the swings die away
// linearly. Even swings go towards start + punch (the first one reaches it
// exactly, a quarter swing in); odd swings go the other way, scaled by
// `elasticity` (clamped to 0..1): with 0 the value never passes the start on the
// far side. The tween's ease maps its time before the curve is read (the default
// OutQuad front-loads the shake; Linear keeps the swings even). A punch is
// relative by nature: SetRelative changes nothing.
// PunchPosition shakes the local position, PunchScale the local scale.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// The punch is in Euler degrees about the object's own axes: the local rotation
// is start * Euler(punch * curve).
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// A move along a path through the waypoints, at constant speed: the path is
// measured by arc length, sampled at `resolution` points per segment, and the
// tween's eased progress is the fraction of that length travelled. The path is
// read when the tween starts: if the object is then more than 1e-4 units from
// the first waypoint, its position is put in front of the waypoints (the path
// starts where the object is); otherwise the path is the waypoints as given.
// Relative: the waypoints are offsets from that start position. Loops restart or
// run back along the path; incremental loops shift each run by (last - first).
// The path's points live in a side pool (no allocation once warm).
Tween Path(Transform* transform, std::span<const Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
Tween Path(Transform* transform, std::initializer_list<Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
// The same in the parent's space (local position).
Tween LocalPath(Transform* transform, std::span<const Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
Tween LocalPath(Transform* transform, std::initializer_list<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);

// A value reached through a getter and a setter. SetTarget ties it to an object.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
// A value written in place: the start value is read from *value when the tween
// starts and each update stores the value there, with no getter or setter to
// call (the cheap form for plain numbers). *value must stay valid while the
// tween lives; SetTarget ties the tween to the object holding it, so it dies with
// that object. A null pointer gives a dead handle.
Tween To(float* value, float to, float duration);
Tween To(Vector3* value, Vector3 to, float duration);

// A float property of an object, read and written through the object: the tween
// is the object's (KillTarget finds it, SetTarget cannot change it) and is killed,
// without another call, once the object is destroyed. Relative works as for To.
Tween FloatProperty(Object* target, std::function<float(Object&)> getter, std::function<void(Object&, float)> setter,
                    float to, float duration);
// The same through a pair of member functions, e.g.
// FloatProperty(camera, &Camera::fieldOfView, &Camera::setFieldOfView, 60, 0.5f).
template <class T>
Tween FloatProperty(T* target, float (T::*getter)() const, void (T::*setter)(float), float to, float duration) {
  // Two member pointers fit std::function's small buffer: no allocation.
  return FloatProperty(
      target, [getter](Object& object) { return (static_cast<T&>(object).*getter)(); },
      [setter](Object& object, float value) { (static_cast<T&>(object).*setter)(value); }, to, duration);
}

// A camera's field of view, in degrees (FloatProperty on the camera).
Tween FieldOfView(Camera* camera, float to, float duration);

// Calls `callback` after `delay` seconds, counted in unscaled time unless
// ignoreTimeScale is false. The wait is the tween's duration (so Elapsed reports
// it and loops repeat it); the callback runs when the tween completes, before
// OnComplete, including when it is completed early (Complete, Kill(true)).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// An empty sequence (see TweenSequence.h), playing, with the Linear ease.
Sequence CreateSequence();

}  // namespace Tweens
}  // namespace Engine
