/*
 * Keeps a list of named states, plays one by index and fires its events as time passes. Changes of
 * state go through Enter, which resets the clock and moves m_Generation on. Each frame
 * AdvanceFrame adds the scaled step to the time and hands the interval just covered to FireEvents,
 * whose receivers may call straight back in here, so the generation tells it when its state has
 * been replaced.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/MonoBehaviour.h"

namespace Engine {
namespace {

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string k_NoState;

}  // namespace

void Animator::setStates(std::vector<AnimatorStateData> states) {
  m_States = std::move(states);
  // m_Current indexes the old list, so it must be set again before anything reads a state through
  // it.
  Rebind();
}

void Animator::setDefaultState(std::string name) {
  m_DefaultStateName = std::move(name);
  Rebind();
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < m_States.size(); ++i)
    if (m_States[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

void Animator::Enter(int state, double time) {
  m_Current = state;
  m_Time = time;
  m_Fresh = true;
  // Moves on even when the same state is entered again, so a receiver that restarts its own state
  // also ends the FireEvents loop in progress.
  ++m_Generation;
}

void Animator::Rebind() {
  // An unknown default name gives -1 from FindState, which max turns into 0, the first state.
  m_Default = m_States.empty() ? -1 : std::max(0, FindState(m_DefaultStateName));
  Enter(m_Default, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = FindState(stateName);
  if (state < 0) {
    const std::string owner = gameObject() != nullptr ? gameObject()->name() : std::string("(no object)");
    Logger::Default().LogWarning("Animator.Play: " + owner + " has no state named \"" + std::string(stateName) + "\"");
    return;
  }
  // Recorded before the early return below, so a Play that leaves the state running still counts.
  m_History.emplace_back(stateName);
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (state == m_Current) return;  // already playing: it goes on
    normalizedTime = 0;
  }
  const float length = m_States[static_cast<std::size_t>(state)].length;
  // Normalized 0.5 in a state of length 0.8 starts at 0.4 seconds.
  Enter(state, length > 0 ? static_cast<double>(normalizedTime) * length : 0.0);
}

const std::string& Animator::currentStateName() const {
  return m_Current >= 0 ? m_States[static_cast<std::size_t>(m_Current)].name : k_NoState;
}

float Animator::currentStateLength() const {
  return m_Current >= 0 ? m_States[static_cast<std::size_t>(m_Current)].length : 0.0f;
}

float Animator::normalizedTime() const {
  if (m_Current < 0) return 0;
  const float length = currentStateLength();
  return length > 0 ? static_cast<float>(m_Time / length) : 1.0f;
}

void Animator::AdvanceFrame(float scaledDeltaTime) {
  if (m_Current < 0 || !isActiveAndEnabled() || IsDestroyPending()) return;
  const double step = static_cast<double>(scaledDeltaTime) * m_Speed;
  // Written as a negation so a NaN step stops here too. Zero or negative steps leave m_Fresh set,
  // so an event at time 0 is still due on the first real step.
  if (!(step > 0)) return;
  const double from = m_Time;
  const bool includeFrom = m_Fresh;
  m_Time += step;
  m_Fresh = false;
  // Comes last, with time and m_Fresh already stored: a receiver's Play is not overwritten, and no
  // member is touched if this animator was deleted.
  if (!m_States[static_cast<std::size_t>(m_Current)].events.empty()) FireEvents(from, m_Time, includeFrom);
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
  // The receivers may play another state, delete this animator or change the
  // state list: check after each call before going on.
  const Ref<Animator> self(this);
  const std::uint64_t generation = m_Generation;
  const AnimatorStateData* state = &m_States[static_cast<std::size_t>(m_Current)];
  const double length = state->length;
  // Events fire in list order, not in order of time.
  for (std::size_t i = 0; i < state->events.size(); ++i) {
    const double at = std::max(0.0f, state->events[i].time);
    bool due = false;
    if (state->loop && length > 0) {
      // Occurrences are at + k * length for k >= 0; due when one lies in the
      // interval (from, to], or [from, to] at the state's start.
      if (at <= length) {
        // With length 1 and an event at 0.25, a step from 0.9 to 1.3 gives first pass 1 and last
        // pass 1, so it is due; from 0.3 to 0.9 gives 1 and 0, so it is not.
        const double firstPass = includeFrom ? std::ceil((from - at) / length) : std::floor((from - at) / length) + 1;
        const double lastPass = std::floor((to - at) / length);
        // The clamp matters for an event at the very end: length 1, event at 1, fresh step from 0
        // to 0.2 gives -1 for both passes, which would fire it early.
        due = std::max(firstPass, 0.0) <= lastPass;
      }
    } else {
      // A state that does not loop holds at its end: events past it never come.
      const double end = std::max(length, 0.0);
      due = at <= end && (includeFrom ? from <= at : from < at) && at <= to;
    }
    if (!due) continue;
    GameObject* go = gameObject();
    if (go == nullptr) return true;
    const std::string& function = state->events[i].function;
    if (InvokeOnBehaviours(*go, function) == 0) {
      // No receiver ran, so the object, the state and its name are as they were.
      Logger::Default().LogError("Animation event \"" + function + "\" on " + go->name() + " (state " + state->name +
                                 ") has no receiver");
    }
    // Must come before the generation check, which reads a member. setStates also moves the
    // generation, so the loop leaves before using a state pointer into the replaced list.
    if (!self) return false;
    if (m_Generation != generation) return true;
  }
  return true;
}

void Animator::SetTrigger(std::string_view name) {
  if (!IsTriggerSet(name)) m_Triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(m_Triggers, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(m_Triggers.begin(), m_Triggers.end(), name) != m_Triggers.end();
}

void Animator::SetBool(std::string_view name, bool value) {
  for (auto& [key, stored] : m_Bools) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  m_Bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  for (const auto& [key, value] : m_Bools)
    if (key == name) return value;
  return false;
}

}  // namespace Engine
