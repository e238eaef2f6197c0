/*
 * Ties one delivery queue to the runtime's clock: a post is stamped with realtimeSinceStartup, and
 * each frame's release compares against that same clock.
 */
#include "engine/services/ServiceWorker.h"

#include "engine/core/Runtime.h"

namespace Engine::Services {

ServiceWorker::ServiceWorker(Runtime& runtime, FramePhase phase, const std::string& name) : m_Runtime(runtime) {
  // The service outlives every frame of its runtime: frame systems are dropped
  // before services.
  runtime.AddFrameSystem([this](const TimeState& t) { m_Delivery.ReleaseDue(t.realtimeSinceStartup); }, phase,
                         name + " delivery");
  runtime.AddWorkerWait([this] { m_Delivery.Flush(); }, phase, name + " worker wait");
}

ServiceWorker::~ServiceWorker() { m_Delivery.Shutdown(); }

void ServiceWorker::Post(double delaySeconds, std::function<void()> callback) {
  m_Delivery.Post(0, m_Runtime.time().realtimeSinceStartup, delaySeconds, std::move(callback));
}

void ServiceWorker::Flush() {
  // Release comes first so the wait below covers callbacks due now; the other way round they could
  // still be unrun on return.
  m_Delivery.ReleaseDue(m_Runtime.time().realtimeSinceStartup);
  m_Delivery.Flush();
}

}  // namespace Engine::Services
