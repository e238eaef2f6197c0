// The cross-promotion server's records as downloaded (remote settings, a
// creative group, the app list): the first byte picks the parser, the rest is
// the text. A text the parser refuses throws RecordError; anything else
// escaping, or a sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "src/crosspromo/TrovaRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = Fuzz::Text(data + 1, size - 1, 1 << 20);
  try {
    switch (data[0] % 3) {
      case 0: Trova::ParseRemoteSettings(text); break;
      case 1: Trova::ParseCreativeGroup(text); break;
      default: Trova::ParseAppsList(text); break;
    }
  } catch (const Trova::RecordError& e) {
    Fuzz::Refused(e);
  }
  return 0;
}
