#pragma once
// A perspective camera. It looks along its object's forward axis,
// rotation * (0, 0, 1), with +Y up and +X to the right on screen; its image
// fills the whole screen (Screen::width() x Screen::height() pixels, origin at
// the bottom left). The transform's scale plays no part.
//
// Screen points carry a depth in z: the distance from the camera along its
// forward axis, in world units. WorldToScreenPoint and ScreenToWorldPoint are
// exact inverses of each other for any depth other than 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Engine {

class CameraList;

class Camera : public Behaviour {
 public:
  static constexpr const char* k_MainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  // Vertical field of view in degrees, kept within (0, 179].
  float fieldOfView() const { return m_FieldOfView; }
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return m_NearClipPlane; }
  void setNearClipPlane(float distance) { m_NearClipPlane = distance; }
  float farClipPlane() const { return m_FarClipPlane; }
  void setFarClipPlane(float distance) { m_FarClipPlane = distance; }
  // Drawing order among cameras; carried for the scene, no query reads it.
  float depth() const { return m_Depth; }
  void setDepth(float depth) { m_Depth = depth; }

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the image.
  float aspect() const;

  // The ray from the near clip plane through a screen point (z is ignored).
  // The centre of the screen gives the camera's forward axis.
  Ray ScreenPointToRay(const Vector3& screen) const;
  // Pixels of a world point, with z its depth in front of the camera. Points
  // behind the camera (negative z) come out mirrored through the centre, as the
  // projection does; check z before using x and y of such points.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point seen at a screen pixel at a depth (z) in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // The first camera, in creation order, that is enabled, on an active object
  // and tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  template <class S>
  static void Describe(S& s) {
    s.template Property<float>("fieldOfView", [](Camera& c, float v) { c.setFieldOfView(v); });
    s.template Property<float>("nearClipPlane", [](Camera& c, float v) { c.setNearClipPlane(v); });
    s.template Property<float>("farClipPlane", [](Camera& c, float v) { c.setFarClipPlane(v); });
    s.template Property<float>("depth", [](Camera& c, float v) { c.setDepth(v); });
  }

 private:
  friend class CameraList;
  // The camera-space direction through a screen point, with z = 1.
  Vector3 ViewDirection(float screenX, float screenY) const;
  bool IsLive() const;

  float m_FieldOfView = 60.0f;
  float m_NearClipPlane = 0.3f;
  float m_FarClipPlane = 1000.0f;
  float m_Depth = 0.0f;
  CameraList* m_List = nullptr;  // the runtime's list this camera is in; null once it is gone
};

// Registers "Camera" for scene data. Called once from the engine's type registration.
void RegisterCameraTypes();

}  // namespace Engine
