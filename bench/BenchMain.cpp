/*
 * Replaces the global operator new with a counting one and runs the benchmarks. The array form
 * forwards to the single form, so one request counts once.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace {
std::atomic<std::size_t> g_Allocations{0};
}

std::size_t Bench::AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken here for exhaustion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
