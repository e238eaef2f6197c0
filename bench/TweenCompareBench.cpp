// The tween store against tweeny and against a plain structure-of-arrays loop,
// in one benchmark so the three run on the same machine in the same moment: each
// moves the same 64,000 floats from 0 to 100 and back forever (durations of 1 to
// 1.5 s, one frame of 16 ms), a third each on the linear, out-quad and out-back
// curves. The store's tweens write their value in place (Tweens::To(float*)).
//
// Counters: ns per tween per frame for each (ours_ns, tweeny_ns, floor_ns), the
// ratios ours_per_tweeny and ours_per_floor, and the store's allocations per
// frame. Each iteration plays one untimed frame and then times kMeasuredFrames
// frames of each contender in turn, so each is measured warm on its own data.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "AllocationCounter.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

constexpr int k_Values = 64000;
constexpr int k_FrameMilliseconds = 16;  // tweeny counts time in integer steps
constexpr float k_FrameSeconds = k_FrameMilliseconds / 1000.0f;
constexpr int k_MeasuredFrames = 3;
constexpr float k_From = 0.0f;
constexpr float k_To = 100.0f;

enum class Curve { Linear, OutQuad, OutBack };

// Values [0, k/3) linear, then out-quad, then out-back: each curve in one run of
// values, the way a scene's tweens of one kind tend to be made together.
Curve CurveOf(int i) { return i < k_Values / 3 ? Curve::Linear : i < 2 * k_Values / 3 ? Curve::OutQuad : Curve::OutBack; }
int DurationMilliseconds(int i) { return 1000 + i % 500; }

// The plain loop: the values' clocks, ends and directions in arrays of their
// own, each curve run in its own loop with the curve written inline.
class FloorLoop {
 public:
  FloorLoop() {
    for (int i = 0; i < k_Values; ++i) {
      m_Position.push_back(0.0f);
      m_Duration.push_back(static_cast<float>(DurationMilliseconds(i)) / 1000.0f);
      m_From.push_back(k_From);
      m_To.push_back(k_To);
      m_Backward.push_back(0);
      m_Out.push_back(0.0f);
    }
  }

  void Frame() {
    Run(0, k_Values / 3, [](float t) { return t; });
    Run(k_Values / 3, 2 * k_Values / 3, [](float t) { return t * (2.0f - t); });
    Run(2 * k_Values / 3, k_Values, [](float t) {
      constexpr float s = 1.70158f;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    });
  }
  const float* out() const { return m_Out.data(); }

 private:
  template <class Ease>
  void Run(int begin, int end, Ease ease) {
    for (int i = begin; i < end; ++i) {
      const auto k = static_cast<std::size_t>(i);
      float position = m_Position[k] + k_FrameSeconds;
      if (position >= m_Duration[k]) {
        position -= m_Duration[k];
        m_Backward[k] ^= 1;
      }
      m_Position[k] = position;
      float t = position / m_Duration[k];
      if (m_Backward[k] != 0) t = 1.0f - t;
      m_Out[k] = m_From[k] + (m_To[k] - m_From[k]) * ease(t);
    }
  }

  std::vector<float> m_Position, m_Duration, m_From, m_To, m_Out;
  std::vector<unsigned char> m_Backward;
};

// tweeny: one tween<float> per value, turned around at each end.
class TweenyLoop {
 public:
  TweenyLoop() : m_Out(k_Values, 0.0f) {
    m_Tweens.reserve(k_Values);
    for (int i = 0; i < k_Values; ++i) {
      auto from = tweeny::from(k_From).to(k_To).during(DurationMilliseconds(i));
      switch (CurveOf(i)) {
        case Curve::Linear: m_Tweens.push_back(from.via(tweeny::easing::linear)); break;
        case Curve::OutQuad: m_Tweens.push_back(from.via(tweeny::easing::quadraticOut)); break;
        case Curve::OutBack: m_Tweens.push_back(from.via(tweeny::easing::backOut)); break;
      }
    }
  }

  void Frame() {
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
      tweeny::tween<float>& t = m_Tweens[i];
      m_Out[i] = t.step(k_FrameMilliseconds);
      if (t.progress() >= 1.0f) {
        t.backward();
      } else if (t.progress() <= 0.0f) {
        t.forward();
      }
    }
  }
  const float* out() const { return m_Out.data(); }

 private:
  std::vector<tweeny::tween<float>> m_Tweens;
  std::vector<float> m_Out;
};

// Our store: one yoyo tween per value, writing it in place.
class StoreLoop {
 public:
  StoreLoop() : m_Store(k_Values), m_Out(k_Values, 0.0f) {
    TweenStore::SetCurrent(&m_Store);
    for (int i = 0; i < k_Values; ++i) {
      const Ease ease = CurveOf(i) == Curve::Linear    ? Ease::Linear
                        : CurveOf(i) == Curve::OutQuad ? Ease::OutQuad
                                                       : Ease::OutBack;
      Tweens::To(&m_Out[static_cast<std::size_t>(i)], k_To,
                 static_cast<float>(DurationMilliseconds(i)) / 1000.0f)
          .SetEase(ease)
          .SetLoops(-1, LoopType::Yoyo);
    }
    TweenStore::SetCurrent(nullptr);
  }

  void Frame() { m_Store.Update(k_FrameSeconds, k_FrameSeconds); }
  const float* out() const { return m_Out.data(); }

 private:
  TweenStore m_Store;
  std::vector<float> m_Out;
};

// Seconds for `frames` calls of frame().
template <class Frame>
double Timed(int frames, Frame&& frame) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    frame();
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TweenStoreVersusTweenyAndFloor64k(benchmark::State& state) {
  StoreLoop ours;
  TweenyLoop tweeny;
  FloorLoop floor;
  double oursSeconds = 0, tweenySeconds = 0, floorSeconds = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    ours.Frame();
    {
      Bench::AllocationScope scope;
      oursSeconds += Timed(k_MeasuredFrames, [&] { ours.Frame(); });
      allocations += scope.Count();
    }
    tweeny.Frame();
    tweenySeconds += Timed(k_MeasuredFrames, [&] { tweeny.Frame(); });
    floor.Frame();
    floorSeconds += Timed(k_MeasuredFrames, [&] { floor.Frame(); });
  }
  benchmark::DoNotOptimize(ours.out());
  benchmark::DoNotOptimize(tweeny.out());
  benchmark::DoNotOptimize(floor.out());

  const double frames = static_cast<double>(state.iterations()) * k_MeasuredFrames;
  const auto perTween = [&](double seconds) { return seconds * 1e9 / (frames * k_Values); };
  state.counters["ours_ns"] = perTween(oursSeconds);
  state.counters["tweeny_ns"] = perTween(tweenySeconds);
  state.counters["floor_ns"] = perTween(floorSeconds);
  state.counters["ours_per_tweeny"] = oursSeconds / tweenySeconds;
  state.counters["ours_per_floor"] = oursSeconds / floorSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_TweenStoreVersusTweenyAndFloor64k)->Unit(benchmark::kMillisecond);

}  // namespace
