#pragma once
// What the cache-file fuzz target runs on one input (and the seed test too):
// the input is decoded; what decodes must encode back to the same bytes and
// decode to the same records. A broken promise aborts, so the fuzzer reports
// it; refused input is the expected outcome for most inputs.
#include <cstddef>
#include <cstdint>

namespace Trova {

inline constexpr std::size_t k_CacheFuzzMaxInput = std::size_t{1} << 20;

// True when the input decoded.
bool CheckCacheInput(const std::uint8_t* data, std::size_t size);

}  // namespace Trova
