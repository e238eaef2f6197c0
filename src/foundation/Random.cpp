/*
 * Draws come from a Mersenne Twister owned by the current runtime, which the static functions
 * reach through Stream(). Both ranges deal with empty or reversed bounds first, because the
 * standard distributions require ordered ones.
 */
#include "src/foundation/Random.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace BrevikSDKSlim {

RandomStream::RandomStream(Engine::Runtime&)
    : m_Generator(static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(m_Generator);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  // Negated so that a NaN bound also returns minInclusive.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(m_Generator);
}

RandomStream& Random::Stream() {
  if (!Engine::Runtime::HasCurrent())
    throw std::logic_error("BrevikSDKSlim::Random: no engine runtime is running (each runtime owns its random stream)");
  return Engine::Runtime::Current().Service<RandomStream>();
}

}  // namespace BrevikSDKSlim
