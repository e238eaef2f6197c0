// Object pools: set-up (pre-warm, adoption of stored pools, discarding a stored
// holder that does not fit), hand-out order and growth, return rules, and the
// level-load return of every handed-out object. Pools are built from scene
// data, as the game scene holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/PoolManager.h"

namespace {

using BrevikSDKSlim::ePoolType;
using BrevikSDKSlim::PoolManager;
using Engine::GameObject;
using Engine::Json;

// Scene data for one object with a single component: Template("Coin") gives the name "Coin" and a
// component list holding one RectTransform entry.
Json Template(const std::string& name) {
  return Json{{"name", name}, {"components", Json::array({{{"type", "RectTransform"}}})}};
}

// A kind with a single template. The template may be null, which gives a kind that is defined but
// cannot make objects.
Json Config(Json objectTemplate, int quantity) {
  return Json{{"UseList", false}, {"Template", std::move(objectTemplate)}, {"InitialQuantity", quantity}};
}

// Here the quantity counts passes over the list, not objects: two templates with quantity 10
// pre-warm 20 objects.
Json ListConfig(Json templates, int quantity) {
  return Json{{"UseList", true}, {"TemplateList", std::move(templates)}, {"InitialQuantity", quantity}};
}

// Names come in sibling order, so comparing the result checks the order of the children as well as
// their presence.
std::vector<std::string> ChildNames(const Engine::Transform* parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->gameObject()->name());
  return names;
}

// A snapshot in list order. It does not follow later changes to the pool, so a test can compare
// the lists before and after a call.
std::vector<GameObject*> Objects(const BrevikSDKSlim::SceneObjectList& list) {
  std::vector<GameObject*> out;
  for (const auto& ref : list.List) out.push_back(ref.get());
  return out;
}

// Tests describe a pool as scene data and get it back ready: set-up has run by the time Build
// returns, so they read the lists without stepping the runtime.
class PoolManagerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Engine::RegisterUiTypes();
    // List kinds draw at random; a fixed seed makes those draws the same on each run, which the
    // counts and order checks below rely on.
    BrevikSDKSlim::Random::Seed(7);
  }

  // A scene with the manager object "Pools" (its component built from the
  // given fields) and the given children below it.
  PoolManager& Build(Json fields, Json children = Json::array()) {
    // The type is added to the function's own copy of the fields, so callers pass only the
    // settings they care about.
    fields["type"] = "BrevikSDKSlim.PoolManager";
    Json manager{{"name", "Pools"}, {"components", Json::array({fields})}, {"children", std::move(children)}};
    Json scene{{"name", "Pools"}, {"objects", Json::array({manager})}};
    runtime().InstantiateSceneData(runtime().CreateScene("Pools"), scene, "pool test scene");
    return PoolManager::Instance();
  }
  PoolManager& BuildKinds(Json keys, Json configs) {
    // Two parallel arrays form the dictionary: the key at index i goes with the config at index i,
    // so both need the same length and order.
    return Build(Json{{"PoolItemsDefinition", {{"keyData", std::move(keys)}, {"valueData", std::move(configs)}}}});
  }
  PoolManager& BuildCoins(int quantity) {
    // Key 0 is ePoolType::CoinUI; key 1, used in other tests, is ePoolType::Enenmy.
    return BuildKinds(Json::array({0}), Json::array({Config(Template("Coin"), quantity)}));
  }

  GameObject* Root() { return runtime().activeScene().FindByPath("Pools"); }
  // Looked up by path on each call, so it finds the holder that is in the tree now, even when
  // set-up has replaced a stored one.
  Engine::Transform* CoinHolder() { return Root()->transform()->Find("Pool Holder/CoinUI"); }
};

// ---------------------------------------------------------------- set-up

TEST_F(PoolManagerTest, PrewarmBuildsTheHolderTreeWithNumberedInactiveObjects) {
  // The keys are given as 1, 0 on purpose: holders sorted by enum value would come out the other
  // way round.
  PoolManager& pool =
      BuildKinds(Json::array({1, 0}), Json::array({Config(Template("Enemy"), 2), Config(Template("Coin"), 3)}));

  EXPECT_EQ(ChildNames(Root()->transform()), std::vector<std::string>{"Pool Holder"});
  ASSERT_TRUE(pool.PoolHolder);
  // Kinds in the order the scene lists them, named by their text.
  EXPECT_EQ(ChildNames(pool.PoolHolder.get()), (std::vector<std::string>{"Enenmy", "CoinUI"}));
  // Numbering starts at 0 and the prefix is the kind's text, not the template's name "Coin".
  EXPECT_EQ(ChildNames(CoinHolder()), (std::vector<std::string>{"CoinUI Pool 0", "CoinUI Pool 1", "CoinUI Pool 2"}));
  for (GameObject* object : Objects(pool.AvailableObjects.At(ePoolType::CoinUI))) {
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->parent(), CoinHolder());
  }
  EXPECT_EQ(pool.AvailableObjects.At(ePoolType::Enenmy).List.size(), 2u);
  EXPECT_TRUE(pool.ActiveObjects.At(ePoolType::CoinUI).List.empty());
  EXPECT_EQ(pool.PoolHolderType.At(ePoolType::CoinUI).get(), CoinHolder());
}

TEST_F(PoolManagerTest, ListPassesMakeOneObjectPerSetEntrySharingThePassNumber) {
  PoolManager& pool = BuildKinds(
      Json::array({0}), Json::array({ListConfig(Json::array({Template("Gold"), nullptr, Template("Silver")}), 2)}));
  // The null entry is skipped. Pass 0 makes Gold and Silver, both numbered 0, and pass 1 makes
  // both again, numbered 1: four objects from a quantity of 2. Names are therefore not unique
  // within a kind.
  EXPECT_EQ(ChildNames(CoinHolder()),
            (std::vector<std::string>{"CoinUI Pool 0", "CoinUI Pool 0", "CoinUI Pool 1", "CoinUI Pool 1"}));
  EXPECT_EQ(pool.AvailableObjects.At(ePoolType::CoinUI).List.size(), 4u);
}

TEST_F(PoolManagerTest, AnEmptyDefinitionBuildsNothing) {
  PoolManager& pool = Build(Json::object());
  EXPECT_EQ(Root()->transform()->childCount(), 0);
  EXPECT_FALSE(pool.PoolHolder);
  EXPECT_EQ(pool.AvailableObjects.count(), 0u);
  EXPECT_EQ(pool.ActiveObjects.count(), 0u);
  // Asking about an undefined kind through HasPool answers false, whereas Dequeue and Queue throw
  // for one.
  EXPECT_FALSE(pool.HasPool(ePoolType::CoinUI));
}

TEST_F(PoolManagerTest, AStoredHolderWithOneChildPerKindIsAdoptedAsItIs) {
  const Json kindHolder{{"name", "CoinUI"},
                        {"children", Json::array({{{"name", "Stored A"}}, {{"name", "Stored B"}, {"active", false}}})}};
  // One kind is defined and the stored holder has one child, so the holder fits. The quantity of 5
  // is then ignored, and the two stored children are not topped up.
  PoolManager& pool =
      Build(Json{{"PoolItemsDefinition",
                  {{"keyData", Json::array({0})}, {"valueData", Json::array({Config(Template("Coin"), 5)})}}},
                 {"PoolHolder", "Pools/Pool Holder"}},
            Json::array({{{"name", "Pool Holder"}, {"children", Json::array({kindHolder})}}}));

  // Nothing is made: the stored children, active or not, are the pool.
  EXPECT_EQ(ChildNames(CoinHolder()), (std::vector<std::string>{"Stored A", "Stored B"}));
  const std::vector<GameObject*> available = Objects(pool.AvailableObjects.At(ePoolType::CoinUI));
  ASSERT_EQ(available.size(), 2u);
  EXPECT_EQ(available[0]->name(), "Stored A");
  EXPECT_EQ(available[1]->name(), "Stored B");
  EXPECT_EQ(pool.PoolHolder.get(), Root()->transform()->Find("Pool Holder"));
}

TEST_F(PoolManagerTest, AStoredHolderThatDoesNotFitIsDiscardedWithEveryOtherChild) {
  // Two kinds defined, but the stored holder has one child; a stray child goes too.
  const Json holder{{"name", "Pool Holder"},
                    {"children", Json::array({{{"name", "CoinUI"}, {"children", Json::array({{{"name", "Old"}}})}}})}};
  // Two kinds against one stored child is the mismatch that forces a rebuild.
  PoolManager& pool =
      Build(Json{{"PoolItemsDefinition",
                  {{"keyData", Json::array({0, 1})},
                   {"valueData", Json::array({Config(Template("Coin"), 1), Config(Template("Enemy"), 1)})}}},
                 {"PoolHolder", "Pools/Pool Holder"}},
            Json::array({holder, {{"name", "Stray"}}}));

  EXPECT_EQ(ChildNames(Root()->transform()), std::vector<std::string>{"Pool Holder"});
  // The new holder has the same name as the old one, so its contents tell them apart: "Old" is
  // gone and a freshly numbered object stands in its place.
  EXPECT_EQ(ChildNames(CoinHolder()), std::vector<std::string>{"CoinUI Pool 0"});
  EXPECT_EQ(ChildNames(pool.PoolHolder.get()), (std::vector<std::string>{"CoinUI", "Enenmy"}));
}

// ---------------------------------------------------------------- hand-out and return

TEST_F(PoolManagerTest, TheObjectReturnedLastIsHandedOutFirst) {
  PoolManager& pool = BuildCoins(3);
  GameObject* a = pool.Dequeue(ePoolType::CoinUI);
  GameObject* b = pool.Dequeue(ePoolType::CoinUI);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());
  // The active list keeps hand-out order, which the level-load return later walks backwards.
  EXPECT_EQ(Objects(pool.ActiveObjects.At(ePoolType::CoinUI)), (std::vector<GameObject*>{a, b}));

  // Returns are added at the back and taken from the back: after b then a, a is last in the list
  // and comes out first.
  pool.Queue(ePoolType::CoinUI, b);
  pool.Queue(ePoolType::CoinUI, a);
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), a);
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), b);
}

TEST_F(PoolManagerTest, ADryPoolGrowsWithoutLimitAndKeepsWhatItMade) {
  PoolManager& pool = BuildCoins(0);
  EXPECT_TRUE(pool.AvailableObjects.At(ePoolType::CoinUI).List.empty());
  std::set<GameObject*> made;
  for (int i = 0; i < 12; ++i) {
    GameObject* coin = pool.Dequeue(ePoolType::CoinUI);
    ASSERT_NE(coin, nullptr);
    // Only pre-warmed objects get a number. One made on demand ends in the bare prefix, trailing
    // space included.
    EXPECT_EQ(coin->name(), "CoinUI Pool ");
    EXPECT_TRUE(coin->activeInHierarchy());
    EXPECT_EQ(coin->transform()->parent(), CoinHolder());
    made.insert(coin);
  }
  // The set drops duplicates, so a size of 12 means that no object was handed out twice.
  EXPECT_EQ(made.size(), 12u);
  // The reset moves the grown objects to the waiting list instead of destroying them, so the pool
  // stays at 12.
  pool.OnCoreLoop_Reset();
  EXPECT_EQ(pool.AvailableObjects.At(ePoolType::CoinUI).List.size(), 12u);
  EXPECT_EQ(CoinHolder()->childCount(), 12);
}

// A template with one child named after it, so its instances can be told apart.
Json Marked(const std::string& mark) {
  // The mark sits on a child because the pool renames the object itself, which would wipe out a
  // mark in its own name.
  Json t = Template("Coin");
  t["children"] = Json::array({{{"name", mark}}});
  return t;
}

std::string MarkOf(const GameObject* object) { return object->transform()->GetChild(0)->gameObject()->name(); }

TEST_F(PoolManagerTest, ListKindsDrawRandomlyFromTheirTemplatesAndTheirWaitingObjects) {
  PoolManager& pool =
      BuildKinds(Json::array({0}), Json::array({ListConfig(Json::array({Marked("Gold"), Marked("Silver")}), 10)}));
  const std::vector<GameObject*> waiting = Objects(pool.AvailableObjects.At(ePoolType::CoinUI));
  // Ten passes over two templates.
  ASSERT_EQ(waiting.size(), 20u);
  // Not the last-in-first-out order of a single-template kind.
  std::vector<GameObject*> handedOut;
  for (int i = 0; i < 10; ++i) handedOut.push_back(pool.Dequeue(ePoolType::CoinUI));
  // The reversed tail of the waiting list is exactly what a last-in-first-out kind would hand out
  // for ten requests.
  const std::vector<GameObject*> lastTen(waiting.rbegin(), waiting.rbegin() + 10);
  EXPECT_NE(handedOut, lastTen);

  // Dry: new objects come from either template.
  for (int i = 0; i < 10; ++i) pool.Dequeue(ePoolType::CoinUI);
  // The ten draws above used up the rest of the 20 waiting objects, so the next 40 are all new. An
  // even draw would give about 20 of each mark; the bound of 5 leaves wide room for chance.
  std::multiset<std::string> marks;
  for (int i = 0; i < 40; ++i) marks.insert(MarkOf(pool.Dequeue(ePoolType::CoinUI)));
  EXPECT_GT(marks.count("Gold"), 5u);
  EXPECT_GT(marks.count("Silver"), 5u);
  // 20 pre-warmed and 40 grown objects, all still handed out.
  EXPECT_EQ(pool.ActiveObjects.At(ePoolType::CoinUI).List.size(), 60u);
}

TEST_F(PoolManagerTest, NothingIsHandedOutWhenNoObjectCanBeMade) {
  // With a null template the pre-warm of 3 makes nothing, yet the kind and its empty holder exist.
  // Both Dequeue forms then return null, and no null entry gets into the active list.
  PoolManager& pool = BuildKinds(Json::array({0}), Json::array({Config(nullptr, 3)}));
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), nullptr);
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI, Engine::Vector3(1, 2, 3)), nullptr);
  EXPECT_TRUE(pool.ActiveObjects.At(ePoolType::CoinUI).List.empty());
  EXPECT_EQ(CoinHolder()->childCount(), 0);
}

TEST_F(PoolManagerTest, AnUndefinedKindIsAMissingKeyError) {
  PoolManager& pool = BuildCoins(1);
  // A kind without a definition throws, unlike a defined kind that has nothing to give, which
  // returns null. Callers have to tell these two cases apart.
  EXPECT_THROW(pool.Dequeue(ePoolType::Enenmy), std::out_of_range);
  EXPECT_THROW(pool.Queue(ePoolType::Enenmy, Root()), std::out_of_range);
}

TEST_F(PoolManagerTest, TheSecondDequeueFormPlacesTheObjectBeforeActivatingIt) {
  PoolManager& pool = BuildCoins(1);
  // The position is part of the request: the coin comes back active and already at (4, 5, 6), with
  // no frame in between.
  GameObject* coin = pool.Dequeue(ePoolType::CoinUI, Engine::Vector3(4, 5, 6));
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->activeSelf());
  const Engine::Vector3 at = coin->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, 5);
  EXPECT_FLOAT_EQ(at.z, 6);
}

TEST_F(PoolManagerTest, AReturnedObjectGoesHomeToTheOriginInactiveAndRenamed) {
  PoolManager& pool = BuildCoins(1);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // The temporary parent is away from the origin and the coin is moved and turned, so the zeros
  // checked after the return cannot be left over from before.
  elsewhere->transform()->setPosition({10, 20, 0});
  GameObject* coin = pool.Dequeue(ePoolType::CoinUI);
  coin->transform()->SetParent(elsewhere->transform(), true);
  coin->transform()->setPosition({3, 4, 5});
  coin->transform()->setEulerAngles({0, 0, 45});

  pool.Queue(ePoolType::CoinUI, coin);
  EXPECT_EQ(coin->transform()->parent(), CoinHolder());
  const Engine::Vector3 at = coin->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_FLOAT_EQ(at.z, 0);
  const Engine::Quaternion turn = coin->transform()->rotation();
  // A quaternion and its negative describe the same turn, so the sign of w is dropped. No turn
  // gives 1, while the 45 degrees set above would give about 0.92.
  EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-6f);
  EXPECT_EQ(coin->name(), "CoinUI Pool ");
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(pool.ActiveObjects.At(ePoolType::CoinUI).List.empty());
}

TEST_F(PoolManagerTest, QueueingAWaitingObjectChangesNothingAndAForeignOneJoins) {
  PoolManager& pool = BuildCoins(1);
  GameObject* waiting = pool.AvailableObjects.At(ePoolType::CoinUI).List.front().get();
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  waiting->transform()->SetParent(elsewhere->transform(), true);  // moved by hand, still listed as waiting
  waiting->setName("Renamed");
  // An object already in the waiting list is left untouched, parent and name included. Listing it
  // again would let two callers receive the same object.
  pool.Queue(ePoolType::CoinUI, waiting);
  EXPECT_EQ(waiting->transform()->parent(), elsewhere->transform());
  EXPECT_EQ(waiting->name(), "Renamed");
  EXPECT_EQ(pool.AvailableObjects.At(ePoolType::CoinUI).List.size(), 1u);

  GameObject* foreign = GameObject::Create("Foreign");
  // The pool did not make this object, but Queue treats it like any return: it is moved under the
  // holder, deactivated and put at the back, so it is the next one out.
  pool.Queue(ePoolType::CoinUI, foreign);
  EXPECT_EQ(pool.AvailableObjects.At(ePoolType::CoinUI).List.size(), 2u);
  EXPECT_EQ(foreign->transform()->parent(), CoinHolder());
  EXPECT_FALSE(foreign->activeSelf());
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), foreign);
}

TEST_F(PoolManagerTest, AnObjectDestroyedElsewhereIsNeverHandedOut) {
  PoolManager& pool = BuildCoins(2);
  // The back entry is the one the next Dequeue would take, so destroying it puts the dead
  // reference directly in the way.
  GameObject* last = pool.AvailableObjects.At(ePoolType::CoinUI).List.back().get();
  runtime().DestroyImmediate(last);
  GameObject* coin = pool.Dequeue(ePoolType::CoinUI);
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->activeSelf());
  // Both entries are gone after one Dequeue: the dead one was dropped and the survivor handed out.
  EXPECT_TRUE(pool.AvailableObjects.At(ePoolType::CoinUI).List.empty());
}

TEST_F(PoolManagerTest, TheLevelLoadReturnsEveryHandedOutObjectLastFirst) {
  PoolManager& pool =
      BuildKinds(Json::array({0, 1}), Json::array({Config(Template("Coin"), 3), Config(Template("Enemy"), 1)}));
  const std::vector<GameObject*> before = Objects(pool.AvailableObjects.At(ePoolType::CoinUI));
  pool.OnCoreLoop_Reset();  // nothing handed out: nothing changes
  EXPECT_EQ(Objects(pool.AvailableObjects.At(ePoolType::CoinUI)), before);

  GameObject* a = pool.Dequeue(ePoolType::CoinUI);
  GameObject* b = pool.Dequeue(ePoolType::CoinUI);
  GameObject* c = pool.Dequeue(ePoolType::CoinUI);
  GameObject* enemy = pool.Dequeue(ePoolType::Enenmy);
  pool.OnCoreLoop_Reset();

  EXPECT_TRUE(pool.ActiveObjects.At(ePoolType::CoinUI).List.empty());
  EXPECT_TRUE(pool.ActiveObjects.At(ePoolType::Enenmy).List.empty());
  // Taking from the back gave a, b, c as objects 2, 1, 0. Returning them last first lists c, b, a,
  // which is 0, 1, 2 again, so the level load restores the pre-warmed order.
  EXPECT_EQ(Objects(pool.AvailableObjects.At(ePoolType::CoinUI)), (std::vector<GameObject*>{c, b, a}));
  for (GameObject* object : {a, b, c, enemy}) EXPECT_FALSE(object->activeSelf());
  // Last returned, first handed out: the first one handed out before the reset comes first.
  EXPECT_EQ(pool.Dequeue(ePoolType::CoinUI), a);
}

}  // namespace
