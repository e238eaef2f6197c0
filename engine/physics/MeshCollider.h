#pragma once
// A mesh collider. Meshes are not loaded in this engine, so the collider stands
// in for its mesh with the mesh's local bounds, given in data as a centre and a
// size, and behaves exactly as a box collider of that centre and size would
// (the same world placement, the same ray test). It is a type of its own, not a
// box collider, so code that looks for one kind of collider does not find the
// other.
#include "engine/physics/BoxShapedCollider.h"

namespace Engine {

class MeshCollider : public BoxShapedCollider {};

}  // namespace Engine
