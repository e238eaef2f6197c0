/*
 * Keeps routines and delayed calls in two lists and runs whatever is due when the frame asks.
 * Stopping, cancelling and finishing only mark an entry; erasing happens after a pass or in Sweep,
 * so the index loops stay valid while user code starts or stops things. Each pass fixes its count
 * first, which leaves entries added meanwhile for the next one. Exceptions from wait conditions
 * and invoked methods are reported and do not end the pass.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"

namespace Engine {
namespace {

// Slack for rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999, which still
// has to satisfy a wait until 1.0.
constexpr double k_TimeEpsilon = 1e-9;

bool Gone(const std::unique_ptr<RoutineTask>& task) { return task->finished || task->stopped; }

}  // namespace

// ---------------------------------------------------------------- routines

Coroutine Scheduler::StartRoutine(MonoBehaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  // As with a deactivated owner's running routines, which stop, none starts on
  // an object that is inactive (it would run while its owner does not).
  if (!owner->gameObject()->activeInHierarchy()) {
    m_Logger.LogError("a routine cannot start on an inactive component: " + owner->gameObject()->name());
    return {};
  }
  auto task = std::make_unique<RoutineTask>();
  task->id = m_NextRoutineId++;
  task->owner = owner;
  task->root = routine.Release();
  // The promise keeps a plain pointer to the task. Tasks are allocated one by one, so their
  // addresses hold when m_Routines grows.
  task->root.promise().task = task.get();
  task->current = task->root;
  // Needed after the move below, and still good if the routine starts others in its first run and
  // the vector reallocates.
  RoutineTask* raw = task.get();
  m_Routines.push_back(std::move(task));
  Resume(*raw);
  return Coroutine(raw->id);
}

void Scheduler::Resume(RoutineTask& task) {
  // Cleared before resuming, because the routine sets its next wait while it runs; clearing
  // afterwards would wipe that out.
  task.wait = WaitState{};
  task.current.resume();
}

void Scheduler::StopRoutine(MonoBehaviour* owner, Coroutine routine) {
  // Both id and owner must match, so a handle passed with another owner stops nothing.
  for (auto& task : m_Routines)
    if (task->id == routine.id() && task->owner == owner) task->stopped = true;
}

void Scheduler::StopRoutines(MonoBehaviour* owner) {
  for (auto& task : m_Routines)
    if (task->owner == owner) task->stopped = true;
}

void Scheduler::RunRoutines(bool endOfFrame) {
  const std::size_t count = m_Routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *m_Routines[i];
    if (task.finished || task.stopped) continue;
    const WaitState& w = task.wait;
    bool due = false;
    switch (w.kind) {
      case WaitKind::None: due = !endOfFrame; break;
      case WaitKind::Seconds: due = !endOfFrame && m_Time.time + k_TimeEpsilon >= w.until; break;
      case WaitKind::RealtimeSeconds: due = !endOfFrame && m_Time.realtimeSinceStartup + k_TimeEpsilon >= w.until; break;
      // A wait holding frame 7 comes due once the count reaches 8.
      case WaitKind::NextFrame: due = !endOfFrame && m_Time.frameCount > w.frame; break;
      case WaitKind::EndOfFrame: due = endOfFrame; break;
      case WaitKind::Until:
      case WaitKind::While:
        // A failing condition ends its routine, as an exception inside the routine does.
        if (!endOfFrame) {
          try {
            // Until resumes when the condition gives true, While when it gives false.
            due = w.predicate() == (w.kind == WaitKind::Until);
          } catch (...) {
            ReportCallbackException(m_Logger, "wait condition");
            task.stopped = true;
          }
        }
        break;
    }
    if (due) Resume(task);
  }
  // The pass after Update leaves finished tasks in the list; they are skipped by their flags until
  // this point or Sweep.
  if (!endOfFrame) return;
  std::erase_if(m_Routines, Gone);
}

// ---------------------------------------------------------------- invocations

void Scheduler::ScheduleInvoke(MonoBehaviour* owner, const std::string& method, float delay, float period) {
  // The owner is stored twice: the Ref tells whether it still exists, the plain pointer is only
  // compared, never followed.
  m_Invocations.push_back(Invocation{owner, owner, method, m_Time.time + delay, period});
}

void Scheduler::CancelInvokes(const MonoBehaviour* owner, const std::string* method) {
  for (auto& inv : m_Invocations)
    if (inv.ownerKey == owner && (method == nullptr || inv.method == *method)) inv.cancelled = true;
}

bool Scheduler::HasInvokes(const MonoBehaviour* owner, const std::string* method) const {
  for (const auto& inv : m_Invocations)
    if (!inv.cancelled && inv.ownerKey == owner && inv.owner && (method == nullptr || inv.method == *method))
      return true;
  return false;
}

void Scheduler::RunInvocations() {
  const std::size_t count = m_Invocations.size();
  for (std::size_t i = 0; i < count; ++i) {
    Invocation& inv = m_Invocations[i];
    if (inv.cancelled) continue;
    MonoBehaviour* owner = inv.owner.get();
    if (owner == nullptr || owner->IsDestroyPending()) {
      inv.cancelled = true;
      continue;
    }
    if (m_Time.time + k_TimeEpsilon < inv.due) continue;
    if (inv.period < 0) {
      // The entry is settled before the method runs, so a cancel from inside the method holds, and
      // inv is not touched after the call, when the list may have moved.
      inv.cancelled = true;
    } else {
      inv.due += inv.period;
      // With period 0.5 and due 1.0, a pass at 1.2 moves due to 1.5. At 3.0 that would still be
      // past, so due becomes 3.5. A period of 0 fires on every pass.
      if (inv.due <= m_Time.time) inv.due = m_Time.time + inv.period;  // missed calls are not made up
    }
    const std::string method = inv.method;  // the list may grow while the method runs
    try {
      if (!Registry::Get().InvokeMethod(*owner, method))
        m_Logger.LogError("Trying to Invoke method: " + Registry::Get().NameOf(typeid(*owner)) + "." + method +
                          " couldn't be called.");
    } catch (...) {
      ReportCallbackException(m_Logger, "invoked method");
    }
  }
  std::erase_if(m_Invocations, [](const Invocation& i) { return i.cancelled; });
}

// ---------------------------------------------------------------- owners going

void Scheduler::ForgetOwner(const MonoBehaviour* owner) {
  for (auto& task : m_Routines) {
    if (task->owner != owner) continue;
    task->stopped = true;
    // The task can outlive its owner until the next sweep; without this, a new component at the
    // same address would match it. Invocations need no such step, as their Ref is tested instead.
    task->owner = nullptr;
  }
}

void Scheduler::Sweep() {
  std::erase_if(m_Routines, Gone);
  std::erase_if(m_Invocations, [](const Invocation& i) { return i.cancelled || !i.owner; });
}

void Scheduler::Clear() {
  m_Routines.clear();
  m_Invocations.clear();
}

}  // namespace Engine
