/*
 * Each reaction sets a fixed on or off state instead of toggling, so a repeated call asks for the
 * same state again.
 */
#include "src/levels/RoomProps.h"

#include "engine/core/GameObject.h"

void LampObject::Interact() {
  if (Engine::GameObject* light = lamp.get()) light->SetActive(true);
}

void StartObject::Interact() {
  for (const Engine::Ref<Engine::Animator>& star : stars)
    if (Engine::Animator* animator = star.get()) animator->setEnabled(true);
}

void AnimationEvent::ObjectOff() { gameObject()->SetActive(false); }

void ParticlesCallBack::OnParticleSystemStopped() { gameObject()->SetActive(false); }
