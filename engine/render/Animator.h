#pragma once
// An animator as data: a list of named states with lengths, the state playing
// now and its time. There is no transition graph and no pose: Play switches
// states by name, triggers and bools are kept as recorded values, and the time
// of the playing state advances with scaled game time while the animator is
// enabled on an active object (see RenderTicker; disabling pauses it, the state
// and time are kept).
//
// Animation events: when the playing state's time passes an event's time, the
// method of that name is called on the object's MonoBehaviours through the
// registry (register it in Describe with s.Method). A looping state fires each
// event once per pass; a frame longer than a pass fires it once, not once per
// pass crossed. A method that no behaviour has is logged as an error.
//
// Scene data:
//   {"type": "Animator", "defaultState": "Idle", "speed": 1,
//    "states": [{"name": "Box_Open_Knife", "length": 0.8, "loop": false,
//                "events": [{"time": 0.5, "function": "OnOpened"}]}]}
// The default state is "defaultState", else the first state.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct AnimationEventData {
  float time = 0;        // seconds into the state
  std::string function;  // the method called on the object's behaviours

  template <class S>
  static void Describe(S& s) {
    s.Field("time", &AnimationEventData::time);
    s.Field("function", &AnimationEventData::function);
  }
};

struct AnimatorStateData {
  std::string name;
  float length = 1;  // seconds; 0 or less counts as finished at once
  bool loop = false;
  std::vector<AnimationEventData> events;

  template <class S>
  static void Describe(S& s) {
    s.Field("name", &AnimatorStateData::name);
    s.Field("length", &AnimatorStateData::length);
    s.Field("loop", &AnimatorStateData::loop);
    s.Field("events", &AnimatorStateData::events);
  }
};

class Animator final : public Behaviour, public RenderTicker::Client {
 public:
  // Play's time argument when the caller gives none: a state that is already
  // playing goes on from where it is; any other state starts at time 0.
  static constexpr float k_KeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;

  const std::vector<AnimatorStateData>& states() const { return m_States; }
  // Replaces the states; the default state starts again at time 0.
  void setStates(std::vector<AnimatorStateData> states);
  void setDefaultState(std::string name);
  bool HasState(std::string_view name) const;

  // Switches to the state of this name, at normalizedTime (0..1 of its length)
  // when given. An unknown state logs a warning and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = k_KeepTime);
  // Back to the default state at time 0 (parameters are kept).
  void Rebind();

  // The playing state's name; empty when the animator has no states.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return !m_States.empty() && currentStateName() == name; }
  // Seconds the playing state has run, and that over its length; it keeps
  // growing past 1 (a looping state's whole part counts the passes).
  double stateTime() const { return m_Time; }
  float normalizedTime() const;
  float currentStateLength() const;

  float speed() const { return m_Speed; }
  void setSpeed(float speed) { m_Speed = speed; }

  // Parameters, recorded as given (no transitions read them).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when never set

  // Every state name accepted by Play, in order (for tests and the runner).
  const std::vector<std::string>& playHistory() const { return m_History; }
  void ClearHistory() { m_History.clear(); }

  template <class S>
  static void Describe(S& s) {
    s.template Property<std::vector<AnimatorStateData>>(
        "states", [](Animator& a, std::vector<AnimatorStateData> states) { a.setStates(std::move(states)); });
    s.template Property<std::string>("defaultState", [](Animator& a, std::string name) { a.setDefaultState(std::move(name)); });
    s.Field("speed", &Animator::m_Speed);
  }

 protected:
  void AdvanceFrame(float scaledDeltaTime) override;

 private:
  int FindState(std::string_view name) const;
  void Enter(int state, double time);
  // Fires the events of the playing state between two of its times; false when
  // a receiver deleted this animator (nothing of it may be touched then).
  bool FireEvents(double from, double to, bool includeFrom);

  std::vector<AnimatorStateData> m_States;
  std::string m_DefaultStateName;
  int m_Default = -1;
  int m_Current = -1;
  double m_Time = 0;
  bool m_Fresh = true;            // nothing of the state has run: an event at its start time is due
  std::uint64_t m_Generation = 0;  // moves on whenever the playing state is replaced
  float m_Speed = 1;

  std::vector<std::pair<std::string, bool>> m_Bools;
  std::vector<std::string> m_Triggers;
  std::vector<std::string> m_History;
};

}  // namespace Engine
