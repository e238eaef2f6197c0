#pragma once
// Runs user code (a callback, a getter, a setter) for the tween store: an
// exception escaping it is reported and the store goes on, as with every engine
// callback.
#include "engine/core/Logger.h"

namespace Engine::TweenGuard {

template <class F>
void Guarded(const char* where, F&& call) {
  try {
    call();
  } catch (...) {
    ReportCallbackException(where);
  }
}

}  // namespace Engine::TweenGuard
