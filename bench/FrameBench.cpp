// One engine frame over 10,000 behaviours whose per-frame step does nothing, and
// one raise of an event with 100 handlers: the fixed costs every frame pays. The
// variants show behaviours that define all three per-frame steps (each visited
// three times a frame) and handlers made from lambdas (called through
// std::function) next to member bindings.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"

namespace {

class EmptyStep : public Engine::MonoBehaviour {
 public:
  void Update() override {}
};

class EmptySteps : public Engine::MonoBehaviour {
 public:
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};

template <class Behaviour>
void BM_FrameOf10kComponents(benchmark::State& state) {
  constexpr int k_Components = 10000;
  Engine::RuntimeSettings settings;
  settings.contentDir = std::filesystem::temp_directory_path();
  Engine::Runtime runtime(std::move(settings));
  for (int i = 0; i < k_Components; ++i) Engine::GameObject::Create("probe")->AddComponent<Behaviour>();
  for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60.0);  // starts, warm-up

  // Allocations are counted around the frame alone: the harness allocates too.
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    Bench::AllocationScope frame;
    runtime.Step(1.0 / 60.0);
    allocations += frame.Count();
    ++frames;
  }
  // Seconds per component per frame (shown with an SI prefix, "n" for nanoseconds).
  state.counters["time_per_component"] = benchmark::Counter(
      k_Components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameOf10kComponents<EmptyStep>)->Name("BM_FrameOf10kComponents")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOf10kComponents<EmptySteps>)
    ->Name("BM_FrameOf10kComponentsAllSteps")
    ->Unit(benchmark::kMicrosecond);

struct Listener {
  int calls = 0;
  void OnRaised(int value) { calls += value; }
};

template <bool k_Lambdas>
void BM_EventRaise100Handlers(benchmark::State& state) {
  constexpr int k_Handlers = 100;
  Engine::Event<int> event;
  std::vector<Listener> listeners(k_Handlers);
  for (auto& l : listeners) {
    if constexpr (k_Lambdas) {
      event += Engine::Delegate<int>([&l](int value) { l.OnRaised(value); });
    } else {
      event += Engine::Delegate<int>::Bind(&l, &Listener::OnRaised);
    }
  }
  event.Raise(1);  // warm-up

  std::size_t allocations = 0;
  std::int64_t raises = 0;
  for (auto _ : state) {
    Bench::AllocationScope raise;
    event.Raise(1);
    allocations += raise.Count();
    ++raises;
  }
  benchmark::DoNotOptimize(listeners.front().calls);
  state.counters["allocs_per_raise"] = static_cast<double>(allocations) / static_cast<double>(raises);
  state.counters["time_per_handler"] = benchmark::Counter(
      k_Handlers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventRaise100Handlers<false>)->Name("BM_EventRaise100Handlers");
BENCHMARK(BM_EventRaise100Handlers<true>)->Name("BM_EventRaise100LambdaHandlers");

}  // namespace
