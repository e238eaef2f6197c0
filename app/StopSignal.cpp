#include "StopSignal.h"

#include <atomic>

namespace StopSignal {
namespace {

// Lock-free, so it may be written from a signal handler.
std::atomic<int> g_Received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void Note(int signal) { g_Received.store(signal, std::memory_order_relaxed); }

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the next one of the kind takes its default course
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int Received() { return g_Received.load(std::memory_order_relaxed); }

}  // namespace StopSignal
