/*
 * Converts between screen pixels and world space for a perspective camera, and finds the live
 * cameras of the current runtime. Both directions share one model: pixels map to -1..1 across the
 * screen, then scale by the tangent of half the vertical field of view, and by the aspect ratio
 * for x. Cameras add themselves to a per-runtime list that the static queries walk.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace Engine {

// Every camera of a runtime, alive or not enabled, in creation order. Cameras
// join it when made and leave it when deleted; the queries skip those that are
// disabled, inactive or being destroyed.
class CameraList {
 public:
  explicit CameraList(Runtime&) {}
  ~CameraList() {
    // A camera may outlive the list; with its pointer cleared, its destructor does not reach into
    // a list that is gone.
    for (Camera* camera : cameras) camera->m_List = nullptr;
  }
  CameraList(const CameraList&) = delete;
  CameraList& operator=(const CameraList&) = delete;

  std::vector<Camera*> cameras;
};

namespace {

// Above zero so the half-angle tangent, a divisor in WorldToScreenPoint, is not zero. The upper
// limit stays short of 180, where the tangent grows without bound.
constexpr float k_MinFieldOfView = 1e-5f;
constexpr float k_MaxFieldOfView = 179.0f;
constexpr float k_MinDepth = 1e-7f;  // keeps a point at the camera's own depth finite

CameraList* CurrentList() {
  return Runtime::HasCurrent() ? &Runtime::Current().Service<CameraList>() : nullptr;
}

}  // namespace

Camera::Camera() : m_List(CurrentList()) {
  if (m_List != nullptr) m_List->cameras.push_back(this);
}

Camera::~Camera() {
  // Erasing keeps the order of the remaining cameras, which main relies on to pick the earliest.
  if (m_List != nullptr) std::erase(m_List->cameras, this);
}

void Camera::setFieldOfView(float degrees) {
  // NaN would pass through a clamp's comparisons, so it leaves the old angle in place.
  m_FieldOfView = std::isnan(degrees) ? m_FieldOfView : Mathf::Clamp(degrees, k_MinFieldOfView, k_MaxFieldOfView);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ViewDirection(float screenX, float screenY) const {
  const float tanHalf = std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f);
  // At least 1, so a screen without a size does not divide by zero.
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  // On a screen 800 wide, x = 600 gives 0.5, halfway from the centre to the right edge.
  const float ndcX = 2.0f * screenX / w - 1.0f;
  const float ndcY = 2.0f * screenY / h - 1.0f;
  return {ndcX * tanHalf * (w / h), ndcY * tanHalf, 1.0f};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Transform* t = transform();
  const Quaternion rotation = t->rotation();
  const Vector3 local = ViewDirection(screen.x, screen.y);
  // The local direction has z = 1, so scaling it by the near distance puts the origin on the near
  // plane itself, not at that distance along the ray.
  return Ray(t->position() + rotation * (local * m_NearClipPlane), rotation * local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Transform* t = transform();
  // Scaling a direction with z = 1 by the depth lands exactly at that depth. Depth 0 gives the
  // camera's position for every pixel.
  return t->position() + t->rotation() * (ViewDirection(screen.x, screen.y) * screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform* t = transform();
  const Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
  const float depth = local.z;
  // Copies the sign, so a point just behind the camera still comes out mirrored. Only the divisor
  // is adjusted; the returned z is the true depth.
  const float divisor = std::fabs(depth) < k_MinDepth ? std::copysign(k_MinDepth, depth) : depth;
  const float tanHalf = std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f);
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  const float ndcX = local.x / (divisor * tanHalf * (w / h));
  const float ndcY = local.y / (divisor * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h, depth};
}

bool Camera::IsLive() const { return !IsDestroyPending() && isActiveAndEnabled(); }

Camera* Camera::main() {
  CameraList* list = CurrentList();
  if (list == nullptr) return nullptr;
  for (Camera* camera : list->cameras)
    if (camera->gameObject() != nullptr && camera->IsLive() &&
        camera->gameObject()->tag() == k_MainCameraTag) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (CameraList* list = CurrentList())
    for (Camera* camera : list->cameras)
      if (camera->gameObject() != nullptr && camera->IsLive()) out.push_back(camera);
  return out;
}

// Applies the same test as allCameras without building a vector; keep the two conditions alike so
// the count matches the list.
int Camera::allCamerasCount() {
  int count = 0;
  if (CameraList* list = CurrentList())
    for (Camera* camera : list->cameras)
      if (camera->gameObject() != nullptr && camera->IsLive()) ++count;
  return count;
}

void RegisterCameraTypes() { Registry::Get().Component<Camera>("Camera"); }

}  // namespace Engine
