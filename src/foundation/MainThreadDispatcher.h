#pragma once
// Runs on the main thread the work handed to it from any thread: code called
// back by an outside service on its own thread (the ad adapters) queues an
// action here, and the dispatcher's per-frame step runs it.
//
// The queue is shared by the process and guarded by one lock. A frame step
// swaps the pending work out under the lock and runs it with the lock
// released, so a worker that queues more work never waits for a running
// action, and an action may queue again: that work runs in the same step. An
// action that throws is reported and the others still run.
//
// One dispatcher at a time is registered: the first one created; a later one
// neither replaces nor clears it (it still empties the queue each frame).
// When the registered dispatcher is destroyed, the oldest remaining one takes
// over; when the last one goes, pending work is dropped, since nothing would
// run it and it belongs to objects of the scene being torn down.
#include <cstddef>
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

namespace BrevikSDKSlim {

class MainThreadDispatcher : public Engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr const char* k_MissingMessage =
      "MainThreadDispatcher could not find the MainThreadDispatcher object. Please ensure you have added the "
      "MainThreadExecutor template to your scene.";

  // Any thread. The routine starts as a routine of the dispatcher that runs it.
  void Enqueue(Engine::Routine routine);
  void Enqueue(Action action);
  // Runs the action after `delay` seconds of real time (the time scale does not apply).
  void Enqueue(Action action, float delay);

  // Any thread, without looking up a dispatcher: the work waits in the queue
  // until a dispatcher's next frame step.
  static void Post(Action action);
  static void Post(Action action, float delay);

  // Any thread. A dispatcher is registered and alive.
  static bool Exists();
  // The registered dispatcher; throws std::runtime_error with k_MissingMessage
  // when there is none. From another thread the reference is only good while
  // the dispatcher lives, so worker code should use Post.
  static MainThreadDispatcher& Instance();

  static std::size_t PendingCountForTest();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Passes of one frame step; work that keeps queuing itself beyond this waits
  // for the next frame instead of stalling this one.
  static constexpr int k_MaxPassesPerFrame = 64;

 private:
  static void Push(Action action, Engine::Routine routine, float delay);
  static Engine::Routine ActionWrapper(Action action, float delay);
};

}  // namespace BrevikSDKSlim
