#include "engine/services/MobileAdsDelivery.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace Engine::Services {
namespace {

// The engine's logger belongs to the main thread; a worker reports a callback
// that threw straight to standard error.
void ReportWorkerException() {
  static std::mutex lock;
  std::lock_guard guard(lock);
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mobile ads service: a callback threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "mobile ads service: a callback threw\n");
  }
}

}  // namespace

CallbackDelivery::CallbackDelivery(int workers, const ThreadStarter& start) {
  const int count = std::max(1, workers);
  m_Workers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    try {
      std::function<void()> body = [raw] { Run(*raw); };
      worker->thread = start ? start(std::move(body)) : std::thread(std::move(body));
    } catch (const std::exception& e) {
      // A started thread must be joined before its std::thread is destroyed,
      // or the process ends in std::terminate.
      Shutdown();
      throw std::runtime_error("mobile ads service: cannot start worker thread " + std::to_string(i + 1) + " of " +
                               std::to_string(count) + ": " + e.what());
    }
    m_WorkerIds.push_back(worker->thread.get_id());
    m_Workers.push_back(std::move(worker));
  }
}

CallbackDelivery::~CallbackDelivery() { Shutdown(); }

void CallbackDelivery::Run(Worker& worker) {
  std::unique_lock lock(worker.lock);
  for (;;) {
    worker.wake.wait(lock, [&] { return worker.stop || !worker.queue.empty(); });
    if (worker.stop) break;
    std::function<void()> callback = std::move(worker.queue.front());
    worker.queue.pop_front();
    worker.busy = true;
    lock.unlock();
    try {
      callback();
    } catch (...) {
      ReportWorkerException();
    }
    callback = nullptr;  // its captures are released on this thread, outside the lock
    lock.lock();
    worker.busy = false;
    if (worker.queue.empty()) worker.idle.notify_all();
  }
  worker.busy = false;
  worker.idle.notify_all();
}

void CallbackDelivery::Hand(std::uint64_t lane, std::function<void()> callback) {
  if (m_Stopped) return;
  Worker& worker = *m_Workers[lane % m_Workers.size()];
  {
    std::lock_guard guard(worker.lock);
    worker.queue.push_back(std::move(callback));
  }
  m_HandedSinceFlush = true;
  worker.wake.notify_one();
}

void CallbackDelivery::Post(std::uint64_t lane, double now, double delay, std::function<void()> callback) {
  if (m_Stopped || !callback) return;
  // Even a callback without a delay waits for the next release (the end of the
  // frame, or a flush): it never runs inside the call, and a frame that waits
  // for the workers after its release sees every callback at the same point.
  Delayed entry{now + std::max(delay, 0.0), m_Sequence++, lane, std::move(callback)};
  auto at = std::upper_bound(m_Delayed.begin(), m_Delayed.end(), entry, [](const Delayed& a, const Delayed& b) {
    return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
  });
  m_Delayed.insert(at, std::move(entry));
}

void CallbackDelivery::ReleaseDue(double now) {
  constexpr double k_Epsilon = 1e-9;
  std::size_t due = 0;
  while (due < m_Delayed.size() && m_Delayed[due].due <= now + k_Epsilon) ++due;
  if (due == 0) return;
  std::vector<Delayed> ready(std::make_move_iterator(m_Delayed.begin()),
                             std::make_move_iterator(m_Delayed.begin() + static_cast<std::ptrdiff_t>(due)));
  m_Delayed.erase(m_Delayed.begin(), m_Delayed.begin() + static_cast<std::ptrdiff_t>(due));
  for (auto& entry : ready) Hand(entry.lane, std::move(entry.callback));
}

bool CallbackDelivery::IsWorkerThread() const {
  const auto self = std::this_thread::get_id();
  return std::find(m_WorkerIds.begin(), m_WorkerIds.end(), self) != m_WorkerIds.end();
}

void CallbackDelivery::Flush() {
  if (IsWorkerThread()) throw std::logic_error("the ads service cannot be flushed from its own callback");
  // Only a hand-over gives a worker something to do, so after a completed
  // flush with none since, every worker is idle and there is nothing to wait
  // for: the frame's wait takes no lock.
  if (!m_HandedSinceFlush) return;
  for (auto& worker : m_Workers) {
    std::unique_lock lock(worker->lock);
    worker->idle.wait(lock, [&] { return worker->stop || (worker->queue.empty() && !worker->busy); });
  }
  m_HandedSinceFlush = false;
}

void CallbackDelivery::Shutdown() {
  if (m_Stopped) return;
  m_Stopped = true;
  for (auto& worker : m_Workers) {
    {
      std::lock_guard guard(worker->lock);
      worker->stop = true;
    }
    worker->wake.notify_all();
  }
  for (auto& worker : m_Workers)
    if (worker->thread.joinable()) worker->thread.join();
  m_WorkerIds.clear();  // a joined thread's id may be given to a new thread
  // Dropped outside any worker: their captures are released on this thread.
  for (auto& worker : m_Workers) worker->queue.clear();
  m_Delayed.clear();
}

}  // namespace Engine::Services
