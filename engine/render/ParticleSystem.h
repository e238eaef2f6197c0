#pragma once
// A particle system as data: no particles are simulated, only the system's
// clock. Play starts emission; a system that does not loop ends its emission
// after `duration` seconds of scaled time, Stop ends it at once. Its particles
// then live out `startLifetime` seconds (0 by default), after which the system
// has stopped: in that frame's advance (see RenderTicker) the object's
// MonoBehaviours get "OnParticleSystemStopped" and the stop action is applied.
//
// OnParticleSystemStopped is not a virtual of MonoBehaviour: it is called by
// name through the registry, like an animation event, so a behaviour that wants
// it registers it in its Describe: s.Method("OnParticleSystemStopped", &T::...).
//
// A system on an inactive object does not advance; when its object goes
// inactive it stops and clears without a notification, and when the object is
// active again (or the first time it is seen active) a playOnAwake system plays.
// Play on an object that is inactive does nothing, as on a device.
//
// Scene data:
//   {"type": "ParticleSystem", "duration": 1.5, "loop": false, "playOnAwake": true,
//    "startLifetime": 0.5, "stopAction": "Disable"}
// stopAction is "None", "Disable" or "Destroy" (or 0, 1, 2).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component, public RenderTicker::Client {
 public:
  static constexpr const char* k_StoppedMessage = "OnParticleSystemStopped";

  ParticleSystem() = default;

  float duration() const { return m_Duration; }
  void setDuration(float seconds) { m_Duration = seconds; }
  bool loop() const { return m_Loop; }
  void setLoop(bool loop) { m_Loop = loop; }
  bool playOnAwake() const { return m_PlayOnAwake; }
  void setPlayOnAwake(bool play) { m_PlayOnAwake = play; }
  float startLifetime() const { return m_StartLifetime; }
  void setStartLifetime(float seconds) { m_StartLifetime = seconds; }
  ParticleSystemStopAction stopAction() const { return m_StopAction; }
  void setStopAction(ParticleSystemStopAction action) { m_StopAction = action; }

  // With children, the systems on active child objects do the same.
  // Play restarts a system that is stopped or winding down; a playing one goes on.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the live particles: a system winding down stops at its next advance.
  void Clear(bool withChildren = true);

  // Emitting, or past a finished emission while its particles live out (a Stop
  // ends "playing" at once).
  bool isPlaying() const;
  bool isEmitting() const { return m_Phase == Phase::Emitting; }
  bool isStopped() const { return m_Phase == Phase::Stopped; }
  // Emitting or with live particles.
  bool IsAlive() const { return m_Phase != Phase::Stopped; }
  // Seconds into the emission (within the duration).
  float time() const { return m_Time; }
  // How many times Play started the system (for tests and the runner).
  int playCount() const { return m_PlayCount; }

  template <class S>
  static void Describe(S& s) {
    s.Field("duration", &ParticleSystem::m_Duration);
    s.Field("loop", &ParticleSystem::m_Loop);
    s.Field("playOnAwake", &ParticleSystem::m_PlayOnAwake);
    s.Field("startLifetime", &ParticleSystem::m_StartLifetime);
    s.template Property<Json>("stopAction", [](ParticleSystem& p, Json value) { p.m_StopAction = ReadStopAction(value); });
  }

 protected:
  void AdvanceFrame(float scaledDeltaTime) override;

 private:
  enum class Phase { Stopped, Emitting, WindingDown };
  static ParticleSystemStopAction ReadStopAction(const Json& value);
  template <class F>
  void ForSystems(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void ClearSelf();
  void Finish();

  float m_Duration = 5;
  bool m_Loop = true;
  bool m_PlayOnAwake = true;
  float m_StartLifetime = 0;
  ParticleSystemStopAction m_StopAction = ParticleSystemStopAction::None;

  Phase m_Phase = Phase::Stopped;
  bool m_NaturalEnd = false;  // winding down after the duration ran out (still "playing")
  float m_Time = 0;
  float m_Remaining = 0;      // seconds of particle life left while winding down
  bool m_SeenActive = false;  // the object was active at the last advance
  int m_PlayCount = 0;
};

}  // namespace Engine
