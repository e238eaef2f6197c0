#pragma once
// A counter that moves whenever the object structure may have changed: a
// component attached, detached or marked for destruction, an object
// re-parented or freed. Lookups that walk the structure (a widget's canvas and
// parent rect) keep their answer with the count they saw and search again only
// when it has moved.
//
// It is one counter for the process: a change in one runtime makes the caches
// of another search again, which costs a search and never gives a wrong answer.
#include <atomic>
#include <cstdint>

namespace Engine {

class StructureVersion {
 public:
  static std::uint64_t Current() { return s_Count.load(std::memory_order_relaxed); }
  static void Bump() { s_Count.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::uint64_t> s_Count{1};  // 1: a cache holding 0 is empty
};

}  // namespace Engine
