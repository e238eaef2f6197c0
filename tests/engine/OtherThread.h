#pragma once
// Runs a call on a thread of its own and returns the thread-rule report it
// raised (std::logic_error's text), or "" when it raised none.
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

inline std::string FromAnotherThread(const std::function<void()>& call) {
  std::string report;
  std::thread worker([&] {
    try {
      call();
    } catch (const std::logic_error& e) {
      report = e.what();
    }
  });
  worker.join();
  return report;
}
