#pragma once
// The worker thread of a service stand-in whose real service calls the app back
// off the calling thread (attribution, in-app review). A callback posted here
// runs on the worker once the runtime's real time passes its delay, never inside
// the call that posted it; the stand-in's callback hands what the app must see
// to the main thread itself (Runtime::PostToMainThread).
//
// It registers, in its own frame phase, the release of due callbacks and the
// wait for the worker (run while Runtime::setWaitForWorkers is on), so what the
// worker posts lands in the same frame of every run. Destroying it joins the
// worker; callbacks that had not run by then are dropped.
//
//   m_Worker = std::make_unique<ServiceWorker>(runtime, FramePhase::ReviewDelivery, "review service");
//   m_Worker->Post(0.5, [&runtime, done] { runtime.PostToMainThread(done); });
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameSystems.h"
#include "engine/services/MobileAdsDelivery.h"

namespace Engine {
class Runtime;
}

namespace Engine::Services {

class ServiceWorker {
 public:
  ServiceWorker(Runtime& runtime, FramePhase phase, const std::string& name);
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Main thread: runs `callback` on the worker once `delaySeconds` of real time
  // have passed (at the end of the frame that passes it, or at a flush).
  void Post(double delaySeconds, std::function<void()> callback);
  // Main thread: hands over every callback due now and waits until each has run.
  void Flush();
  std::size_t pending() const { return m_Delivery.delayedCount(); }
  bool OnWorker() const { return m_Delivery.IsWorkerThread(); }

 private:
  Runtime& m_Runtime;
  CallbackDelivery m_Delivery{1};
};

}  // namespace Engine::Services
