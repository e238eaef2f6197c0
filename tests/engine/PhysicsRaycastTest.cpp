// Ray casts against box, sphere and mesh colliders: the shapes as placed by
// their transforms, which colliders take part, layer masks, distances and the
// order of every hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMasks.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace CoreTest;
using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::SphereCollider;
using Engine::Vector3;

constexpr float k_Tolerance = 1e-4f;
const Ray k_AlongZ(Vector3(0, 0, 0), Vector3(0, 0, 1));

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, k_Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, k_Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, k_Tolerance) << what;
}

class PhysicsRaycastTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterPhysicsTypes();
  }
  void TearDown() override {
    Engine::LayerMask::ResetNames();
    CoreFixture::TearDown();
  }

  GameObject* Place(const std::string& name, const Vector3& position, const Vector3& euler = {},
                    const Vector3& scale = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->transform()->setEulerAngles(euler);
    go->transform()->setLocalScale(scale);
    return go;
  }
  BoxCollider* Box(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* go = Place(name, position);
    go->setLayer(layer);
    return go->AddComponent<BoxCollider>();
  }
  // The name of the nearest object hit, or "" for none.
  static std::string Nearest(const Ray& ray, float maxDistance = Physics::k_Infinity,
                             int mask = Physics::k_AllLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "";
    return hit.gameObject()->name();
  }
  static std::vector<std::string> AllNames(const Ray& ray, float maxDistance = Physics::k_Infinity,
                                           int mask = Physics::k_AllLayers) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, maxDistance, mask)) names.push_back(hit.gameObject()->name());
    return names;
  }
};

struct BoxCase {
  const char* name;
  Vector3 position, euler, scale;
  Vector3 center, size;
  Ray ray;
  bool hits;
  float distance;
  Vector3 normal;
};

TEST_F(PhysicsRaycastTest, RayMeetsTheBoxAsItsTransformTurnsAndScalesIt) {
  const float s = std::sqrt(0.5f);
  const BoxCase cases[] = {
      {"unit box ahead", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, k_AlongZ, true, 4.5f, {0, 0, -1}},
      {"scaled box", {0, 0, 5}, {}, {2, 2, 4}, {}, {1, 1, 1}, k_AlongZ, true, 3.0f, {0, 0, -1}},
      {"sized box", {0, 0, 5}, {}, {1, 1, 1}, {}, {3, 3, 3}, k_AlongZ, true, 3.5f, {0, 0, -1}},
      {"from the side", {5, 0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, {1, 0, 0}), true, 4.5f, {-1, 0, 0}},
      {"from above", {0, 0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 9, 0}, {0, -1, 0}), true, 8.5f, {0, 1, 0}},
      // Turned 45 degrees about Y, a ray just right of the middle meets the face
      // that was +X, now facing right and towards the ray.
      {"turned 45", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0.1f, 0, 0}, {0, 0, 1}), true,
       5 - s + 0.1f, {s, 0, -s}},
      // Long along its own X, turned 90 about Y: the long side now lies along Z.
      {"long box turned", {0, 0, 5}, {0, 90, 0}, {4, 1, 1}, {}, {1, 1, 1}, k_AlongZ, true, 3.0f, {0, 0, -1}},
      {"long box turned, passed beside", {0, 0, 5}, {0, 90, 0}, {4, 1, 1}, {}, {1, 1, 1},
       Ray({1.5f, 0, 0}, {0, 0, 1}), false, 0, {}},
      {"long box unturned, met beside", {0, 0, 5}, {}, {4, 1, 1}, {}, {1, 1, 1}, Ray({1.5f, 0, 0}, {0, 0, 1}), true,
       4.5f, {0, 0, -1}},
      // The centre offset turns with the object: (0, 0, -1) turned 180 is (0, 0, +1).
      {"offset centre turned", {0, 0, 5}, {0, 180, 0}, {1, 1, 1}, {0, 0, -1}, {1, 1, 1}, k_AlongZ, true, 5.5f,
       {0, 0, -1}},
      {"offset centre scaled", {0, 0, 5}, {}, {1, 1, 2}, {0, 0, 1}, {1, 1, 1}, k_AlongZ, true, 6.0f, {0, 0, -1}},
      {"negative scale", {0, 0, 5}, {}, {-2, 1, -2}, {}, {1, 1, 1}, k_AlongZ, true, 4.0f, {0, 0, -1}},
      {"flat box", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 0}, k_AlongZ, true, 5.0f, {0, 0, -1}},
      {"slanted ray", {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0.05f, 1}), true,
       4.5f * std::sqrt(1 + 0.05f * 0.05f), {0, 0, -1}},
      {"box behind", {0, 0, -5}, {}, {1, 1, 1}, {}, {1, 1, 1}, k_AlongZ, false, 0, {}},
      {"ray starts inside", {0, 0, 0.2f}, {}, {1, 1, 1}, {}, {1, 1, 1}, k_AlongZ, false, 0, {}},
      {"parallel and beside", {0, 2, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, k_AlongZ, false, 0, {}},
  };
  for (const BoxCase& c : cases) {
    GameObject* go = Place(c.name, c.position, c.euler, c.scale);
    auto* box = go->AddComponent<BoxCollider>();
    box->setCenter(c.center);
    box->setSize(c.size);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.name;
    if (c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, k_Tolerance) << c.name;
      ExpectNear(hit.normal, c.normal, c.name);
      ExpectNear(hit.point, c.ray.GetPoint(c.distance), c.name);
      EXPECT_EQ(hit.collider(), box) << c.name;
      EXPECT_EQ(hit.transform(), go->transform()) << c.name;
      EXPECT_EQ(hit.gameObject(), go) << c.name;
    }
    // The collider's own test agrees with the world's.
    RaycastHit own;
    EXPECT_EQ(box->Raycast(c.ray, 1000, own), c.hits) << c.name;
    Engine::DestroyImmediate(go);
  }
}

TEST_F(PhysicsRaycastTest, ChildBoxTakesItsParentsTurnAndScale) {
  GameObject* parent = Place("Parent", {0, 0, 2}, {0, 90, 0}, {2, 2, 2});
  GameObject* child = Place("Child", {}, {}, {1, 1, 1});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->setLocalPosition({-1, 0, 0});  // the parent's -X is world +Z: world (0, 0, 4)
  child->transform()->setLocalScale({1, 1, 3});      // its own Z is world X: 6 wide across
  child->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(k_AlongZ, hit));
  EXPECT_NEAR(hit.distance, 3.0f, k_Tolerance);
  EXPECT_TRUE(Physics::Raycast(Ray({2.9f, 0, 0}, {0, 0, 1}), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 1.1f, 0}, {0, 0, 1}), hit));
}

struct SphereCase {
  const char* name;
  Vector3 position, scale, center;
  float radius;
  Ray ray;
  bool hits;
  float distance;
  Vector3 normal;
};

TEST_F(PhysicsRaycastTest, RayMeetsTheSphereAtItsScaledRadius) {
  const SphereCase cases[] = {
      {"unit sphere", {0, 0, 5}, {1, 1, 1}, {}, 0.5f, k_AlongZ, true, 4.5f, {0, 0, -1}},
      {"scaled by its largest axis", {0, 0, 5}, {1, 3, 1}, {}, 0.5f, k_AlongZ, true, 3.5f, {0, 0, -1}},
      {"off centre", {0, 0, 5}, {1, 1, 1}, {}, 0.5f, Ray({0.3f, 0, 0}, {0, 0, 1}), true, 4.6f, {0.6f, 0, -0.8f}},
      {"offset and scaled centre", {0, 0, 5}, {2, 2, 2}, {0, 0, 1}, 0.5f, k_AlongZ, true, 6.0f, {0, 0, -1}},
      {"passed beside", {0, 0, 5}, {1, 1, 1}, {}, 0.5f, Ray({0.6f, 0, 0}, {0, 0, 1}), false, 0, {}},
      {"behind", {0, 0, -5}, {1, 1, 1}, {}, 0.5f, k_AlongZ, false, 0, {}},
      {"ray starts inside", {0, 0, 0}, {1, 1, 1}, {}, 2.0f, k_AlongZ, false, 0, {}},
      {"zero radius", {0, 0, 5}, {1, 1, 1}, {}, 0.0f, k_AlongZ, false, 0, {}},
  };
  for (const SphereCase& c : cases) {
    GameObject* go = Place(c.name, c.position, {}, c.scale);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->setCenter(c.center);
    sphere->setRadius(c.radius);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits) << c.name;
    if (c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, k_Tolerance) << c.name;
      ExpectNear(hit.normal, c.normal, c.name);
      EXPECT_EQ(hit.collider(), sphere) << c.name;
    }
    Engine::DestroyImmediate(go);
  }
}

TEST_F(PhysicsRaycastTest, BoundsHoldTheTurnedShapes) {
  auto* box = Place("Box", {1, 2, 3}, {0, 45, 0}, {2, 1, 1})->AddComponent<BoxCollider>();
  const float s = std::sqrt(0.5f);
  // Half sizes (1, 0.5, 0.5) turned 45 about Y reach (1 + 0.5) * s along X and Z.
  ExpectNear(box->bounds().center(), {1, 2, 3}, "box");
  ExpectNear(box->bounds().extents(), {1.5f * s, 0.5f, 1.5f * s}, "box");

  auto* sphere = Place("Sphere", {0, 0, 0}, {0, 0, 30}, {1, 2, 1})->AddComponent<SphereCollider>();
  sphere->setCenter({1, 0, 0});
  ExpectNear(sphere->bounds().center(), sphere->transform()->TransformPoint({1, 0, 0}), "sphere");
  ExpectNear(sphere->bounds().extents(), {1, 1, 1}, "sphere");
}

TEST_F(PhysicsRaycastTest, CollidersThatDoNotTakePartAreSeenThrough) {
  // The near box is put out of play one way at a time; the ray then finds the far one.
  struct Case {
    const char* name;
    std::function<void(BoxCollider&)> remove;
    std::function<void(BoxCollider&)> restore;
  };
  const std::vector<Case> cases = {
      {"disabled", [](BoxCollider& b) { b.setEnabled(false); }, [](BoxCollider& b) { b.setEnabled(true); }},
      {"object inactive", [](BoxCollider& b) { b.gameObject()->SetActive(false); },
       [](BoxCollider& b) { b.gameObject()->SetActive(true); }},
      {"parent inactive", [](BoxCollider& b) { b.transform()->parent()->gameObject()->SetActive(false); },
       [](BoxCollider& b) { b.transform()->parent()->gameObject()->SetActive(true); }},
      {"being destroyed", [](BoxCollider& b) { Engine::Destroy(&b); }, nullptr},
      {"object being destroyed", [](BoxCollider& b) { Engine::Destroy(b.gameObject()); }, nullptr},
  };
  Box("Far", {0, 0, 9});
  for (const Case& c : cases) {
    GameObject* holder = Place("Holder", {});
    BoxCollider* near = Box("Near", {0, 0, 3});
    near->transform()->SetParent(holder->transform());
    ASSERT_EQ(Nearest(k_AlongZ), "Near") << c.name;

    c.remove(*near);
    EXPECT_EQ(Nearest(k_AlongZ), "Far") << c.name;
    EXPECT_EQ(AllNames(k_AlongZ), (std::vector<std::string>{"Far"})) << c.name;
    RaycastHit own;
    if (c.restore) {
      EXPECT_FALSE(near->Raycast(k_AlongZ, 100, own)) << c.name;
      c.restore(*near);
      EXPECT_EQ(Nearest(k_AlongZ), "Near") << c.name;
    }
    Engine::Destroy(holder);
    Step();
  }
  // Deleted colliders have left the world.
  EXPECT_EQ(runtime().Service<Engine::PhysicsWorld>().colliders().size(), 1u);
}

TEST_F(PhysicsRaycastTest, LayerMasksChooseWhichCollidersAreHit) {
  Engine::LayerMask::SetLayerName(8, "Items");
  Engine::LayerMask::SetLayerName(9, "Silhouettes");
  Box("Plain", {0, 0, 2}, 0);
  Box("Item", {0, 0, 4}, 8);
  Box("Silhouette", {0, 0, 6}, 9);
  Box("Ignored", {0, 0, 1}, Physics::k_IgnoreRaycastLayer);

  EXPECT_EQ(Engine::GetLayerMask("Items"), 1 << 8);
  EXPECT_EQ(Engine::GetLayerMask("Items", std::string("Silhouettes"), "No Such Layer"), (1 << 8) | (1 << 9));
  EXPECT_EQ(Engine::GetLayerMask({"Default", "Ignore Raycast"}), (1 << 0) | (1 << 2));

  struct Case {
    const char* name;
    int mask;
    std::vector<std::string> all;
  };
  const Case cases[] = {
      {"every layer", Physics::k_AllLayers, {"Ignored", "Plain", "Item", "Silhouette"}},
      {"default ray cast layers", Physics::k_DefaultRaycastLayers, {"Plain", "Item", "Silhouette"}},
      {"items", Engine::GetLayerMask("Items"), {"Item"}},
      {"silhouettes", Engine::GetLayerMask("Silhouettes"), {"Silhouette"}},
      {"items and silhouettes", Engine::GetLayerMask("Items", "Silhouettes"), {"Item", "Silhouette"}},
      {"unknown layer", Engine::GetLayerMask("No Such Layer"), {}},
      {"nothing", 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllNames(k_AlongZ, 100, c.mask), c.all) << c.name;
    EXPECT_EQ(Nearest(k_AlongZ, 100, c.mask), c.all.empty() ? "" : c.all.front()) << c.name;
  }
  // The layer is read at query time.
  Find("Plain")->setLayer(8);
  EXPECT_EQ(Nearest(k_AlongZ, 100, Engine::GetLayerMask("Items")), "Plain");
}

TEST_F(PhysicsRaycastTest, MaxDistanceLimitsHowFarTheRayReaches) {
  Box("Near", {0, 0, 5});  // entered at 4.5
  Box("Far", {0, 0, 10});  // entered at 9.5
  struct Case {
    float maxDistance;
    std::vector<std::string> all;
  };
  const Case cases[] = {
      {0, {}},           {4.49f, {}},          {4.5f, {"Near"}},
      {9.49f, {"Near"}}, {100, {"Near", "Far"}}, {Physics::k_Infinity, {"Near", "Far"}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllNames(k_AlongZ, c.maxDistance), c.all) << c.maxDistance;
    EXPECT_EQ(Nearest(k_AlongZ, c.maxDistance), c.all.empty() ? "" : c.all.front()) << c.maxDistance;
    EXPECT_EQ(Physics::Raycast(k_AlongZ, c.maxDistance), !c.all.empty()) << c.maxDistance;
  }
}

TEST_F(PhysicsRaycastTest, RaycastAllListsEveryHitNearestFirst) {
  // Made in an order unlike their distances, of mixed kinds, one on the ray's side.
  Box("Middle", {0, 0, 6});
  auto* far = Place("Far", {0, 0, 12})->AddComponent<SphereCollider>();
  far->setRadius(1);
  Box("Beside", {3, 0, 4});
  auto* mesh = Place("Nearest", {0, 0, 2})->AddComponent<Engine::MeshCollider>();
  mesh->setSize({1, 1, 0.5f});
  Box("Tied first", {0, 0, 9});
  Box("Tied second", {0, 0, 9});

  const std::vector<RaycastHit> hits = Physics::RaycastAll(k_AlongZ);
  std::vector<std::string> names;
  std::vector<float> distances;
  for (const RaycastHit& hit : hits) {
    names.push_back(hit.gameObject()->name());
    distances.push_back(hit.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Nearest", "Middle", "Tied first", "Tied second", "Far"}));
  EXPECT_EQ(distances, (std::vector<float>{1.75f, 5.5f, 8.5f, 8.5f, 11.0f}));
  EXPECT_EQ(Nearest(k_AlongZ), "Nearest");

  // The list overload replaces what the list held.
  std::vector<RaycastHit> reused(7);
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 7}, {0, 0, 1}), reused), 3);
  ASSERT_EQ(reused.size(), 3u);
  EXPECT_EQ(reused[0].gameObject()->name(), "Tied first");
  // Equal distances go to the collider made first for the nearest hit too.
  EXPECT_EQ(Nearest(Ray({0, 0, 7}, {0, 0, 1})), "Tied first");
}

TEST_F(PhysicsRaycastTest, HitRecordsClearOnAMissAndLetGoOfDestroyedColliders) {
  Box("Target", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(k_AlongZ, hit));
  RaycastHit kept = hit;

  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, Vector3(0, 0, 0));
  // A ray with no direction meets nothing.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0})));

  Engine::Destroy(Find("Target"));
  EXPECT_NE(kept.gameObject(), nullptr);  // still there until the frame ends
  Step();
  EXPECT_EQ(kept.collider(), nullptr);
  EXPECT_EQ(kept.transform(), nullptr);
  EXPECT_EQ(kept.gameObject(), nullptr);
}

TEST_F(PhysicsRaycastTest, TriggersAreHitUnlessQueriesSkipThem) {
  Box("Trigger", {0, 0, 2})->setIsTrigger(true);
  Box("Solid", {0, 0, 6});
  EXPECT_TRUE(Physics::queriesHitTriggers());
  EXPECT_EQ(Nearest(k_AlongZ), "Trigger");
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(Nearest(k_AlongZ), "Solid");
  EXPECT_EQ(AllNames(k_AlongZ), (std::vector<std::string>{"Solid"}));
}

TEST_F(PhysicsRaycastTest, SceneDataBuildsEachColliderKind) {
  Load(R"({"objects": [
    {"name": "Crate", "transform": {"position": [0, 0, 10], "rotation": [0, 90, 0]},
     "components": [{"type": "BoxCollider", "center": [0, 0, 0], "size": [4, 1, 1], "isTrigger": true}]},
    {"name": "Ball", "transform": {"position": [0, 0, 5]},
     "components": [{"type": "SphereCollider", "center": [0, 0, 1], "radius": 0.25}]},
    {"name": "Lamp", "layer": 3, "transform": {"position": [0, 0, 3]},
     "components": [{"type": "MeshCollider", "center": [0, 0, -0.5], "size": [1, 1, 0.2], "enabled": false}]}
  ]})");
  auto* crate = Find("Crate")->GetComponent<BoxCollider>();
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->isTrigger());
  EXPECT_EQ(crate->size(), Vector3(4, 1, 1));
  EXPECT_FLOAT_EQ(Find("Ball")->GetComponent<SphereCollider>()->radius(), 0.25f);
  // A mesh collider is its own kind: looking for a box collider does not find it.
  EXPECT_EQ(Find("Lamp")->GetComponent<BoxCollider>(), nullptr);
  auto* lamp = Find("Lamp")->GetComponent<Engine::MeshCollider>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->enabled());

  std::vector<RaycastHit> hits = Physics::RaycastAll(k_AlongZ);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Ball");
  EXPECT_NEAR(hits[0].distance, 5.75f, k_Tolerance);
  EXPECT_EQ(hits[1].gameObject()->name(), "Crate");
  EXPECT_NEAR(hits[1].distance, 8.0f, k_Tolerance);  // the long side turned along Z

  lamp->setEnabled(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(k_AlongZ, hit));
  EXPECT_EQ(hit.collider(), lamp);
  EXPECT_NEAR(hit.distance, 2.4f, k_Tolerance);
}

}  // namespace
