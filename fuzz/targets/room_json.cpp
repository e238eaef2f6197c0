// A room template (content/rooms/*.json), instantiated the way the room loader
// does once its file is read, then stepped for two frames. Bad data is refused
// with DataError; anything else escaping, or a sanitizer report, is a finding.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Fuzz::ParseJson(Fuzz::Text(data, size, 64 << 10));
  if (!json) return 0;
  auto runtime = Fuzz::QuietRuntime();
  try {
    runtime->Service<Engine::AssetLoader>().Instantiate(*json);
  } catch (const Engine::DataError& e) {
    Fuzz::Refused(e);
    return 0;
  }
  runtime->Step(1.0 / 60.0);
  runtime->Step(1.0 / 60.0);
  return 0;
}
