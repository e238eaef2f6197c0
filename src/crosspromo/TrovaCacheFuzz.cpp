/*
 * Runs one input through DecodeCache, EncodeCache and DecodeCache again, and aborts the process at
 * the first difference in bytes or records.
 */
#include "src/crosspromo/TrovaCacheFuzz.h"

#include <cstdlib>
#include <cstring>

#include "src/crosspromo/TrovaCacheCodec.h"

namespace Trova {

bool CheckCacheInput(const std::uint8_t* data, std::size_t size) {
  // Oversized input counts as refused, without a decode.
  if (size > k_CacheFuzzMaxInput) return false;
  const std::optional<Trova_Data> decoded = DecodeCache(data, size);
  if (!decoded) return false;
  const std::vector<std::uint8_t> again = EncodeCache(*decoded);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
  const std::optional<Trova_Data> twice = DecodeCache(again.data(), again.size());
  if (!twice || !(*twice == *decoded)) std::abort();
  return true;
}

}  // namespace Trova
