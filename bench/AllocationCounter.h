#pragma once
// Counts heap allocations made by the process, so benchmarks can report the
// allocations of a measured step (the replacement operator new lives in BenchMain.cpp).
#include <cstddef>

namespace Bench {
std::size_t AllocationCount();

// Allocations made between construction and a call of Count().
class AllocationScope {
 public:
  AllocationScope() : m_Start(AllocationCount()) {}
  std::size_t Count() const { return AllocationCount() - m_Start; }

 private:
  std::size_t m_Start;
};
}  // namespace Bench
