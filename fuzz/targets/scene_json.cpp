// Scene data (content/scenes/*.json): built into a fresh runtime through the
// component registry, then stepped for two frames. Bad data is refused with
// DataError; anything else escaping, or a sanitizer report, is a finding.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Fuzz::ParseJson(Fuzz::Text(data, size, 256 << 10));
  if (!json) return 0;
  auto runtime = Fuzz::QuietRuntime();
  try {
    runtime->InstantiateSceneData(runtime->activeScene(), *json, "fuzz/scene.json");
  } catch (const Engine::DataError& e) {
    Fuzz::Refused(e);
    return 0;
  }
  runtime->Step(1.0 / 60.0);
  runtime->Step(1.0 / 60.0);
  return 0;
}
