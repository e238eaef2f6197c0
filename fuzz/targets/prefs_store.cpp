// The preferences store file (prefs.sqlite), as a hostile or damaged disk
// leaves it. Opening it either accepts it or moves it aside; once the store has
// written to a file, the next open must accept that file and read the write
// back (a file accepted, written and then moved aside loses the run).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/PrefsStore.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string_view bytes = Fuzz::Text(data, size, 64 << 10);
  const fs::path folder = Fuzz::ScratchFolder() / "store";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const auto quiet = [](const std::string&) {};
  try {
    Engine::PrefsStore store(file, quiet);
    if (store.movedAsideTo()) {
      std::ifstream in(*store.movedAsideTo(), std::ios::binary);
      const std::string aside{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      Require(aside == bytes);  // moved aside byte for byte as found
    }
    (void)store.GetInt("GameLaunchCount");
    (void)store.GetFloat("Volume");
    (void)store.GetString("Room");
    store.SetInt("GameLaunchCount", 5);
    store.SetString("fuzz", "written");
    store.Save();
    if (store.failureCount() > 0) return 0;  // not written: nothing to read back
  } catch (const std::runtime_error& e) {
    Fuzz::Refused(e);  // refused as unusable (locked, unreadable, read-only)
    return 0;
  }
  Engine::PrefsStore again(file, quiet);
  Require(!again.movedAsideTo().has_value());
  Require(again.GetInt("GameLaunchCount") == 5 && again.GetString("fuzz") == "written");
  return 0;
}
