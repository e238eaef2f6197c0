/*
 * Turns the object by one frame's share of its speed: Speed 90 about (0, 1, 0) gives 1.8 degrees
 * in a 0.02 s frame.
 */
#include "src/levels/SimpleRotatorV2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/shell/AnimatorsMovers.h"

void SimpleRotatorV2::Update() {
  BrevikSDKSlim::RotateSelf(*transform(), RotationVector * Speed * Engine::Time::deltaTime());
}
