#include "engine/core/MonoBehaviour.h"

#include "engine/core/Runtime.h"

namespace Engine {

// Its own callbacks may enable it again or start a routine while its object is
// being destroyed; the runtime must not keep pointing at it once it is gone.
MonoBehaviour::~MonoBehaviour() {
  if (Runtime::HasCurrent()) Runtime::Current().ForgetBehaviour(this);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  return Runtime::Current().StartRoutine(this, std::move(routine));
}
void MonoBehaviour::StopCoroutine(Coroutine routine) { Runtime::Current().StopRoutine(this, routine); }
void MonoBehaviour::StopAllCoroutines() { Runtime::Current().StopRoutines(this); }

void MonoBehaviour::Invoke(const std::string& methodName, float delay) {
  Runtime::Current().ScheduleInvoke(this, methodName, delay, -1.0f);
}
void MonoBehaviour::InvokeRepeating(const std::string& methodName, float delay, float period) {
  Runtime::Current().ScheduleInvoke(this, methodName, delay, period < 0 ? 0 : period);
}
void MonoBehaviour::CancelInvoke() { Runtime::Current().CancelInvokes(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& methodName) { Runtime::Current().CancelInvokes(this, &methodName); }
bool MonoBehaviour::IsInvoking() const { return Runtime::Current().HasInvokes(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& methodName) const {
  return Runtime::Current().HasInvokes(this, &methodName);
}

}  // namespace Engine
