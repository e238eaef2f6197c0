#pragma once
// The kit's random source for collection draws (GetRandomItem, Shuffle) and
// random durations.
//
// Each runtime has its own stream (a runtime service, seeded from the clock when
// first used), so draws in one runtime never move another's; tests and the
// runner seed it to get repeatable draws. Random's static members act on the
// current runtime's stream and throw std::logic_error when no runtime is
// running. Main thread only.
#include <cstdint>
#include <random>

namespace Engine {
class Runtime;
}

namespace BrevikSDKSlim {

class RandomStream {
 public:
  // Made by the runtime on first use (Runtime::Service<RandomStream>()).
  explicit RandomStream(Engine::Runtime&);

  // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A value in [minInclusive, maxInclusive]; minInclusive when the range is empty.
  float Range(float minInclusive, float maxInclusive);
  void Seed(std::uint32_t seed) { m_Generator.seed(seed); }

 private:
  std::mt19937 m_Generator;
};

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
  static void Seed(std::uint32_t seed) { Stream().Seed(seed); }

  // The current runtime's stream.
  static RandomStream& Stream();
};

}  // namespace BrevikSDKSlim
