/*
 * Runs a particle system's clock through three phases: stopped, emitting and winding down. Play,
 * Stop and Clear walk the object tree and only change phase and counters, so they never run game
 * code themselves. AdvanceFrame does the timing once per tick and calls Finish, the one place that
 * notifies behaviours and applies the stop action. A stopped system is therefore reported at its
 * next advance, not inside the Stop call.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

const std::string k_StoppedMethod = ParticleSystem::k_StoppedMessage;
// Summed frame times can land just short of the limit; without this slack the system would run one
// frame longer.
constexpr float k_TimeEpsilon = 1e-6f;

}  // namespace

ParticleSystemStopAction ParticleSystem::ReadStopAction(const Json& value) {
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    if (name == "None") return ParticleSystemStopAction::None;
    if (name == "Disable") return ParticleSystemStopAction::Disable;
    if (name == "Destroy") return ParticleSystemStopAction::Destroy;
    throw DataError("unknown stop action \"" + name + "\" (None, Disable or Destroy)");
  }
  if (value.is_number_integer()) {
    const int code = value.get<int>();
    if (code >= 0 && code <= 2) return static_cast<ParticleSystemStopAction>(code);
  }
  throw DataError("expected a stop action: \"None\", \"Disable\" or \"Destroy\"");
}

// This system is acted on even if its object is inactive. Below it, an inactive child is skipped
// with its whole subtree.
template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& action) {
  action(*this);
  if (!withChildren) return;
  // The actions call no game code, so the hierarchy holds still while it is walked.
  auto visit = [&](auto& self, const GameObject& go) -> void {
    for (const auto& child : go.children()) {
      if (!child->activeSelf()) continue;
      for (const auto& component : child->components())
        if (auto* system = component->As<ParticleSystem>()) action(*system);
      self(self, *child);
    }
  };
  visit(visit, *gameObject());
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSystems(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

// An emitting system keeps its time and play count. m_Remaining needs no reset, as both ways out
// of emission set it.
void ParticleSystem::PlaySelf() {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || m_Phase == Phase::Emitting) return;
  m_Phase = Phase::Emitting;
  m_NaturalEnd = false;
  m_Time = 0;
  ++m_PlayCount;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (m_Phase == Phase::Stopped) return;
  // Only a stop during emission grants a full lifetime; stopping again while winding down keeps
  // the seconds already left.
  if (m_Phase == Phase::Emitting) m_Remaining = m_StartLifetime;
  m_Phase = Phase::WindingDown;
  m_NaturalEnd = false;
  // The phase stays WindingDown, so the next advance still reaches Finish and sends the message.
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_Remaining = 0;
}

void ParticleSystem::ClearSelf() {
  if (m_Phase == Phase::WindingDown) m_Remaining = 0;
}

bool ParticleSystem::isPlaying() const {
  return m_Phase == Phase::Emitting || (m_Phase == Phase::WindingDown && m_NaturalEnd);
}

void ParticleSystem::AdvanceFrame(float scaledDeltaTime) {
  GameObject* go = gameObject();
  if (go == nullptr || IsDestroyPending()) return;
  if (!go->activeInHierarchy()) {
    // Deactivation stops and clears the system quietly.
    if (m_SeenActive) {
      m_SeenActive = false;
      m_Phase = Phase::Stopped;
      m_NaturalEnd = false;
      m_Time = 0;
    }
    return;
  }
  // An automatic play falls through, so the system already ages by this frame's delta.
  if (!m_SeenActive) {
    m_SeenActive = true;
    if (m_PlayOnAwake) PlaySelf();
  }
  if (m_Phase == Phase::Stopped) return;

  float windDown = scaledDeltaTime;
  if (m_Phase == Phase::Emitting) {
    m_Time += scaledDeltaTime;
    if (m_Time + k_TimeEpsilon < m_Duration) return;
    if (m_Loop) {
      m_Time = m_Duration > 0 ? std::fmod(m_Time, m_Duration) : 0;
      return;
    }
    // The emission ran out during this frame: its particles age by the rest of it.
    const float end = m_Duration > 0 ? m_Duration : 0;
    // With duration 1, lifetime 0.5, time 0.9 and a delta of 0.3, the time reaches 1.2, windDown
    // is 0.2 and 0.3 seconds of life remain.
    windDown = m_Time > end ? m_Time - end : 0;
    m_Time = end;
    m_Phase = Phase::WindingDown;
    m_NaturalEnd = true;
    m_Remaining = m_StartLifetime;
  }
  m_Remaining -= windDown;
  if (m_Remaining <= k_TimeEpsilon) Finish();
}

void ParticleSystem::Finish() {
  // Set before the call, so that a receiver can play the system again and the check below notices.
  m_Phase = Phase::Stopped;
  m_NaturalEnd = false;
  const Ref<ParticleSystem> self(this);
  GameObject* go = gameObject();
  InvokeOnBehaviours(*go, k_StoppedMethod);
  // A receiver may have deleted the system or played it again.
  if (!self || m_Phase != Phase::Stopped || IsDestroyPending()) return;
  switch (m_StopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: go->SetActive(false); break;
    case ParticleSystemStopAction::Destroy:
      if (Runtime::HasCurrent()) Runtime::Current().Destroy(go);
      break;
  }
}

}  // namespace Engine
