// Fuzz target of the cross-promotion cache file's decoder: every input must
// be refused or decode to records that encode back to the same bytes.
// Its seed inputs (fuzz/seeds/crosspromo_cache) also run as ordinary tests
// (tests/crosspromo/CacheFuzzSeedTest.cpp).
#include <cstddef>
#include <cstdint>

#include "src/crosspromo/TrovaCacheFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Trova::CheckCacheInput(data, size);
  return 0;
}
