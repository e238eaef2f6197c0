#pragma once
// The main-thread rule, checked by the calls it protects. Scene objects (their
// creation, destruction, activation, components and parents) belong to the
// thread that made the current runtime, and a tween store to the thread that
// made it (a preferences store to the thread it is given, see PrefsStore.h).
// In debug builds and sanitizer builds a call from another thread is
// reported: an error naming the call is written to standard error (the runtime's
// logger is not safe to call from another thread), then std::logic_error is
// thrown at the caller. Release builds compile the checks out, so the hot paths
// pay nothing.
//
// Usage, at the top of an entry point, before anything is touched:
//   RequireMainThread("GameObject::SetActive");
//   RequireThread(m_OwnerThread, "TweenStore::Update");
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SNUG_DETAIL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(SNUG_SANITIZE)
#define SNUG_DETAIL_SANITIZED 1
#endif

#if !defined(NDEBUG) || defined(SNUG_DETAIL_SANITIZED)
#define SNUG_MAIN_THREAD_CHECKS 1
#else
#define SNUG_MAIN_THREAD_CHECKS 0
#endif

namespace Engine {

// Whether this build checks the thread rule (tests that provoke a report skip
// themselves without it).
inline constexpr bool k_MainThreadChecks = SNUG_MAIN_THREAD_CHECKS != 0;

namespace detail {
// Writes the report and throws std::logic_error naming `call`.
[[noreturn]] void ReportWrongThread(const char* call, std::thread::id owner);
// The current runtime's main thread; no runtime, no check (nothing is shared yet).
void CheckRuntimeThread(const char* call);
}  // namespace detail

// Reports `call` unless it runs on the current runtime's main thread.
inline void RequireMainThread([[maybe_unused]] const char* call) {
  if constexpr (k_MainThreadChecks) detail::CheckRuntimeThread(call);
}

// Reports `call` unless it runs on `owner`.
inline void RequireThread([[maybe_unused]] std::thread::id owner, [[maybe_unused]] const char* call) {
  if constexpr (k_MainThreadChecks) {
    if (std::this_thread::get_id() != owner) detail::ReportWrongThread(call, owner);
  }
}

}  // namespace Engine
