// Camera kinds: the field of view, through the camera's own property, so the
// tween dies with the camera.
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Engine::Tweens {

Tween FieldOfView(Camera* camera, float to, float duration) {
  return FloatProperty(camera, &Camera::fieldOfView, &Camera::setFieldOfView, to, duration);
}

}  // namespace Engine::Tweens
