// A loaded room: the cost of one frame while a finger drags an item across the
// room (the per-frame touch handling, countdown and HUD on top of the engine's
// frame), and a whole room level played headless through touches, reported as
// simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "src/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr double k_Frame = 1.0 / 60.0;

std::filesystem::path ContentFolder() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "content"; }

// The game scene on a scratch data folder with a scripted finger.
class Game {
 public:
  Game() {
    m_Data = std::filesystem::temp_directory_path() / ("snug-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Data);
    std::filesystem::create_directories(m_Data);
    RegisterGameTypes();
    Engine::RuntimeSettings settings;
    settings.contentDir = ContentFolder();
    settings.dataDir = m_Data;
    m_Runtime = std::make_unique<Engine::Runtime>(std::move(settings));
    m_Runtime->setWaitForWorkers(true);
    m_Finger = &Engine::Input::UseSource<Engine::ScriptedInputSource>();
    m_Runtime->LoadScene(1);
    Step();
  }
  ~Game() {
    m_Runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Data, ec);
  }

  void Step() { m_Runtime->Step(k_Frame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  double Now() const { return m_Runtime->time().unscaledTime; }
  template <class F>
  bool StepUntil(F done, double seconds = 30) {
    const double until = Now() + seconds;
    while (!done() && Now() < until) Step();
    return done();
  }
  Engine::ScriptedInputSource& Finger() { return *m_Finger; }

  bool RoomReady() {
    auto& loader = GameManagerLoadable::Instance();
    auto& popUps = PopUpManager::Instance();
    return loader.loadedRoom() != nullptr && popUps.levelStart->activeInHierarchy() &&
           !loader.loadingScreen->activeInHierarchy();
  }
  void EnterRoom(int index) {
    PopUpManager::Instance().levelSelection->SetActive(false);
    GameManagerLoadable::Instance().EnterRoom(index);
    StepUntil([&] { return RoomReady(); });
  }
  BoxObjectsThorw& Box() { return *SnugHomeManager::Current()->boxObjectsThorw; }
  Vector2 Screen(const Vector3& world) const {
    const Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void TapBox() {
    m_Finger->Tap(0, Screen(Box().GetComponent<Engine::BoxCollider>()->bounds().center()));
    Frames(2);
  }
  GameObject* Landed() {
    BoxObjectsThorw& box = Box();
    if (box.dragObjs.empty()) return nullptr;
    GameObject* item = box.dragObjs.front().get();
    const auto* collider = item->GetComponent<Engine::BoxCollider>();
    return item->activeInHierarchy() && collider->enabled() ? item : nullptr;
  }
  // Drags the landed item onto its silhouette, correcting by what it sees.
  void Place(GameObject* item) {
    const Vector3 home = Box().transparentObjs.front()->transform()->position();
    Vector2 at = Screen(item->transform()->position());
    m_Finger->Down(0, at);
    Step();
    for (int i = 0; i < 6; ++i) {
      at += Screen(home) - Screen(item->transform()->position());
      m_Finger->MoveTo(0, at);
      Step();
    }
    m_Finger->Lift(0);
    Frames(20);
  }
  // One level of the room in play: start (the welcome screen takes the first
  // tap), open, throw and place every item, wait for the completion.
  void PlayLevel() {
    auto& loop = BrevikSDKSlim::GameManager::Instance();
    TapBox();
    if (loop.GameState != BrevikSDKSlim::eGameState::Playing) loop.StartGame();
    TapBox();
    TapBox();
    while (!Box().dragObjs.empty() && loop.GameState == BrevikSDKSlim::eGameState::Playing) {
      TapBox();
      StepUntil([&] { return Landed() != nullptr; }, 3);
      if (GameObject* item = Landed()) Place(item);
    }
    StepUntil([&] { return loop.GameState != BrevikSDKSlim::eGameState::Playing; });
  }

 private:
  std::filesystem::path m_Data;
  std::unique_ptr<Engine::Runtime> m_Runtime;
  Engine::ScriptedInputSource* m_Finger = nullptr;
};

void BM_RoomFrameDuringDrag(benchmark::State& state) {
  Game game;
  game.EnterRoom(1);
  auto& loop = BrevikSDKSlim::GameManager::Instance();
  game.TapBox();
  if (loop.GameState != BrevikSDKSlim::eGameState::Playing) loop.StartGame();
  game.TapBox();
  game.TapBox();
  game.TapBox();
  game.StepUntil([&] { return game.Landed() != nullptr; });
  GameObject* item = game.Landed();
  const Vector2 start = game.Screen(item->transform()->position());
  game.Finger().Down(0, start);
  game.Step();
  // Warm-up: a few swings, so every list has grown to its size.
  int frame = 0;
  const auto swing = [&] {
    const float t = static_cast<float>(frame++ % 120) / 120.0f;
    game.Finger().MoveTo(0, start + Vector2(400.0f * (t < 0.5f ? t : 1 - t) - 100.0f, 300.0f * t));
    game.Step();
  };
  for (int i = 0; i < 240; ++i) swing();

  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    Bench::AllocationScope scope;
    swing();
    allocations += scope.Count();
    ++frames;
    // The countdown would end the level; keep it going.
    if (SnugHomeManager::Current()->timer < 5) SnugHomeManager::Current()->timer = 40;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_RoomFrameDuringDrag)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRoomLevel(benchmark::State& state) {
  Game game;
  game.EnterRoom(0);
  auto& loop = BrevikSDKSlim::GameManager::Instance();
  double simulated = 0;
  for (auto _ : state) {
    const double from = game.Now();
    game.PlayLevel();
    if (loop.GameState != BrevikSDKSlim::eGameState::Finished) state.SkipWithError("the level did not complete");
    // The failure room again: the same room every time, so each iteration plays
    // the same level (a completion would move on to the next room).
    game.Frames(30);
    SnugHomeManager::Current()->gamePlay->isLevelComplete = false;
    loop.ResetGame();
    game.StepUntil([&] { return game.RoomReady(); });
    simulated += game.Now() - from;
  }
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["simulated_s_per_level"] =
      benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
// Wall time: a room load waits for the loader thread.
BENCHMARK(BM_HeadlessRoomLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
