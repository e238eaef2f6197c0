/*
 * Holds the out-of-line half of the thread checks: one function compares the calling thread with
 * the current runtime's, the other reports the mismatch.
 */
#include "engine/core/MainThreadCheck.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine::detail {

void ReportWrongThread(const char* call, std::thread::id owner) {
  std::ostringstream text;
  text << call << " was called from thread " << std::this_thread::get_id() << ", but it belongs to thread " << owner
       << " (the main thread, which made the runtime or the store): scene objects, tween stores and the preferences "
       << "store are not thread-safe; hand the work over with Runtime::PostToMainThread";
  const std::string message = text.str();
  // fprintf is safe from any thread, unlike the logger and its sink.
  std::fprintf(stderr, "error: %s\n", message.c_str());
  // Thrown after the message is written, so the report reaches standard error even when a caller
  // swallows the exception.
  throw std::logic_error(message);
}

void CheckRuntimeThread(const char* call) {
  if (!Runtime::HasCurrent()) return;
  const Runtime& runtime = Runtime::Current();
  if (!runtime.onMainThread()) ReportWrongThread(call, runtime.mainThread());
}

}  // namespace Engine::detail
