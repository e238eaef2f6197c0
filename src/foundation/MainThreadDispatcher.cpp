/*
 * Carries work queued under a lock over to the engine's update loop. Every Enqueue and Post form
 * ends in Push, which appends to one queue shared by all dispatchers; Update takes the queue in
 * batches and runs plain actions directly, while routines and delayed actions become coroutines.
 * Awake and OnDestroy keep the list of live dispatchers, whose first entry is what Instance
 * returns.
 */
#include "src/foundation/MainThreadDispatcher.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace BrevikSDKSlim {
namespace {

struct Entry {
  MainThreadDispatcher::Action action;
  Engine::Routine routine;
  float delay = 0;
};

// The shared queue and the registration, behind the one lock.
struct Shared {
  std::mutex lock;
  std::vector<Entry> pending;
  std::vector<MainThreadDispatcher*> live;  // in creation order; the first is registered
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once.
Shared& State() {
  static Shared shared;
  return shared;
}

}  // namespace

void MainThreadDispatcher::Push(Action action, Engine::Routine routine, float delay) {
  Shared& s = State();
  std::lock_guard guard(s.lock);
  s.pending.push_back(Entry{std::move(action), std::move(routine), delay});
}

void MainThreadDispatcher::Enqueue(Engine::Routine routine) { Push(nullptr, std::move(routine), 0); }
void MainThreadDispatcher::Enqueue(Action action) { Push(std::move(action), {}, 0); }
void MainThreadDispatcher::Enqueue(Action action, float delay) { Push(std::move(action), {}, delay); }
void MainThreadDispatcher::Post(Action action) { Push(std::move(action), {}, 0); }
void MainThreadDispatcher::Post(Action action, float delay) { Push(std::move(action), {}, delay); }

bool MainThreadDispatcher::Exists() {
  Shared& s = State();
  std::lock_guard guard(s.lock);
  return !s.live.empty();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  Shared& s = State();
  std::lock_guard guard(s.lock);
  if (s.live.empty()) throw std::runtime_error(k_MissingMessage);
  return *s.live.front();
}

std::size_t MainThreadDispatcher::PendingCountForTest() {
  Shared& s = State();
  std::lock_guard guard(s.lock);
  return s.pending.size();
}

void MainThreadDispatcher::Awake() {
  bool first = false;
  {
    Shared& s = State();
    std::lock_guard guard(s.lock);
    // The search keeps a repeated Awake from listing the same dispatcher twice.
    if (std::find(s.live.begin(), s.live.end(), this) == s.live.end()) s.live.push_back(this);
    first = s.live.front() == this;
  }
  if (first && gameObject()->parent() == nullptr) Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::OnDestroy() {
  std::vector<Entry> dropped;
  {
    Shared& s = State();
    std::lock_guard guard(s.lock);
    std::erase(s.live, this);
    // The queue survives while another dispatcher can still drain it; only the last one to go
    // discards it.
    if (s.live.empty()) dropped.swap(s.pending);
  }
  // Released here, outside the lock: their captures may be anything.
}

Engine::Routine MainThreadDispatcher::ActionWrapper(Action action, float delay) {
  if (delay > 0) co_await Engine::WaitForSecondsRealtime(delay);
  // This runs after Update's own try block may have been left, so it needs its own handler.
  try {
    if (action) action();
  } catch (...) {
    Engine::ReportCallbackException("main-thread action");
  }
  co_await Engine::NextFrame();
}

void MainThreadDispatcher::Update() {
  Shared& s = State();
  std::vector<Entry> running;
  // Work queued by an action runs in a later pass of the same frame. The cap stops actions that
  // keep requeueing themselves from holding the frame; what remains waits for the next Update.
  for (int pass = 0; pass < k_MaxPassesPerFrame; ++pass) {
    {
      std::lock_guard guard(s.lock);
      if (s.pending.empty()) return;
      // Swapping keeps the lock short and lets actions call Push, which would otherwise deadlock
      // on the non-recursive mutex.
      running.swap(s.pending);
    }
    for (Entry& entry : running) {
      try {
        if (entry.routine.valid()) StartCoroutine(std::move(entry.routine));
        else if (entry.delay > 0) StartCoroutine(ActionWrapper(std::move(entry.action), entry.delay));
        else if (entry.action) entry.action();
      } catch (...) {
        Engine::ReportCallbackException("main-thread action");
      }
    }
    // Must be empty before the next swap, or spent entries would return to the queue.
    running.clear();
  }
}

}  // namespace BrevikSDKSlim
