/*
 * Gives fuzz targets their common ground: input bytes as text, a cross-check of two content
 * parsers, a scratch folder for the process and runtimes with logging off. ParseJson runs the
 * cross-check before its own parse, so each text it takes also tests the parsers, and QuietRuntime
 * keeps its data below the scratch folder.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/ContentLimits.h"
#include "engine/core/PlainJson.h"
#include "src/GameTypes.h"

namespace Fuzz {

// The view points into the caller's bytes and must not outlive them.
std::string_view Text(const std::uint8_t* data, std::size_t size, std::size_t limit) {
  return {reinterpret_cast<const char*>(data), size < limit ? size : limit};
}

namespace {

// A value or a message: what one parse made of a text.
struct Judgement {
  std::optional<nlohmann::json> value;
  std::string error;
};

// Only DataError becomes a result; other exceptions pass through to the caller. Both parsers get
// the same file name, so their messages can be compared.
Judgement Judge(Engine::Json (*parse)(std::string_view, const std::string&), std::string_view text) {
  try {
    return {parse(text, "fuzz/input.json"), {}};
  } catch (const Engine::DataError& e) {
    return {std::nullopt, e.what()};
  }
}

}  // namespace

void CheckContentParse(std::string_view text) {
  const Judgement quick = Judge(Engine::ParseContent, text);
  const Judgement library = Judge(Engine::ParseContentWithLibrary, text);
  // The parsers agree when both give the same value or both refuse with the same message; one
  // accepting what the other refuses is a difference.
  const bool same = quick.value ? library.value && Engine::SameJson(*quick.value, *library.value)
                                : !library.value && quick.error == library.error;
  if (same) return;
  std::fprintf(stderr, "the content parse differs from the library's: %s against %s\n",
               quick.value ? quick.value->dump().c_str() : quick.error.c_str(),
               library.value ? library.value->dump().c_str() : library.error.c_str());
  // Aborting makes the fuzzer record this input as a crash.
  std::abort();
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  CheckContentParse(text);
  // With exceptions off, malformed text comes back as a discarded value, which becomes nullopt.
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
    // A TMPDIR that is set takes precedence over shared memory. The error code keeps is_directory
    // from throwing.
    const std::filesystem::path base =
        std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(shm, ec) ? shm
                                                                                   : std::filesystem::temp_directory_path();
    // The process id keeps fuzz processes running side by side out of each other's files.
    path = base / ("snug-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    // An exception leaving a destructor would end the process, so removal errors are ignored.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  // Created on the first call and removed at normal exit; abort skips static destructors, so the
  // folder then stays.
  static const Scratch scratch;
  return scratch.path;
}

void Refused(const std::exception& error) {
  static const bool verbose = std::getenv("SNUG_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "refused: %s\n", error.what());
}

std::unique_ptr<Engine::Runtime> QuietRuntime(const std::filesystem::path& contentDir) {
  // The static's initialiser runs once per process, so types are registered before the first
  // runtime is built and not again.
  static const bool registered = [] {
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  Engine::RuntimeSettings settings;
  settings.contentDir = contentDir;
  // Runtimes built in one process share this data folder.
  settings.dataDir = ScratchFolder() / "data";
  auto runtime = std::make_unique<Engine::Runtime>(std::move(settings));
  runtime->logger().setLogEnabled(false);
  return runtime;
}

}  // namespace Fuzz
