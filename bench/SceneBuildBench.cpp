// The game scene's builds as start-up runs them: the content check's build of
// a scene that is then discarded, and the real load (build, creation steps and
// the teardown of the scene it replaces), both from a parse made once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "src/GameTypes.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Runtime.h"

namespace {

std::filesystem::path ContentFolder() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "content"; }

// A runtime on the shipped content and a scratch data folder, with the game
// scene's data parsed.
class SceneBench {
 public:
  SceneBench() {
    m_Data = std::filesystem::temp_directory_path() / ("snug-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Data);
    std::filesystem::create_directories(m_Data);
    RegisterGameTypes();
    Engine::RuntimeSettings settings;
    settings.contentDir = ContentFolder();
    settings.dataDir = m_Data;
    m_Runtime = std::make_unique<Engine::Runtime>(std::move(settings));
    m_Runtime->setWaitForWorkers(true);
    m_Source = (ContentFolder() / "scenes" / "Game.json").string();
    m_Scene = Engine::ParseContent(Engine::ReadContentText(m_Source), m_Source);
  }
  ~SceneBench() {
    m_Runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Data, ec);
  }
  SceneBench(const SceneBench&) = delete;
  SceneBench& operator=(const SceneBench&) = delete;

  Engine::Runtime& runtime() { return *m_Runtime; }
  const Engine::Json& scene() const { return m_Scene; }
  const std::string& source() const { return m_Source; }

 private:
  std::filesystem::path m_Data;
  std::unique_ptr<Engine::Runtime> m_Runtime;
  std::string m_Source;
  Engine::Json m_Scene;
};

void BM_SceneCheckBuild(benchmark::State& state) {
  SceneBench bench;
  for (auto _ : state) bench.runtime().CheckSceneData(bench.scene(), bench.source());
}
BENCHMARK(BM_SceneCheckBuild)->Unit(benchmark::kMicrosecond);

// Each load replaces the scene the one before built: its teardown is counted too.
void BM_SceneLoadBuild(benchmark::State& state) {
  SceneBench bench;
  for (auto _ : state) {
    Engine::Scene& scene = bench.runtime().CreateScene("Game");
    bench.runtime().InstantiateSceneData(scene, bench.scene(), bench.source());
  }
}
BENCHMARK(BM_SceneLoadBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
