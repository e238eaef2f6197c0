/*
 * Each setter reads the whole position, replaces one coordinate through the vector overload of the
 * same name, and writes the whole vector back. The transform is used untested, so it must not be
 * null.
 */
#include "src/foundation/TransformExtensions.h"

namespace BrevikSDKSlim {

void TransformExtensions::SetPositionX(Engine::Transform* t, float x) { t->setPosition(SetPositionX(t->position(), x)); }
void TransformExtensions::SetPositionY(Engine::Transform* t, float y) { t->setPosition(SetPositionY(t->position(), y)); }
void TransformExtensions::SetPositionZ(Engine::Transform* t, float z) { t->setPosition(SetPositionZ(t->position(), z)); }

// The argument type selects the vector overload. A local position of (1, 2, 3) with x = 5 is
// written back as (5, 2, 3).
void TransformExtensions::SetPositionLocalX(Engine::Transform* t, float x) {
  t->setLocalPosition(SetPositionX(t->localPosition(), x));
}
void TransformExtensions::SetPositionLocalY(Engine::Transform* t, float y) {
  t->setLocalPosition(SetPositionY(t->localPosition(), y));
}
void TransformExtensions::SetPositionLocalZ(Engine::Transform* t, float z) {
  t->setLocalPosition(SetPositionZ(t->localPosition(), z));
}

}  // namespace BrevikSDKSlim
