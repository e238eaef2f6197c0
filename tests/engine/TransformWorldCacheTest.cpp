// A transform keeps its world matrix until something above it (or itself)
// changes. A kept matrix that missed a change would place objects, taps and
// drops where they no longer are, so each change below is made to a chain of
// three objects that has already computed its matrices, and the result is held
// against the same chain built afresh with the changed values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

struct Chain {
  Transform* top;
  Transform* middle;
  Transform* leaf;
};

struct Placement {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// Top, middle and leaf placements, each local to the one above.
using Placements = std::vector<Placement>;

Placements Start() {
  return {{{10, 0, 0}, {0, 0, 30}, {2, 2, 2}}, {{0, 5, 0}, {0, 45, 0}, {1, 1, 1}}, {{1, 1, 1}, {0, 0, 0}, {1, 3, 1}}};
}

Chain Build(const Placements& p, const std::string& prefix) {
  Transform* parent = nullptr;
  std::vector<Transform*> made;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Transform* t = GameObject::Create(prefix + std::to_string(i), parent)->transform();
    t->setLocalPosition(p[i].position);
    t->setLocalEulerAngles(p[i].euler);
    t->setLocalScale(p[i].scale);
    made.push_back(t);
    parent = t;
  }
  return {made[0], made[1], made[2]};
}

void ExpectSameWorld(const Transform& kept, const Transform& fresh, const std::string& what) {
  const glm::mat4 a = kept.localToWorldMatrix();
  const glm::mat4 b = fresh.localToWorldMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(a[c][r], b[c][r]) << what << ": column " << c << " row " << r;
  const Vector3 probe(3, -2, 7);
  EXPECT_EQ(kept.TransformPoint(probe), fresh.TransformPoint(probe)) << what;
  EXPECT_EQ(kept.InverseTransformPoint(probe), fresh.InverseTransformPoint(probe)) << what;
  EXPECT_EQ(kept.position(), fresh.position()) << what;
}

class TransformWorldCacheTest : public RuntimeFixture {};

struct Change {
  const char* what;
  std::function<void(Chain&)> apply;    // on the chain whose matrices are kept
  std::function<void(Placements&)> as;  // the same change, for the chain built afresh
};

TEST_F(TransformWorldCacheTest, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
  const std::vector<Change> changes = {
      {"the parent moves", [](Chain& c) { c.middle->setLocalPosition({0, 9, -4}); },
       [](Placements& p) { p[1].position = {0, 9, -4}; }},
      {"the grandparent turns", [](Chain& c) { c.top->setLocalEulerAngles({0, 0, 75}); },
       [](Placements& p) { p[0].euler = {0, 0, 75}; }},
      {"the grandparent grows", [](Chain& c) { c.top->setLocalScale({4, 1, 0.5f}); },
       [](Placements& p) { p[0].scale = {4, 1, 0.5f}; }},
      {"the leaf itself moves", [](Chain& c) { c.leaf->setLocalPosition({-6, 0, 2}); },
       [](Placements& p) { p[2].position = {-6, 0, 2}; }},
      {"the parent turns by a quaternion", [](Chain& c) { c.middle->setLocalRotation(Engine::Euler({10, 0, 0})); },
       [](Placements& p) { p[1].euler = {10, 0, 0}; }},
  };
  int serial = 0;
  for (const Change& change : changes) {
    Chain kept = Build(Start(), "kept" + std::to_string(serial));
    for (Transform* t : {kept.top, kept.middle, kept.leaf}) (void)t->localToWorldMatrix();  // fill every cache
    (void)kept.leaf->InverseTransformPoint({0, 0, 0});
    change.apply(kept);
    Placements changed = Start();
    change.as(changed);
    const Chain fresh = Build(changed, "fresh" + std::to_string(serial++));
    ExpectSameWorld(*kept.leaf, *fresh.leaf, change.what);
    ExpectSameWorld(*kept.middle, *fresh.middle, change.what);
  }
}

TEST_F(TransformWorldCacheTest, AReparentedObjectTakesItsNewChain) {
  Chain a = Build(Start(), "a");
  Placements other = Start();
  other[0].position = {-20, 3, 1};
  other[0].euler = {0, 90, 0};
  Chain b = Build(other, "b");
  const Vector3 before = a.leaf->position();
  (void)a.leaf->InverseTransformPoint({1, 2, 3});

  // Keeping its world placement: the same place, reached through another chain.
  a.leaf->SetParent(b.middle, true);
  const Vector3 after = a.leaf->position();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  // The new chain moves it from now on; the old one no longer does.
  b.top->setLocalPosition({-25, 3, 1});
  EXPECT_NEAR(a.leaf->position().x, before.x - 5, 1e-3f);
  a.top->setLocalPosition({100, 100, 100});
  EXPECT_NEAR(a.leaf->position().x, before.x - 5, 1e-3f);

  // Without keeping it: the local values now count from the new parent.
  Transform* loose = GameObject::Create("loose")->transform();
  loose->setLocalPosition({1, 0, 0});
  (void)loose->localToWorldMatrix();
  loose->SetParent(b.top, false);
  EXPECT_EQ(loose->position(), b.top->TransformPoint({1, 0, 0}));
  // Back to the root: its local values are its world values again.
  loose->SetParent(nullptr, false);
  EXPECT_EQ(loose->position(), loose->localPosition());
}

}  // namespace
