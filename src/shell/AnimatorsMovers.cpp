/*
 * Adds small turns to the current local rotation; SimpleRotator tests UpdateType in each loop
 * callback, so one mode turns it in just one loop.
 */
#include "src/shell/AnimatorsMovers.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace BrevikSDKSlim {

void RotateSelf(Engine::Transform& transform, const Engine::Vector3& degrees) {
  // The new turn must be the right-hand factor: the reverse order would turn the object about its
  // parent's axes.
  transform.setLocalRotation(transform.localRotation() * Engine::Euler(degrees));
}

void SimpleRotator::Turn(float elapsed) { RotateSelf(*transform(), RotationVector * Speed * elapsed); }

void SimpleRotator::Update() {
  if (UpdateType == eUpdateType::Frame) Turn(Engine::Time::deltaTime());
}

void SimpleRotator::FixedUpdate() {
  if (UpdateType == eUpdateType::PhysicsStep) Turn(Engine::Time::fixedDeltaTime());
}

void SimpleRotator::LateUpdate() {
  if (UpdateType == eUpdateType::AfterFrame) Turn(Engine::Time::deltaTime());
}

// With 50 physics steps a second, 2 degrees a step makes 100 degrees a second.
void Rotation::FixedUpdate() { RotateSelf(*transform(), direction * speed); }

}  // namespace BrevikSDKSlim
