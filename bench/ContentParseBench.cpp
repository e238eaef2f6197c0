// Parsing the game scene (content/scenes/Game.json, the largest content file,
// read at every start), side by side: the content parse as the runner does it
// (the quick parse of plain JSON) and the JSON library's parse it falls back
// on. Only the parse is timed: the text is read once, and each value is freed
// outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/ContentLimits.h"

namespace {

std::string GameSceneText() {
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "scenes" / "Game.json";
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_GameSceneParse(benchmark::State& state, Engine::Json (*parse)(std::string_view, const std::string&)) {
  const std::string text = GameSceneText();
  if (text.empty()) {
    state.SkipWithError("content/scenes/Game.json is missing");
    return;
  }
  const std::string source = "content/scenes/Game.json";
  Engine::Json value;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = Bench::AllocationCount();
    value = parse(text, source);
    allocations = Bench::AllocationCount() - before;
    state.PauseTiming();
    value = Engine::Json();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK_CAPTURE(BM_GameSceneParse, library, &Engine::ParseContentWithLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneParse, content, &Engine::ParseContent)->Unit(benchmark::kMicrosecond);

}  // namespace
