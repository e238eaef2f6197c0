// The HUD's coin fly with pooled coins: rewards of ten coins flown one after
// another through the HUD counter, each coin taken from the pool, tweened
// through its four stages, paid into the stored coin amount and returned.
// Reports the allocations made inside the frames per flown coin once the pool
// and the tween store are warm (target: none) and the frame time per coin.
// BM_CoinActivationToggle measures, on its own, the engine's activation and
// deactivation of one coin object, which the pool's hand-out and return do
// once each per coin: whatever it reports is the engine's part of the total.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "AllocationCounter.h"
#include "src/KitTypes.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/PoolManager.h"
#include "src/shell/HUDManager.h"
#include "src/shell/StorageManager.h"

namespace {

using Engine::Json;

constexpr int k_CoinsPerReward = 10;
constexpr double k_Frame = 1.0 / 60.0;
constexpr int k_WarmUpRewards = 3;
constexpr int k_MaxFramesPerReward = 600;

Json Rect(float x, float y, float size) {
  return Json{{"type", "RectTransform"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {size, size}}};
}

// The HUD canvas with its counter and a spawn point, and the coin pool: the
// layout of the game scene.
Json Scene() {
  Json coin{{"name", "Coin"},
            {"components", Json::array({Rect(0, 0, 80),
                                        {{"type", "Image"}, {"raycastTarget", false}},
                                        {{"type", "BrevikSDKSlim.CoinLerpAnim"}, {"rectTransform", "Coin"}}})}};
  Json scaler{{"type", "BrevikSDKSlim.Scaler"},
              {"FinalScale", {1.25, 1.25, 1}},
              {"Duration", 0.08},
              {"LoopCount", 2},
              {"LoopType", 1}};
  Json topCoins{{"name", "Top Coins"},
                {"components", Json::array({Rect(380, 850, 200),
                                            {{"type", "BrevikSDKSlim.CoinUpdater"},
                                             {"m_CoinText", "HUD/Top Coins/Amount"},
                                             {"m_CoinTarget", "HUD/Top Coins/Coin"},
                                             {"m_IconScaler", "HUD/Top Coins/Coin"}}})},
                {"children",
                 Json::array({{{"name", "Amount"}, {"components", Json::array({Rect(40, 0, 80), {{"type", "Text"}}})}},
                              {{"name", "Coin"},
                               {"components", Json::array({Rect(-80, 0, 80), {{"type", "Image"}}, scaler})}}})}};
  Json hud{
      {"name", "HUD"},
      {"components",
       Json::array({{{"type", "Canvas"}}, {{"type", "BrevikSDKSlim.HUDManager"}, {"m_CoinUpdater", "HUD/Top Coins"}}})},
      {"children", Json::array({topCoins, {{"name", "Spawn"}, {"components", Json::array({Rect(0, -200, 120)})}}})}};
  Json pool{
      {"name", "Pools"},
      {"components",
       Json::array({{{"type", "BrevikSDKSlim.PoolManager"},
                     {"PoolItemsDefinition",
                      {{"keyData", Json::array({0})},
                       {"valueData", Json::array({{{"Template", coin}, {"InitialQuantity", k_CoinsPerReward}}})}}}}})}};
  return Json{{"name", "CoinFly"}, {"objects", Json::array({hud, pool})}};
}

void Configure(BrevikSDKSlim::GameConfig& config) {
  BrevikSDKSlim::CoinUIAnimData& data = config.HUD.CoinUIAnimData;
  data.AmountCoins = k_CoinsPerReward;
  data.DelayBetweenCoins = 0.05f;
  data.AnimData.InitialSizeDeltaAmount = 120;
  data.AnimData.InitialSizeDeltaDuration = 0.2f;
  data.AnimData.InitialSizeDeltaEase = Engine::Ease::OutBack;
  data.AnimData.MoveOffset = Engine::Vector3(0, 80, 0);
  data.AnimData.MoveDuration = 0.3f;
  data.AnimData.FinalSizeDeltaAmount = 90;
  data.AnimData.FinalSizeDeltaDuration = 0.2f;
  data.AnimData.FinalAnimData.Duration = 0.5f;
  data.AnimData.FinalAnimData.Ease = Engine::Ease::InCubic;
}

// A fresh data folder (the stored coin amount lives in the preferences store).
class Folder {
 public:
  Folder() : m_Path(std::filesystem::temp_directory_path() / ("snug-coinfly-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path / "data");
    std::filesystem::create_directories(m_Path / "content");
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  const std::filesystem::path& path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// The coin-fly scene on a fresh folder, with one frame run.
struct CoinFlyScene {
  CoinFlyScene() : runtime(Engine::RuntimeSettings{folder.path() / "content", folder.path() / "data"}) {
    RegisterKitTypes();
    auto config = std::make_unique<BrevikSDKSlim::GameConfig>();
    Configure(*config);
    runtime.AddAsset(std::move(config));
    runtime.InstantiateSceneData(runtime.CreateScene("CoinFly"), Scene(), "coin fly bench scene");
    runtime.Step(k_Frame);
  }
  Folder folder;  // before the runtime: made first, removed last
  Engine::Runtime runtime;
};

void BM_CoinFlyPooledCoins(benchmark::State& state) {
  CoinFlyScene scene;
  Engine::Runtime& runtime = scene.runtime;

  BrevikSDKSlim::HUDManager& hud = BrevikSDKSlim::HUDManager::Instance();
  Engine::RectTransform* spawn = runtime.activeScene().FindByPath("HUD/Spawn")->GetComponent<Engine::RectTransform>();
  int paidRewards = 0;
  std::size_t allocations = 0;
  std::int64_t coins = 0;
  double frameSeconds = 0;

  // One reward of ten coins, stepped until its callback ran and every coin is back.
  auto flyReward = [&](bool measure) {
    const int target = paidRewards + 1;
    hud.AnimateCoins(k_CoinsPerReward, spawn, [&paidRewards] { ++paidRewards; });
    for (int frame = 0; frame < k_MaxFramesPerReward; ++frame) {
      if (measure) {
        Bench::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(k_Frame);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
      } else {
        runtime.Step(k_Frame);
      }
      if (paidRewards == target && runtime.tweens().ActiveCount() == 0) break;
    }
  };
  for (int i = 0; i < k_WarmUpRewards; ++i) flyReward(false);

  const int before = BrevikSDKSlim::StorageManager::Instance().CoinsAmount();
  for (auto _ : state) {
    flyReward(true);
    coins += k_CoinsPerReward;
  }
  // Every reward must have been paid in full, or the figures mean nothing.
  if (BrevikSDKSlim::StorageManager::Instance().CoinsAmount() - before != coins)
    state.SkipWithError("a reward was not paid in full");
  state.counters["allocs_per_coin"] = static_cast<double>(allocations) / static_cast<double>(coins);
  state.counters["frame_us_per_coin"] = frameSeconds * 1e6 / static_cast<double>(coins);
}
BENCHMARK(BM_CoinFlyPooledCoins)->Unit(benchmark::kMillisecond);

// The engine's share of the figure above: activating and deactivating one
// pooled coin (the pool's hand-out and return do exactly this once each per
// coin), across frames as in a flight.
void BM_CoinActivationToggle(benchmark::State& state) {
  CoinFlyScene scene;
  Engine::Runtime& runtime = scene.runtime;
  Engine::GameObject* coin = BrevikSDKSlim::PoolManager::Instance().Dequeue(BrevikSDKSlim::ePoolType::CoinUI);
  for (int i = 0; i < 3; ++i) {
    coin->SetActive(false);
    coin->SetActive(true);
    runtime.Step(k_Frame);
  }

  std::size_t allocations = 0;
  for (auto _ : state) {
    Bench::AllocationScope scope;
    coin->SetActive(false);
    coin->SetActive(true);
    allocations += scope.Count();
    runtime.Step(k_Frame);
  }
  state.counters["allocs_per_toggle"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CoinActivationToggle);

}  // namespace
