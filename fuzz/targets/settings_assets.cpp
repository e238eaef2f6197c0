// A settings asset file (content/assets/*.json: the game settings, the game
// configuration), read through the asset catalogue from a content folder of
// its own. Bad data is refused with DataError; anything else escaping, or a
// sanitizer report, is a finding.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string_view text = Fuzz::Text(data, size, 64 << 10);
  Fuzz::CheckContentParse(text);
  const fs::path content = Fuzz::ScratchFolder() / "content";
  fs::create_directories(content / "assets");
  {
    std::ofstream out(content / "assets" / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  auto runtime = Fuzz::QuietRuntime(content);
  try {
    runtime->LoadAsset("Fuzz");
  } catch (const Engine::DataError& e) {
    Fuzz::Refused(e);
    return 0;
  }
  return 0;
}
