#pragma once
// Small components that dress the rooms.
//
//   LampObject         a prop told to act by the emptied box: its lamp object
//                      becomes active (the lamp lights). No lamp: nothing.
//   StartObject        a prop told to act by the emptied box: every animator
//                      of `stars` is enabled (the stars start to twinkle);
//                      missing ones are skipped.
//   AnimationEvent     ObjectOff, for an animation event at a chosen frame,
//                      turns its own object off (a puff that hides itself at
//                      the end of its animation).
//   ParticlesCallBack  turns its own object off when the particle system on
//                      the same object reports that it has stopped.
//   NewBehaviourScript does nothing; scenes carry it.
//
// Scene data:
//   {"type": "LampObject", "lamp": "Room/LampLight"}
//   {"type": "StartObject", "stars": ["Room/Stars/Star1", "Room/Stars/Star2"]}
//   {"type": "AnimationEvent"}      with an Animator event {"function": "ObjectOff"}
//   {"type": "ParticlesCallBack"}   next to a ParticleSystem that does not loop
//   {"type": "NewBehaviourScript"}
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "src/levels/InteractiveObject.h"

class LampObject : public Engine::MonoBehaviour, public InteractiveObject {
 public:
  Engine::Ref<Engine::GameObject> lamp;

  template <class S>
  static void Describe(S& s) {
    s.Field("lamp", &LampObject::lamp);
  }

  void Interact() override;
};

class StartObject : public Engine::MonoBehaviour, public InteractiveObject {
 public:
  std::vector<Engine::Ref<Engine::Animator>> stars;

  template <class S>
  static void Describe(S& s) {
    s.Field("stars", &StartObject::stars);
  }

  void Interact() override;
};

class AnimationEvent : public Engine::MonoBehaviour {
 public:
  template <class S>
  static void Describe(S& s) {
    s.Method("ObjectOff", &AnimationEvent::ObjectOff);
  }

  void ObjectOff();
};

class ParticlesCallBack : public Engine::MonoBehaviour {
 public:
  // Called by name by the particle system (ParticleSystem::k_StoppedMessage).
  template <class S>
  static void Describe(S& s) {
    s.Method("OnParticleSystemStopped", &ParticlesCallBack::OnParticleSystemStopped);
  }

  void OnParticleSystemStopped();
};

class NewBehaviourScript : public Engine::MonoBehaviour {
 public:
  void Start() override {}
  void Update() override {}
};
