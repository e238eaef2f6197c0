#pragma once
// Carried by every item of a room: the local rotation (Euler angles, degrees)
// the item turns to while it is thrown out of the box, so it faces the player.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

class RotationValueObj : public Engine::MonoBehaviour {
 public:
  Engine::Vector3 rotationValue{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    s.Field("rotationValue", &RotationValueObj::rotationValue);
  }
};
