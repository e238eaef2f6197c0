#pragma once
// How the simulated ads service calls the app back: on worker threads, as a
// device's ads SDK does, never inside the app's own call.
//
// Each callback belongs to a lane (one ad object, the initialisation, the
// consent module); a lane always runs on the same worker, so the callbacks of
// one ad keep their order (opened before closed) while different ads may call
// back at the same time from different threads.
//
// A callback waits on the main thread until a release passes its due time
// (real time of the runtime's clock, which is virtual under test): the service
// releases at the end of every frame, so a callback without a delay is handed
// to its worker at the end of the frame that made the call. Flush blocks until
// every handed-over callback has run, so a test can step frames and flush
// instead of sleeping, and a runner can wait once per frame and replay a seed.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Services {

class CallbackDelivery {
 public:
  // Starts a thread running `body`; the default is std::thread. Tests give one
  // that fails, to see a refused thread reported.
  using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

  // Starts `workers` threads (at least one). A thread the system refuses is an
  // error: the workers already started are stopped and joined, then
  // std::runtime_error says which worker could not start and why.
  explicit CallbackDelivery(int workers, const ThreadStarter& start = {});
  ~CallbackDelivery();
  CallbackDelivery(const CallbackDelivery&) = delete;
  CallbackDelivery& operator=(const CallbackDelivery&) = delete;

  // Main thread. `now` is the runtime's real time at the call; the callback
  // is due at now + delay.
  void Post(std::uint64_t lane, double now, double delay, std::function<void()> callback);
  // Main thread, once per frame: hands every callback due by `now` to its worker.
  void ReleaseDue(double now);
  // Blocks until every callback handed to a worker has run. Not from a worker.
  void Flush();
  // Stops and joins every worker; callbacks that have not run are dropped.
  void Shutdown();

  std::size_t delayedCount() const { return m_Delayed.size(); }
  int workerCount() const { return static_cast<int>(m_Workers.size()); }
  bool IsWorkerThread() const;

 private:
  struct Worker {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stop = false;
    std::thread thread;
  };
  struct Delayed {
    double due;
    std::uint64_t sequence;
    std::uint64_t lane;
    std::function<void()> callback;
  };

  void Hand(std::uint64_t lane, std::function<void()> callback);
  static void Run(Worker& worker);

  std::vector<std::unique_ptr<Worker>> m_Workers;
  std::vector<std::thread::id> m_WorkerIds;  // of m_Workers, side by side, for the per-frame thread test
  std::vector<Delayed> m_Delayed;  // main thread only, ordered by (due, sequence)
  std::uint64_t m_Sequence = 0;
  bool m_Stopped = false;
  bool m_HandedSinceFlush = false;  // main thread only: a callback went to a worker since the last flush
};

}  // namespace Engine::Services
