#pragma once
// A box collider: a box given in the object's local space, turned with the
// object's world rotation and sized by its world (lossy) scale.
#include "engine/physics/BoxShapedCollider.h"

namespace Engine {

class BoxCollider : public BoxShapedCollider {};

}  // namespace Engine
