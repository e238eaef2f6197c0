// Name-keyed spawner pools: instance names and reuse, prespawning, numbering
// after a clear, and the guards: a pool takes back only what it made, and two
// different templates never share a pool because they share a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/foundation/Spawner.h"
#include "src/foundation/SpawningExtensions.h"

namespace {

using namespace BrevikSDKSlim;
using Engine::GameObject;
using Engine::Json;
using Engine::Vector3;

// The tag lands in the x coordinate, so Template("Coin", 1) and Template("Coin", 2) share a name
// but differ in content. Separate calls with equal arguments build equal templates, and the pools
// accept those as the same one.
Json Template(const std::string& name, float tag = 0) {
  return Json{{"name", name}, {"transform", {{"position", {tag, 0, 0}}}}};
}

class SpawnerTest : public RuntimeFixture {
 protected:
  // The pool list and the breeder's registry are static and outlive a test. A "Coin" pool left
  // over from another test would carry on its numbering or get the name refused, so both are
  // emptied here and again in TearDown, there while the base fixture is still up.
  void SetUp() override {
    RuntimeFixture::SetUp();
    Spawner::PoolList.clear();
    SpawnerBreeder::RemoveAll();
  }
  void TearDown() override {
    Spawner::PoolList.clear();
    SpawnerBreeder::RemoveAll();
    RuntimeFixture::TearDown();
  }
  static GameObject* Spawn(const Json& t, Vector3 at = {0, 0, 0}) {
    return SpawningExtensions::Spawn(t, at, Engine::IdentityRotation());
  }
  // Keeps the order of the list, which the tests compare as well. Each pointer is dereferenced, so
  // the list must hold no nulls.
  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->name());
    return names;
  }
};

TEST_F(SpawnerTest, CoinsAreNamedByCountAndReusedWhenDespawned) {
  const Json coin = Template("Coin");
  GameObject* first = Spawn(coin, {1, 2, 3});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Coin (0)");
  EXPECT_TRUE(first->activeSelf());

  EXPECT_TRUE(SpawningExtensions::Despawn(first));
  EXPECT_FALSE(first->activeSelf());
  // Were the instance queued twice, two later spawns could be given the same object.
  EXPECT_FALSE(SpawningExtensions::Despawn(first)) << "a second despawn does nothing";

  GameObject* again = Spawn(coin, {4, 5, 6});
  EXPECT_EQ(again, first) << "Coin (0) is reused";
  EXPECT_EQ(again->transform()->position(), Vector3(4, 5, 6));
  EXPECT_TRUE(again->activeSelf());

  // The first coin is out and nothing is waiting, so the pool has to make an instance, and the
  // next free number is 1.
  GameObject* second = Spawn(coin);
  EXPECT_EQ(second->name(), "Coin (1)") << "a new one while the first is out";
  EXPECT_EQ(Names(Spawner::PoolList.at("Coin")->GetActiveSpawns()), (std::vector<std::string>{"Coin (0)", "Coin (1)"}));

  // The expectation inside the callback would pass unnoticed if the callback never ran, hence the
  // counter. The callback has to see the instance already active.
  int seen = 0;
  SpawningExtensions::Spawn(coin, {0, 0, 0}, Engine::IdentityRotation(), [&](GameObject* o) {
    EXPECT_TRUE(o->activeSelf());
    ++seen;
  });
  EXPECT_EQ(seen, 1);
}

TEST_F(SpawnerTest, PrespawnLeavesNumberedInstancesWaitingAndAClearStartsNoNameAgain) {
  const Json coin = Template("Coin");
  SpawningExtensions::PreSpawn(coin, 3);
  const auto pool = Spawner::PoolList.at("Coin");
  ASSERT_EQ(pool->AvailableObjects.size(), 3u);
  // Plain pointers are taken now because ClearPool empties SpawnedObjects. They stay usable
  // afterwards, since the clear lets go of the instances without destroying them.
  std::vector<GameObject*> waiting;
  for (const auto& ref : pool->SpawnedObjects) waiting.push_back(ref.get());
  EXPECT_EQ(Names(waiting), (std::vector<std::string>{"Coin (0)", "Coin (1)", "Coin (2)"}));
  for (const GameObject* o : waiting) EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(pool->GetActiveSpawns().empty());

  pool->ClearPool();
  EXPECT_TRUE(pool->AvailableObjects.empty());
  EXPECT_TRUE(pool->SpawnedObjects.empty());
  for (const GameObject* o : waiting) {
    EXPECT_NE(runtime().FindByPath(o->name()), nullptr) << o->name() << " stays in the scene";
    EXPECT_FALSE(o->activeSelf());
  }
  // Numbering goes on: "Coin (0)" is still in the scene, so the new one is not named so.
  GameObject* next = Spawn(coin);
  // Numbers 0 to 2 were used before the clear. The lists are empty by now, so the number cannot be
  // taken from their size.
  EXPECT_EQ(next->name(), "Coin (3)");
  // The released instances are no longer the pool's: despawning one leaves it alone.
  waiting[0]->SetActive(true);
  // The instance was switched on first: on an inactive one, being left alone and being deactivated
  // would look the same.
  EXPECT_FALSE(SpawningExtensions::Despawn(waiting[0]));
  EXPECT_TRUE(waiting[0]->activeSelf());
}

TEST_F(SpawnerTest, APoolMadeByTheBreederKeepsWhatItPrespawns) {
  const auto pool = SpawnerBreeder::Create("Gem", Template("Gem"));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(SpawnerBreeder::Create("Gem", Template("Gem")), nullptr) << "a taken name is refused";
  // Makes "Gem (0)" and "Gem (1)". The spawn at the end gets the later of the two; "Gem (2)" would
  // mean that the waiting instances had been passed over.
  pool->Prespawn(2);
  // Lets a frame pass, so that a destruction put off until then would show in the references
  // checked next.
  Step();
  ASSERT_EQ(pool->AvailableObjects.size(), 2u);
  for (const auto& ref : pool->AvailableObjects) ASSERT_TRUE(ref) << "not destroyed";
  // Spawner takes the registered pool for a template of that name.
  EXPECT_EQ(Spawn(Template("Gem"))->name(), "Gem (1)");
  EXPECT_EQ(Spawner::PoolList.at("Gem"), pool);
}

TEST_F(SpawnerTest, DespawnLeavesObjectsNoPoolMadeAlone) {
  const Json coin = Template("Coin");
  GameObject* pooled = Spawn(coin);
  struct Row {
    const char* name;
    GameObject* object;
  };
  // The first row's name leads to the real "Coin" pool, which did not make the object; the second
  // leads to no pool; the last two give an empty key. Being made by a pool is what counts, not the
  // name.
  const std::vector<Row> rows = {
      {"named like an instance of a listed pool", GameObject::Create("Coin (7)")},
      {"named like a pool that does not exist", GameObject::Create("Gem (0)")},
      {"no parenthesis", GameObject::Create("Lamp")},
      {"starting with one", GameObject::Create("(0)")},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(SpawningExtensions::Despawn(row.object)) << row.name;
    EXPECT_TRUE(row.object->activeSelf()) << row.name;
  }
  EXPECT_FALSE(SpawningExtensions::Despawn(nullptr));
  Step();
  for (const Row& row : rows) EXPECT_NE(runtime().FindByPath(row.object->name()), nullptr) << row.name << ": not destroyed";
  // The one real coin is still out, so the count of waiting instances has to be exactly zero.
  EXPECT_EQ(Spawner::PoolList.at("Coin")->AvailableObjects.size(), 0u) << "no stranger joined the pool";

  // A renamed instance still goes back to the pool that made it.
  pooled->setName("Renamed");
  EXPECT_TRUE(SpawningExtensions::Despawn(pooled));
  // Getting the same pointer back shows that the renamed instance really joined the waiting ones
  // and was not merely switched off.
  EXPECT_EQ(Spawn(coin), pooled);
}

TEST_F(SpawnerTest, ADifferentTemplateUnderATakenNameIsRefused) {
  GameObject* coin = Spawn(Template("Coin", 1));
  ASSERT_NE(coin, nullptr);
  // Leaves an instance waiting, so the refused spawn below has something it could wrongly hand
  // out.
  SpawningExtensions::Despawn(coin);
  EXPECT_EQ(Spawn(Template("Coin", 2)), nullptr) << "never handed the other template's waiting instance";
  EXPECT_EQ(Spawner::PoolList.at("Coin")->AvailableObjects.size(), 1u);
  EXPECT_EQ(Spawn(Template("Coin", 1)), coin) << "the pool's own template still spawns";

  // No name, an empty name, a number as name, and no object at all: each gives null and not an
  // exception.
  for (const Json& bad : {Json{{"transform", Json::object()}}, Json{{"name", ""}}, Json{{"name", 3}}, Json::array()})
    EXPECT_EQ(Spawn(bad), nullptr) << bad.dump();
}

TEST_F(SpawnerTest, AnInstanceDestroyedElsewhereIsNeverHandedOut) {
  const Json coin = Template("Coin");
  GameObject* first = Spawn(coin);
  SpawningExtensions::Despawn(first);
  // The pool is not told of this. Its entry for the waiting instance goes stale once the step
  // below has run, and the next spawn has to pass over it.
  runtime().Destroy(first);
  Step();
  GameObject* next = Spawn(coin);
  ASSERT_NE(next, nullptr);
  // The number of the destroyed instance is not given out again.
  EXPECT_EQ(next->name(), "Coin (1)");
  EXPECT_EQ(Names(Spawner::PoolList.at("Coin")->GetActiveSpawns()), (std::vector<std::string>{"Coin (1)"}));
}

TEST_F(SpawnerTest, PoolKeysComeFromTheTextBeforeTheLastParenthesis) {
  struct Row {
    const char* name;
    const char* key;
  };
  // In "A (b) (3)" only the last group is cut off, together with the space before it, which leaves
  // "A (b)". With no parenthesis, or nothing in front of it, the key is empty.
  for (const Row row : {Row{"Coin (0)", "Coin"}, Row{"Big Coin (12)", "Big Coin"}, Row{"A (b) (3)", "A (b)"},
                        Row{"Lamp", ""}, Row{"(0)", ""}})
    EXPECT_EQ(Spawner::PoolKeyOf(row.name), row.key) << row.name;
}

}  // namespace
