#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/GameTypes.h"

namespace Fuzz {

std::string_view Text(const std::uint8_t* data, std::size_t size, std::size_t limit) {
  return {reinterpret_cast<const char*>(data), size < limit ? size : limit};
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // In memory where the system offers it: the store target syncs every save,
    // which on a disk costs more than the run itself.
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(shm, ec) ? shm
                                                                                   : std::filesystem::temp_directory_path();
    path = base / ("snug-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

void Refused(const std::exception& error) {
  static const bool verbose = std::getenv("SNUG_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "refused: %s\n", error.what());
}

std::unique_ptr<Engine::Runtime> QuietRuntime(const std::filesystem::path& contentDir) {
  static const bool registered = [] {
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  Engine::RuntimeSettings settings;
  settings.contentDir = contentDir;
  settings.dataDir = ScratchFolder() / "data";
  auto runtime = std::make_unique<Engine::Runtime>(std::move(settings));
  runtime->logger().setLogEnabled(false);
  return runtime;
}

}  // namespace Fuzz
