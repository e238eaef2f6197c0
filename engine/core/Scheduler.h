#pragma once
// The runtime's scheduler: the routines of behaviours (Routine.h) and their
// invocations by method name (MonoBehaviour::Invoke, InvokeRepeating), each run
// at its step of the frame (Runtime.h):
//   - step 5, after Update: the routines whose wait is over, then the invocations
//     that are due, each list in the order they were started or scheduled;
//   - step 8, after the late frame systems: the routines waiting for the end of
//     the frame.
// A routine or invocation started while its list runs waits for the next pass.
// A repeating invocation whose period is shorter than a frame fires once per
// frame: missed calls are not made up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine {

class Logger;
class MonoBehaviour;

class Scheduler {
 public:
  Scheduler(const TimeState& time, Logger& logger) : m_Time(time), m_Logger(logger) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- routines
  // Runs the routine up to its first wait at once; none starts on an inactive owner.
  Coroutine StartRoutine(MonoBehaviour* owner, Routine routine);
  void StopRoutine(MonoBehaviour* owner, Coroutine routine);
  void StopRoutines(MonoBehaviour* owner);
  static void Resume(RoutineTask& task);
  // Step 5 (endOfFrame false) or step 8 (true).
  void RunRoutines(bool endOfFrame);

  // ---- invocations
  // A period < 0 calls once.
  void ScheduleInvoke(MonoBehaviour* owner, const std::string& method, float delay, float period);
  // Every invocation of the owner, or only those of one method.
  void CancelInvokes(const MonoBehaviour* owner, const std::string* method);
  bool HasInvokes(const MonoBehaviour* owner, const std::string* method) const;
  void RunInvocations();

  // ---- owners going
  // The owner is being deleted: its routines stop and forget it.
  void ForgetOwner(const MonoBehaviour* owner);
  // Drops finished or stopped routines and cancelled invocations (the frame's flush).
  void Sweep();
  void Clear();

 private:
  struct Invocation {
    Ref<MonoBehaviour> owner;
    const MonoBehaviour* ownerKey;
    std::string method;
    double due;
    float period;  // < 0: once
    bool cancelled = false;
  };

  const TimeState& m_Time;
  Logger& m_Logger;
  std::vector<std::unique_ptr<RoutineTask>> m_Routines;
  int m_NextRoutineId = 1;
  std::vector<Invocation> m_Invocations;
};

}  // namespace Engine
