#pragma once
// Runs user code (a callback, a getter, a setter) for the tween store: an
// exception escaping it is reported to the store's logger and the store goes on,
// as with every engine callback.
#include "engine/core/Logger.h"

namespace Engine::TweenGuard {

template <class F>
void Guarded(Logger& logger, const char* where, F&& call) {
  try {
    call();
  } catch (...) {
    ReportCallbackException(logger, where);
  }
}

}  // namespace Engine::TweenGuard
