/*
 * Moves control between a routine, the routines nested in it and the frame loop. A chain of nested
 * routines shares one RoutineTask: starting a nested routine makes it the task's current one, and
 * its end hands control back to the awaiting one. The wait functions only fill in a WaitState;
 * awaiting the result stores it in the task and suspends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  RoutineTask* task = p.task;
  // A routine that threw has set stopped before it gets here, so its parent is not resumed and
  // finished stays false.
  if (p.parent && task != nullptr && !task->stopped) {
    task->current = p.parent;
    return p.parent;  // the awaiting routine goes on at once
  }
  if (!p.parent && task != nullptr) task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  ReportCallbackException("routine");
  if (task != nullptr) task->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  // The nested routine needs the task before it runs, because its own waits are stored there.
  m_Handle.promise().task = task;
  m_Handle.promise().parent = parent;
  if (task != nullptr) task->current = m_Handle;
  return m_Handle;  // start the nested routine now
}

void RoutineTask::Resume() { Runtime::Current().Resume(*this); }

RoutineTask::~RoutineTask() {
  if (root) root.destroy();
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineTask* task = h.promise().task;
  if (task == nullptr) return;
  task->wait = std::move(state);
}

}  // namespace detail

namespace {

detail::WaitAwaiter Make(WaitKind kind) {
  detail::WaitAwaiter a;
  a.state.kind = kind;
  return a;
}

}  // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
  auto a = Make(WaitKind::Seconds);
  // The deadline is fixed when this is called, not when the result is awaited: at time 2, waiting
  // 0.5 gives 2.5.
  a.state.until = Runtime::Current().time().time + seconds;
  return a;
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  auto a = Make(WaitKind::RealtimeSeconds);
  a.state.until = Runtime::Current().time().realtimeSinceStartup + seconds;
  return a;
}

detail::WaitAwaiter NextFrame() {
  auto a = Make(WaitKind::NextFrame);
  a.state.frame = Runtime::Current().time().frameCount;
  return a;
}

detail::WaitAwaiter WaitForEndOfFrame() { return Make(WaitKind::EndOfFrame); }

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  auto a = Make(WaitKind::Until);
  a.state.predicate = std::move(predicate);
  return a;
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  auto a = Make(WaitKind::While);
  a.state.predicate = std::move(predicate);
  return a;
}

}  // namespace Engine
