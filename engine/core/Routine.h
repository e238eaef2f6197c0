#pragma once
// Resumable routines as C++20 coroutines. A routine is a member function that
// returns Routine and waits with co_await:
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);    // scaled game time
//     co_await NextFrame();             // resumes after the next frame's Update
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();          // runs a nested routine to its end
//   }
//
// StartCoroutine runs a routine up to its first wait at once. Waits are checked
// once per frame, after Update; a wait shorter than a frame resumes in the next
// frame (routines never catch up several steps in one frame). Routines stop when
// their owner is disabled, deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class MonoBehaviour;
struct RoutineTask;

enum class WaitKind : std::uint8_t { None, Seconds, RealtimeSeconds, NextFrame, EndOfFrame, Until, While };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;          // Seconds / RealtimeSeconds: the time to resume at
  std::int64_t frame = 0;    // NextFrame: the frame that suspended
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_Handle(h) {}
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(m_Handle, {}); }
  bool valid() const { return static_cast<bool>(m_Handle); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

// One running top-level routine with its chain of nested ones.
struct RoutineTask {
  int id = 0;
  MonoBehaviour* owner = nullptr;  // cleared when the owner stops its routines
  Routine::Handle root;
  Routine::Handle current;  // the innermost running routine
  WaitState wait;
  bool finished = false;
  bool stopped = false;

  void Resume();
  ~RoutineTask();
};

// A started routine, as StartCoroutine returns it; pass it to StopCoroutine.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(int id) : m_Id(id) {}
  int id() const { return m_Id; }
  explicit operator bool() const { return m_Id != 0; }

 private:
  int m_Id = 0;
};

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds);
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace Engine
