#pragma once
// A constant rotator for room props (a ceiling fan): each frame it turns its
// object about its own axes by RotationVector x Speed degrees per second of
// scaled time, so it stops while the game is paused.
//
// Scene data:
//   {"type": "SimpleRotatorV2", "Speed": 90, "RotationVector": [0, 1, 0]}
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

class SimpleRotatorV2 : public Engine::MonoBehaviour {
 public:
  float Speed = 0;
  Engine::Vector3 RotationVector{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    s.Field("Speed", &SimpleRotatorV2::Speed);
    s.Field("RotationVector", &SimpleRotatorV2::RotationVector);
  }

  void Update() override;
};
