// The HUD and its coin fly: how a reward is split over the coins and when its
// one callback runs, the stages of a coin's flight, pool hand-out and return,
// the counter and level label, the input surface, and the mended faults (a
// zero reward calls back at once; a second reward or a reset settles the
// first). The HUD is built from scene data as the game scene holds it; the
// shipped scene's own payout is in tests/gamescene/HudCoinFlyTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/PoolManager.h"
#include "src/shell/CoinLerpAnim.h"
#include "src/shell/GameManager.h"
#include "src/shell/HUDManager.h"
#include "src/shell/InputManager.h"
#include "src/shell/StorageManager.h"

namespace HudCoinFlyTests {

// On each pooled coin: counts hand-outs (enable) and returns (disable).
class CoinProbe : public Engine::MonoBehaviour {
 public:
  static inline int enables = 0;
  static inline int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

}  // namespace HudCoinFlyTests

namespace {

using namespace HudCoinFlyTests;
using BrevikSDKSlim::CoinLerpAnim;
using BrevikSDKSlim::CoinLerpAnimData;
using BrevikSDKSlim::ePoolType;
using BrevikSDKSlim::GameConfig;
using BrevikSDKSlim::GameManagerBase;
using BrevikSDKSlim::HUDManager;
using BrevikSDKSlim::PoolManager;
using BrevikSDKSlim::StorageManager;
using BrevikSDKSlim::StorageManagerBase;
using Engine::Json;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

Json Rect(Vector2 position, Vector2 size) {
  return Json{
      {"type", "RectTransform"}, {"anchoredPosition", {position.x, position.y}}, {"sizeDelta", {size.x, size.y}}};
}

Json CoinTemplate() {
  return Json{{"name", "Coin"},
              {"components", Json::array({Rect({0, 0}, {50, 50}),
                                          {{"type", "Image"}, {"raycastTarget", false}},
                                          {{"type", "BrevikSDKSlim.CoinLerpAnim"}, {"rectTransform", "Coin"}},
                                          {{"type", "Test.CoinProbe"}}})}};
}

// The HUD canvas with its counter, label, input surface and a spawn point, and
// the coin pool: the layout of the game scene.
Json HudScene(int prewarmed) {
  Json scaler{{"type", "BrevikSDKSlim.Scaler"},
              {"FinalScale", {1.2, 1.2, 1}},
              {"Duration", 0.05},
              {"LoopCount", 2},
              {"LoopType", 1}};
  Json topCoins{
      {"name", "Top Coins"},
      {"components", Json::array({Rect({300, 800}, {200, 80}),
                                  {{"type", "BrevikSDKSlim.CoinUpdater"},
                                   {"m_CoinText", "HUD/Top Coins/Amount"},
                                   {"m_CoinTarget", "HUD/Top Coins/Coin"},
                                   {"m_IconScaler", "HUD/Top Coins/Coin"}}})},
      {"children",
       Json::array({{{"name", "Amount"}, {"components", Json::array({Rect({40, 0}, {100, 60}), {{"type", "Text"}}})}},
                    {{"name", "Coin"},
                     {"components", Json::array({Rect({-60, 0}, {64, 64}), {{"type", "Image"}}, scaler})}}})}};
  Json hud{
      {"name", "HUD"},
      {"components", Json::array({{{"type", "Canvas"}},
                                  {{"type", "BrevikSDKSlim.HUDManager"},
                                   {"m_InputButton", "HUD/Input"},
                                   {"m_CoinUpdater", "HUD/Top Coins"},
                                   {"m_LevelText", "HUD/Level ID"}}})},
      {"children",
       Json::array(
           {{{"name", "Input"},
             {"components",
              Json::array(
                  {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                   {{"type", "Image"}},
                   {{"type", "BrevikSDKSlim.ExtendedButton"}}})}},
            topCoins,
            {{"name", "Level ID"}, {"components", Json::array({Rect({0, 900}, {300, 60}), {{"type", "Text"}}})}},
            {{"name", "Screen Coins"}, {"components", Json::array({Rect({-200, -300}, {90, 90})})}},
            {{"name", "Coin Parent"}, {"components", Json::array({Rect({0, 0}, {10, 10})})}}})}};
  Json pools{
      {"name", "Pools"},
      {"components",
       Json::array(
           {{{"type", "BrevikSDKSlim.PoolManager"},
             {"PoolItemsDefinition",
              {{"keyData", Json::array({0})},
               {"valueData", Json::array({{{"Template", CoinTemplate()}, {"InitialQuantity", prewarmed}}})}}}}})}};
  return Json{{"name", "HudTest"}, {"objects", Json::array({hud, pools})}};
}

// Everything that happens to the reward, in order: "+n" for each write of the
// stored coin amount (n is the change), and the names of callbacks as they run.
class RewardLog {
 public:
  explicit RewardLog(int start) : m_Last(start), m_Handler([this](int total) { OnCoins(total); }) {
    StorageManagerBase::OnCoinsAmountChanged += m_Handler;
  }
  ~RewardLog() { StorageManagerBase::OnCoinsAmountChanged -= m_Handler; }
  RewardLog(const RewardLog&) = delete;
  RewardLog& operator=(const RewardLog&) = delete;

  void Note(const std::string& entry) { m_Entries.push_back(entry); }
  HUDManager::CoinAnimCallback Callback(const std::string& name) {
    return [this, name] { Note(name + "@" + std::to_string(CoinProbe::disables)); };
  }
  const std::vector<std::string>& entries() const { return m_Entries; }
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(m_Entries.begin(), m_Entries.end(), entry));
  }

 private:
  void OnCoins(int total) {
    // Appended, not `"+" + ...`: GCC 12 at -O3 reports a false -Wrestrict for that prepend.
    Note(std::string("+").append(std::to_string(total - m_Last)));
    m_Last = total;
  }
  int m_Last;
  Engine::Delegate<int> m_Handler;
  std::vector<std::string> m_Entries;
};

class HudCoinFlyTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Engine::RegisterUiTypes();
    Engine::Registry::Get().Component<CoinProbe>("Test.CoinProbe");
    CoinProbe::enables = 0;
    CoinProbe::disables = 0;
  }

  // Coin-fly settings: `coins` at most per reward, a start every 0.1 s, four
  // stages of 0.1 s each.
  static void Configure(int coins) {
    BrevikSDKSlim::CoinUIAnimData& data = GameConfig::Require().HUD.CoinUIAnimData;
    data.AmountCoins = coins;
    data.DelayBetweenCoins = 0.1f;
    data.AnimData = CoinLerpAnimData{};
    data.AnimData.InitialSizeDeltaAmount = 120;
    data.AnimData.InitialSizeDeltaDuration = 0.1f;
    data.AnimData.MoveOffset = Vector3(0, 80, 0);
    data.AnimData.MoveDuration = 0.1f;
    data.AnimData.FinalSizeDeltaAmount = 90;
    data.AnimData.FinalSizeDeltaDuration = 0.1f;
    data.AnimData.FinalAnimData.Duration = 0.1f;
  }

  void Build(int coins = 10, int prewarmed = 4) {
    Configure(coins);
    Engine::PlayerPrefs::SetInt("CoinsAmount", 100);
    runtime().InstantiateSceneData(runtime().CreateScene("HudTest"), HudScene(prewarmed), "hud test scene");
    Step();
    CoinProbe::enables = 0;
    CoinProbe::disables = 0;
  }

  HUDManager& Hud() { return HUDManager::Instance(); }
  PoolManager& Pool() { return PoolManager::Instance(); }
  int Coins() { return StorageManager::Instance().CoinsAmount(); }
  RectTransform* Find(const std::string& path) {
    return runtime().activeScene().FindByPath(path)->GetComponent<RectTransform>();
  }
  RectTransform* Spawn() { return Find("HUD/Screen Coins"); }
  RectTransform* CounterIcon() { return Find("HUD/Top Coins/Coin"); }
  int Flying() { return static_cast<int>(Pool().ActiveObjects.At(ePoolType::CoinUI).List.size()); }
  // Long enough for every coin of any reward here to land.
  void RunOut() { StepFor(4.0); }
};

// ---------------------------------------------------------------- the payment split

struct SplitCase {
  int amount;
  int amountCoins;
  std::vector<std::string> expected;  // payments, then the callback with the coins landed before it
  int flown;
};

TEST_F(HudCoinFlyTest, TheRewardIsSplitOverTheCoinsAndCallsBackOnceWhenTheLastUnitIsPaid) {
  const SplitCase cases[] = {
      {3, 10, {"+1", "+1", "+1", "done@2"}, 3},
      // Share 2: the eighth coin pays the last 1; the ninth and tenth pay nothing.
      {15, 10, {"+2", "+2", "+2", "+2", "+2", "+2", "+2", "+1", "done@7"}, 10},
      {10, 4, {"+3", "+3", "+3", "+1", "done@3"}, 4},
      // Share 2: the fifth coin completes the payment, the sixth pays nothing.
      {10, 6, {"+2", "+2", "+2", "+2", "+2", "done@4"}, 6},
      {1, 10, {"+1", "done@0"}, 1},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount) + " over at most " + std::to_string(c.amountCoins));
    Restart();
    Build(c.amountCoins);
    RewardLog log(Coins());
    Hud().AnimateCoins(c.amount, Spawn(), log.Callback("done"));
    RunOut();
    EXPECT_EQ(log.entries(), c.expected);
    EXPECT_EQ(Coins(), 100 + c.amount);
    EXPECT_EQ(CoinProbe::enables, c.flown);
    EXPECT_EQ(CoinProbe::disables, c.flown);  // every coin went back to the pool
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(Hud().isRewardOpen());
  }
}

TEST_F(HudCoinFlyTest, CoinsComeFromThePoolAndGoBackToItGrowingItOnlyWhenDry) {
  Build(10, 4);
  const std::vector<Engine::GameObject*> prewarmed = [&] {
    std::vector<Engine::GameObject*> out;
    for (const auto& ref : Pool().AvailableObjects.At(ePoolType::CoinUI).List) out.push_back(ref.get());
    return out;
  }();
  RewardLog log(Coins());
  Hud().AnimateCoins(6, Spawn(), log.Callback("done"));
  // A start every 0.1 s and about 0.45 s of flight: four or more coins are in the air together.
  StepFor(0.45);
  EXPECT_GE(Flying(), 4);
  for (const auto& ref : Pool().ActiveObjects.At(ePoolType::CoinUI).List) {
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->activeSelf());
    // Placed below the counter's icon (the target) while they fly.
    EXPECT_EQ(ref->transform()->parent(), CounterIcon()->transform());
  }
  RunOut();
  EXPECT_EQ(log.count("done@5"), 1);
  // The four pre-warmed coins were reused; the pool grew by what the peak needed, no more.
  const auto& waiting = Pool().AvailableObjects.At(ePoolType::CoinUI).List;
  EXPECT_GE(waiting.size(), 4u);
  EXPECT_LE(waiting.size(), 6u);
  for (Engine::GameObject* coin : prewarmed) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform()->parent()->gameObject()->name(), "CoinUI");
  }

  // A second reward reuses the same objects.
  const std::size_t poolSize = waiting.size();
  Hud().AnimateCoins(3, Spawn(), log.Callback("again"));
  RunOut();
  EXPECT_EQ(Pool().AvailableObjects.At(ePoolType::CoinUI).List.size(), poolSize);
}

TEST_F(HudCoinFlyTest, EachCoinLandsOnTheCounterIconWhereverItIsPlacedInTheTree) {
  Build();
  RectTransform* parent = Find("HUD/Coin Parent");
  std::vector<float> misses;
  std::vector<bool> underParent;
  Engine::Delegate<int> atPayment([&](int) {
    // The paying coin is still out (it goes back right after paying): the oldest one.
    Engine::GameObject* landed = Pool().ActiveObjects.At(ePoolType::CoinUI).List.front().get();
    const Vector3 at = landed->transform()->position();
    const Vector3 icon = CounterIcon()->transform()->position();
    misses.push_back(std::hypot(at.x - icon.x, at.y - icon.y));
    underParent.push_back(landed->transform()->parent() == parent->transform());
  });
  StorageManagerBase::OnCoinsAmountChanged += atPayment;
  // The general form with a parent: coins sit below it, but still fly to the counter.
  Hud().AnimateCoins(3, Spawn(), Find("HUD/Level ID"), {}, parent);
  RunOut();
  StorageManagerBase::OnCoinsAmountChanged -= atPayment;
  ASSERT_EQ(misses.size(), 3u);
  for (float miss : misses) EXPECT_LT(miss, 0.01f);
  EXPECT_EQ(underParent, (std::vector<bool>{true, true, true}));
}

TEST_F(HudCoinFlyTest, TheCounterCountsUpCoinByCoinAndPopsItsIcon) {
  Build();
  auto* label = runtime().activeScene().FindByPath("HUD/Top Coins/Amount")->GetComponent<Engine::Text>();
  auto* pop = runtime().activeScene().FindByPath("HUD/Top Coins/Coin")->GetComponent<BrevikSDKSlim::Scaler>();
  EXPECT_EQ(label->text(), "100");
  EXPECT_FALSE(pop->isPlaying());  // showing the stored amount at enable does not pop
  std::vector<std::string> shown;
  std::vector<bool> popped;
  Engine::Delegate<int> after([&](int) {
    shown.push_back(label->text());
    popped.push_back(pop->isPlaying());
  });
  StorageManagerBase::OnCoinsAmountChanged += after;  // after the counter's own listener
  Hud().AnimateCoins(3, Spawn(), {});
  RunOut();
  StorageManagerBase::OnCoinsAmountChanged -= after;
  EXPECT_EQ(shown, (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(popped, (std::vector<bool>{true, true, true}));
}

// ---------------------------------------------------------------- one coin's flight

TEST_F(HudCoinFlyTest, ACoinGrowsDriftsResizesThenFliesOntoItsTarget) {
  Build();
  Engine::GameObject* coin = Pool().Dequeue(ePoolType::CoinUI);
  coin->transform()->SetParent(CounterIcon()->transform(), true);
  auto* anim = coin->GetComponent<CoinLerpAnim>();
  auto* rect = coin->GetComponent<RectTransform>();
  const CoinLerpAnimData data = GameConfig::Require().HUD.CoinUIAnimData.AnimData;
  int landings = 0;
  anim->Animate(Spawn(), CounterIcon(), data, [&](BrevikSDKSlim::SpriteLerpAnim& landed) {
    EXPECT_EQ(&landed, anim);
    ++landings;
  });

  // Stage 0, at once: the spawn rectangle's place and size.
  const Vector3 spawnAt = Spawn()->transform()->position();
  EXPECT_NEAR(coin->transform()->position().x, spawnAt.x, 1e-3f);
  EXPECT_NEAR(coin->transform()->position().y, spawnAt.y, 1e-3f);
  EXPECT_EQ(rect->sizeDelta(), Vector2(90, 90));
  const Vector2 start = rect->anchoredPosition();

  // Sample every frame: each stage's end value is reached, in order.
  enum Seen { Grown, Drifted, Resized };
  std::vector<Seen> seen;
  auto near = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
  for (int frame = 0; frame < 60 && landings == 0; ++frame) {
    Step();
    const Vector2 size = rect->sizeDelta();
    const Vector2 at = rect->anchoredPosition();
    if (seen.empty() && near(size, {120, 120}) && near(at, start)) seen.push_back(Grown);
    if (seen.size() == 1 && near(size, {120, 120}) && near(at, start + Vector2(0, 80))) seen.push_back(Drifted);
    if (seen.size() == 2 && near(size, {90, 90}) && near(at, start + Vector2(0, 80))) seen.push_back(Resized);
  }
  EXPECT_EQ(seen, (std::vector<Seen>{Grown, Drifted, Resized}));
  ASSERT_EQ(landings, 1);
  // Stage 4: on the target, at the target's drawn size.
  const Vector3 icon = CounterIcon()->transform()->position();
  EXPECT_NEAR(coin->transform()->position().x, icon.x, 1e-3f);
  EXPECT_NEAR(coin->transform()->position().y, icon.y, 1e-3f);
  EXPECT_TRUE(near(rect->sizeDelta(), {64, 64}));
}

TEST_F(HudCoinFlyTest, ACoinReturnedToThePoolMidFlightStopsAndNeverLands) {
  Build();
  Engine::GameObject* coin = Pool().Dequeue(ePoolType::CoinUI);
  int landings = 0;
  coin->GetComponent<CoinLerpAnim>()->Animate(Spawn(), CounterIcon(), GameConfig::Require().HUD.CoinUIAnimData.AnimData,
                                              [&](BrevikSDKSlim::SpriteLerpAnim&) { ++landings; });
  StepFor(0.15);
  EXPECT_TRUE(Engine::TweenStore::Current().IsTweening(Engine::TweenId(coin->GetComponent<CoinLerpAnim>())));
  Pool().OnCoreLoop_Reset();  // the level load
  EXPECT_FALSE(Engine::TweenStore::Current().IsTweening(Engine::TweenId(coin->GetComponent<CoinLerpAnim>())));
  RunOut();
  EXPECT_EQ(landings, 0);
}

// ---------------------------------------------------------------- mended faults

TEST_F(HudCoinFlyTest, ARewardWithNoCoinsToFlyCallsBackAtOnceAndPaysNothing) {
  struct Case {
    int amount;
    int amountCoins;
  };
  for (const Case c : {Case{0, 10}, Case{-3, 10}, Case{5, 0}, Case{5, -1}}) {
    SCOPED_TRACE("amount " + std::to_string(c.amount) + ", AmountCoins " + std::to_string(c.amountCoins));
    Restart();
    Build(c.amountCoins);
    RewardLog log(Coins());
    Hud().AnimateCoins(c.amount, Spawn(), log.Callback("done"));
    EXPECT_EQ(log.entries(), std::vector<std::string>{"done@0"});  // before AnimateCoins returned
    RunOut();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"done@0"});
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(CoinProbe::enables, 0);
    EXPECT_FALSE(Hud().isRewardOpen());
  }
}

TEST_F(HudCoinFlyTest, ASecondRewardWhileCoinsFlySettlesTheFirstBeforeItStarts) {
  Build();
  RewardLog log(Coins());
  Hud().AnimateCoins(10, Spawn(), log.Callback("first"));
  // Two coins have paid; more are in the air and more wait to start.
  ASSERT_TRUE(runtime().RunUntil([&] { return log.entries().size() == 2; }, 600));
  ASSERT_GT(Flying(), 0);
  const int flownBefore = CoinProbe::enables;
  ASSERT_LT(flownBefore, 10);

  Hud().AnimateCoins(3, Spawn(), log.Callback("second"));
  // The first reward's balance (8) in one write, then its callback, all before the second starts.
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"+1", "+1", "+8", "first@2"}));
  EXPECT_EQ(Coins(), 110);

  RunOut();
  // The first reward's coins still in the air land without paying; its waiting coins never start.
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"+1", "+1", "+8", "first@2", "+1", "+1", "+1",
                                                     "second@" + std::to_string(CoinProbe::disables - 1)}));
  EXPECT_EQ(Coins(), 113);
  EXPECT_EQ(CoinProbe::enables, flownBefore + 3);
  EXPECT_EQ(CoinProbe::disables, CoinProbe::enables);
  EXPECT_EQ(log.count("first@2"), 1);
}

TEST_F(HudCoinFlyTest, ACallbackMayStartTheNextReward) {
  Build();
  RewardLog log(Coins());
  Hud().AnimateCoins(2, Spawn(), [&] {
    log.Note("first");
    Hud().AnimateCoins(2, Spawn(), [&] { log.Note("second"); });
  });
  RunOut();
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"+1", "+1", "first", "+1", "+1", "second"}));
  EXPECT_EQ(Coins(), 104);
}

TEST_F(HudCoinFlyTest, AGameResetWhileCoinsFlyPaysTheBalanceAndDropsTheCallback) {
  Build();
  RewardLog log(Coins());
  Hud().AnimateCoins(10, Spawn(), log.Callback("done"));
  ASSERT_TRUE(runtime().RunUntil([&] { return log.entries().size() == 3; }, 600));
  // The game loop's reset: every tween killed, then the reset event, then the level load.
  Engine::TweenStore::Current().KillAll();
  GameManagerBase::OnGameReset.Raise();
  Pool().OnCoreLoop_Reset();
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"+1", "+1", "+1", "+7"}));
  EXPECT_EQ(Coins(), 110);
  EXPECT_FALSE(Hud().isRewardOpen());
  RunOut();
  EXPECT_EQ(log.entries().size(), 4u);  // no coin flies or pays after the reset, no callback
  EXPECT_EQ(Flying(), 0);

  // The HUD takes the next reward as usual.
  Hud().AnimateCoins(1, Spawn(), log.Callback("next"));
  RunOut();
  EXPECT_EQ(log.entries().back(), "next@" + std::to_string(CoinProbe::disables - 1));
  EXPECT_EQ(Coins(), 111);
}

TEST_F(HudCoinFlyTest, WithoutACoinPoolEveryShareIsPaidAtItsStart) {
  Configure(10);
  Engine::PlayerPrefs::SetInt("CoinsAmount", 100);
  Json scene = HudScene(0);
  scene["objects"].erase(1);  // no pool manager: one is made on demand, with no kinds
  runtime().InstantiateSceneData(runtime().CreateScene("HudTest"), scene, "hud scene without pool");
  RewardLog log(Coins());
  Hud().AnimateCoins(4, Spawn(), log.Callback("done"));
  RunOut();
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"+1", "+1", "+1", "+1", "done@0"}));
}

// ---------------------------------------------------------------- label and input

TEST_F(HudCoinFlyTest, TheLevelLabelFollowsTheStoredLevelAtEnableAndResetsOnly) {
  Build();
  auto* label = runtime().activeScene().FindByPath("HUD/Level ID")->GetComponent<Engine::Text>();
  StorageManager::Instance().setCurrentLevel(1);
  Hud().setEnabled(false);
  Hud().setEnabled(true);
  EXPECT_EQ(label->text(), "Level 1");
  StorageManager::Instance().setCurrentLevel(2);
  Step();
  EXPECT_EQ(label->text(), "Level 1");  // completing a level changes nothing yet
  GameManagerBase::OnGameReset.Raise();
  EXPECT_EQ(label->text(), "Level 2");
  StorageManager::Instance().setCurrentLevel(7);
  GameManagerBase::OnLevelReset.Raise();
  EXPECT_EQ(label->text(), "Level 7");

  // Disabled, the HUD no longer listens.
  Hud().setEnabled(false);
  StorageManager::Instance().setCurrentLevel(8);
  GameManagerBase::OnGameReset.Raise();
  EXPECT_EQ(label->text(), "Level 7");
}

TEST_F(HudCoinFlyTest, PressingAndReleasingTheInputSurfaceDrivesTheInputManager) {
  Build();
  auto* input = runtime().activeScene().FindByPath("HUD/Input")->GetComponent<BrevikSDKSlim::ExtendedButton>();
  BrevikSDKSlim::InputManager& tracker = BrevikSDKSlim::InputManager::Instance();
  Engine::PointerEventData press;
  input->OnPointerDown(press);
  EXPECT_TRUE(tracker.isInputDown());
  input->OnPointerUp(press);
  EXPECT_FALSE(tracker.isInputDown());
  EXPECT_EQ(tracker.rawDrag(), Vector2(0, 0));

  Hud().setEnabled(false);
  input->OnPointerDown(press);
  EXPECT_FALSE(tracker.isInputDown());
}

TEST_F(HudCoinFlyTest, TheAuthoringStepFindsTheWidgetsTheSceneStores) {
  Build();
  HUDManager& hud = Hud();
  const auto stored = std::make_tuple(hud.m_InputButton.get(), hud.m_CoinUpdater.get(), hud.m_LevelText.get());
  BrevikSDKSlim::CoinUpdater& counter = *hud.m_CoinUpdater;
  const auto storedGroup =
      std::make_tuple(counter.m_CoinText.get(), counter.m_CoinTarget.get(), counter.m_IconScaler.get());
  hud.m_InputButton.reset();
  hud.m_CoinUpdater.reset();
  hud.m_LevelText.reset();
  hud.SetRefs();
  EXPECT_EQ(std::make_tuple(hud.m_InputButton.get(), hud.m_CoinUpdater.get(), hud.m_LevelText.get()), stored);
  counter.m_CoinText.reset();
  counter.m_CoinTarget.reset();
  counter.m_IconScaler.reset();
  counter.SetRefs();
  EXPECT_EQ(std::make_tuple(counter.m_CoinText.get(), counter.m_CoinTarget.get(), counter.m_IconScaler.get()),
            storedGroup);
  EXPECT_EQ(counter.m_TextScaler.get(), nullptr);  // the label has no Scaler below it
}

}  // namespace
