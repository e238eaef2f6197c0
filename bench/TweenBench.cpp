// Per-frame cost of the tween store with 64,000 running tweens, against the
// tweeny library doing the same work in the same run, of path moves, image
// fades and a churn of sequences, and the store's allocations once warmed up (target: none).
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

using namespace Engine;

constexpr int k_TweenCount = 64000;
constexpr float k_FrameSeconds = 1.0f / 60.0f;
constexpr int k_WarmUpFrames = 10;

// Times the frames and counts the heap allocations made inside them (the
// benchmark loop's own bookkeeping stays out of the count), then reports the cost
// per tween in nanoseconds and the allocations per frame.
class FrameMeter {
 public:
  explicit FrameMeter(int tweens = k_TweenCount) : m_Tweens(tweens) {}

  template <class Frame>
  void Run(benchmark::State& state, Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      Bench::AllocationScope scope;
      frame();
      m_Allocations += scope.Count();
      benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = seconds * 1e9 / (frames * m_Tweens);
    state.counters["allocs_per_frame"] = static_cast<double>(m_Allocations) / frames;
  }

 private:
  int m_Tweens;
  std::size_t m_Allocations = 0;
};

// 64,000 float tweens (getter and setter into an array), looping back and forth
// forever with the default curve: every tween does its full work each frame.
void BM_TweenUpdate64k(benchmark::State& state) {
  TweenStore store(k_TweenCount);
  TweenStore::SetCurrent(&store);
  std::vector<float> values(k_TweenCount, 0.0f);
  for (int i = 0; i < k_TweenCount; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 100.0f, 1.0f + 0.001f * (i % 500))
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < k_WarmUpFrames; ++i) store.Update(k_FrameSeconds, k_FrameSeconds);

  FrameMeter().Run(state, [&] { store.Update(k_FrameSeconds, k_FrameSeconds); });
  benchmark::DoNotOptimize(values.data());
  TweenStore::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenUpdate64k)->Unit(benchmark::kMicrosecond);

// The same with transform moves on scene objects (the game's common case).
void BM_TweenLocalMoveUpdate64k(benchmark::State& state) {
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("bench");
  TweenStore& store = runtime.tweens();
  store.Reserve(k_TweenCount);
  for (int i = 0; i < k_TweenCount; ++i) {
    Transform* t = GameObject::Create("mover")->transform();
    Tweens::LocalMove(t, Vector3(1.0f, 2.0f, 3.0f), 1.0f + 0.001f * (i % 500)).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < k_WarmUpFrames; ++i) store.Update(k_FrameSeconds, k_FrameSeconds);

  FrameMeter().Run(state, [&] { store.Update(k_FrameSeconds, k_FrameSeconds); });
}
BENCHMARK(BM_TweenLocalMoveUpdate64k)->Unit(benchmark::kMicrosecond);

// Churn: each frame 1,000 finished tweens are replaced by new ones in their
// freed slots, with callbacks set, while 64,000 run. Once warm, no allocation.
void BM_TweenSpawnAndUpdate64k(benchmark::State& state) {
  constexpr int k_Churn = 1000;
  TweenStore store(k_TweenCount + k_Churn);
  TweenStore::SetCurrent(&store);
  std::vector<float> values(k_TweenCount + k_Churn, 0.0f);
  int completed = 0;
  for (int i = 0; i < k_TweenCount; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0f).SetLoops(-1);
  }
  auto spawn = [&] {
    for (int i = 0; i < k_Churn; ++i) {
      float* value = &values[static_cast<std::size_t>(k_TweenCount + i)];
      // A zero duration completes on the next update and frees the slot.
      Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.0f)
          .SetId(i)
          .OnComplete([&completed] { ++completed; });
    }
  };
  for (int i = 0; i < k_WarmUpFrames; ++i) {
    spawn();
    store.Update(k_FrameSeconds, k_FrameSeconds);
  }

  FrameMeter().Run(state, [&] {
    spawn();
    store.Update(k_FrameSeconds, k_FrameSeconds);
  });
  benchmark::DoNotOptimize(completed);
  TweenStore::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenSpawnAndUpdate64k)->Unit(benchmark::kMicrosecond);

// 16,000 image alpha fades (the frost overlay's kind), running back and forth
// forever: each frame reads the colour and writes its alpha back.
void BM_ImageFadeUpdate16k(benchmark::State& state) {
  constexpr int k_Images = 16000;
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("bench");
  TweenStore& store = runtime.tweens();
  store.Reserve(k_Images);
  for (int i = 0; i < k_Images; ++i) {
    Image* image = GameObject::Create("frost")->AddComponent<Image>();
    GraphicTweens::Fade(image, 0.0f, 1.0f + 0.001f * (i % 500)).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < k_WarmUpFrames; ++i) store.Update(k_FrameSeconds, k_FrameSeconds);

  FrameMeter(k_Images).Run(state, [&] { store.Update(k_FrameSeconds, k_FrameSeconds); });
}
BENCHMARK(BM_ImageFadeUpdate16k)->Unit(benchmark::kMicrosecond);

// 16,000 Catmull-Rom path moves through three points (the item throw), running
// back and forth forever: arc-length lookup and spline evaluation each frame.
void BM_TweenPathUpdate16k(benchmark::State& state) {
  constexpr int k_Paths = 16000;
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("bench");
  TweenStore& store = runtime.tweens();
  store.Reserve(k_Paths);
  for (int i = 0; i < k_Paths; ++i) {
    Transform* t = GameObject::Create("thrown")->transform();
    const Vector3 up(3.0f, 2.0f, 0.001f * static_cast<float>(i % 100));
    Tweens::Path(t, {Vector3(0, 0, 0), Vector3(1.5f, 3.0f, 0), up}, 1.0f + 0.001f * (i % 500))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < k_WarmUpFrames; ++i) store.Update(k_FrameSeconds, k_FrameSeconds);

  FrameMeter(k_Paths).Run(state, [&] { store.Update(k_FrameSeconds, k_FrameSeconds); });
}
BENCHMARK(BM_TweenPathUpdate16k)->Unit(benchmark::kMicrosecond);

// Churn of sequences shaped like the throw (a path, a scale and a rotation
// joined, with a completion callback): each frame 100 new ones start and about
// as many finish, with about 1,000 in flight. Once warm, no allocation: freed
// slots, side items and timeline buffers are reused.
void BM_TweenSequenceChurn(benchmark::State& state) {
  constexpr int k_PerFrame = 100;
  constexpr int k_Objects = 1200;
  Runtime runtime(RuntimeSettings{});
  runtime.CreateScene("bench");
  TweenStore& store = runtime.tweens();
  store.Reserve(k_Objects * 5);
  std::vector<Transform*> items;
  for (int i = 0; i < k_Objects; ++i) items.push_back(GameObject::Create("item")->transform());
  int next = 0, completed = 0;
  const float duration = 10 * k_FrameSeconds;
  auto spawn = [&] {
    for (int i = 0; i < k_PerFrame; ++i) {
      Transform* t = items[static_cast<std::size_t>(next)];
      next = (next + 1) % k_Objects;
      Tweens::CreateSequence()
          .Append(Tweens::Path(t, {Vector3(0, 0, 0), Vector3(1.5f, 3.0f, 0), Vector3(3, 2, 0)}, duration)
                      .SetEase(Ease::InOutSine))
          .Join(Tweens::Scale(t, 1.0f, duration).SetEase(Ease::InOutSine))
          .Join(Tweens::LocalRotate(t, Vector3(0, 180, 0), duration).SetEase(Ease::InOutSine))
          .OnComplete([&completed] { ++completed; });
    }
  };
  for (int i = 0; i < 3 * k_WarmUpFrames; ++i) {
    spawn();
    store.Update(k_FrameSeconds, k_FrameSeconds);
  }

  FrameMeter(store.ActiveCount()).Run(state, [&] {
    spawn();
    store.Update(k_FrameSeconds, k_FrameSeconds);
  });
  benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenSequenceChurn)->Unit(benchmark::kMicrosecond);

// tweeny doing what BM_TweenUpdate64k does: 64,000 float tweens with the same
// curve, turned around at each end, each value written to the array.
void BM_TweenyUpdate64k(benchmark::State& state) {
  using FloatTween = tweeny::tween<float>;
  std::vector<FloatTween> tweens;
  tweens.reserve(k_TweenCount);
  for (int i = 0; i < k_TweenCount; ++i)
    tweens.push_back(tweeny::from(0.0f).to(100.0f).during(1000 + (i % 500)).via(tweeny::easing::quadraticOut));
  std::vector<float> values(k_TweenCount, 0.0f);
  constexpr int k_FrameMilliseconds = 16;  // tweeny counts time in integer steps
  auto frame = [&] {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      FloatTween& t = tweens[i];
      values[i] = t.step(k_FrameMilliseconds);
      if (t.progress() >= 1.0f) {
        t.backward();
      } else if (t.progress() <= 0.0f) {
        t.forward();
      }
    }
  };
  for (int i = 0; i < k_WarmUpFrames; ++i) frame();

  FrameMeter().Run(state, frame);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenyUpdate64k)->Unit(benchmark::kMicrosecond);

}  // namespace
