// The MP4 header reader of the video player: downloaded clips reach it, cut
// short or not MP4 at all. Whatever the bytes, it either gives an error text
// and no header, or a header a player can run on: a duration and a frame rate
// that are finite and above 0, at least one frame, and sizes that are not
// negative.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/media/Mp4Header.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto header = Engine::ParseMp4Header(Fuzz::Text(data, size, 1 << 20), error);
  if (!header) {
    Require(!error.empty());
    return 0;
  }
  Require(std::isfinite(header->durationSeconds) && header->durationSeconds > 0);
  Require(std::isfinite(header->frameRate) && header->frameRate > 0);
  Require(header->frameCount > 0);
  Require(header->width >= 0 && header->height >= 0);
  return 0;
}
