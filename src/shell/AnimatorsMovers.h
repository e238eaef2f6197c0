#pragma once
// Free-running movers that need no tween: two constant rotators. Both turn
// their object about its own axes.
//
//   SimpleRotator  RotationVector x Speed degrees per second, in the loop
//                  chosen by UpdateType: each frame (Update), each physics
//                  step (FixedUpdate, with the fixed step as elapsed time) or
//                  after the frame's updates (LateUpdate).
//   Rotation       direction x speed degrees every physics step: the speed is
//                  per step, with no time factor.
//
// Scene data:
//   {"type": "BrevikSDKSlim.SimpleRotator", "UpdateType": 0, "Speed": 0, "RotationVector": [0, 0, 0]}
//   {"type": "BrevikSDKSlim.Rotation", "direction": [0, 0, 0], "speed": 0}
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

namespace BrevikSDKSlim {

enum class eUpdateType { Frame = 0, PhysicsStep = 1, AfterFrame = 2 };

// Turns a transform about its own axes by Euler angles in degrees.
void RotateSelf(Engine::Transform& transform, const Engine::Vector3& degrees);

class SimpleRotator : public Engine::MonoBehaviour {
 public:
  eUpdateType UpdateType = eUpdateType::Frame;
  float Speed = 0;
  Engine::Vector3 RotationVector{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    s.Field("UpdateType", &SimpleRotator::UpdateType);
    s.Field("Speed", &SimpleRotator::Speed);
    s.Field("RotationVector", &SimpleRotator::RotationVector);
  }

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Turn(float elapsed);
};

class Rotation : public Engine::MonoBehaviour {
 public:
  Engine::Vector3 direction{0, 0, 0};
  float speed = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("direction", &Rotation::direction);
    s.Field("speed", &Rotation::speed);
  }

  void FixedUpdate() override;
};

}  // namespace BrevikSDKSlim
