// Renderer state as data: materials from data and their per-renderer instances,
// world bounds through the parent chain, and the outline and renderer switches.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "CoreTestKit.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace {

using namespace CoreTest;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::Vector3;

// Compares each axis on its own and labels it, so a failure names the axis. The tolerance covers
// the float rounding that rotations bring in.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << "z";
}

class RenderStateTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Scene data names component types by string, so they must be registered before a test calls
    // Load.
    Engine::RegisterRenderTypes();
  }
  // Takes a path from the root with slashes between names, as in "Room/Vase". Nothing is checked
  // for null, so the object and its renderer must exist.
  MeshRenderer& RendererAt(const char* path) { return *Find(path)->GetComponent<MeshRenderer>(); }
};

TEST_F(RenderStateTest, RenderTypesAreRegisteredForSceneData) {
  for (const char* name : {"MeshRenderer", "Animator", "ParticleSystem", "Outline"}) {
    const Engine::TypeInfo* info = Engine::Registry::Get().Find(name);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->isComponent) << name;
  }
}

TEST_F(RenderStateTest, MaterialsComeFromTheDataWithTheirQueuesAndProperties) {
  Load(R"({"objects": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "enabled": false, "materials": [
    {"name": "Glass", "color": [1, 0.5, 0, 0.25], "renderQueue": 3000, "floats": {"_ZWrite": 1, "_Glow": 0.5}},
    {"name": "Metal"},
    {"name": "Custom", "shaderRenderQueue": 2450}]}]}]})");
  MeshRenderer& r = RendererAt("Lamp");
  EXPECT_FALSE(r.enabled());
  ASSERT_EQ(r.materialCount(), 3);
  const Material& glass = *r.sharedMaterials()[0];
  EXPECT_EQ(glass.name(), "Glass");
  EXPECT_EQ(glass.color(), (Engine::Color{1, 0.5f, 0, 0.25f}));
  EXPECT_EQ(glass.renderQueue(), 3000);
  // The value was given under "floats" and is read back as an int, so both kinds of access reach
  // the same property.
  EXPECT_EQ(glass.GetInt("_ZWrite"), 1);
  EXPECT_FLOAT_EQ(glass.GetFloat("_Glow"), 0.5f);
  EXPECT_TRUE(glass.HasProperty("_ZWrite"));

  // A material with only a name shows the defaults. An unset property reads as 0, so HasProperty
  // is the way to tell it from one that was set to 0.
  const Material& metal = *r.sharedMaterials()[1];
  EXPECT_EQ(metal.renderQueue(), Material::k_GeometryQueue);  // the shader's, 2000
  EXPECT_FALSE(metal.HasProperty("_ZWrite"));
  EXPECT_EQ(metal.GetInt("_ZWrite"), 0);
  EXPECT_EQ(metal.color(), Engine::Color::white());

  // A copy by value, so the queue changes below stay off the renderer's material.
  Material custom = *r.sharedMaterials()[2];
  EXPECT_EQ(custom.renderQueue(), 2450);
  custom.setRenderQueue(2001);
  EXPECT_EQ(custom.renderQueue(), 2001);
  // Not a queue number but a request to drop the override: the queue returns to this shader's own
  // 2450, not to the general default of 2000.
  custom.setRenderQueue(Material::k_QueueFromShader);
  EXPECT_EQ(custom.renderQueue(), 2450);
}

TEST_F(RenderStateTest, MaterialGivesEachRendererItsOwnCopyAndLeavesTheSharedOneAlone) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer"}]},
                       {"name": "B", "components": [{"type": "MeshRenderer"}]}]})");
  auto shared = std::make_shared<Material>("Wood");
  shared->SetInt("_ZWrite", 1);
  MeshRenderer& a = RendererAt("A");
  MeshRenderer& b = RendererAt("B");
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);

  // The first call copies the shared material, puts the copy into the renderer's slot and returns
  // it. The pointer can then be changed without touching other users of the shared one.
  Material* own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->name(), "Wood (Instance)");
  EXPECT_EQ(own->GetInt("_ZWrite"), 1);  // a copy of the shared one
  own->setRenderQueue(2001);
  own->SetInt("_ZWrite", 0);

  EXPECT_EQ(a.material(), own);                // made once
  EXPECT_EQ(a.sharedMaterial().get(), own);    // the renderer now uses its copy
  EXPECT_EQ(b.sharedMaterial(), shared);       // the other renderer does not
  // Still the default queue and the original property value, although the copy was set to 2001 and
  // 0.
  EXPECT_EQ(shared->renderQueue(), 2000);
  EXPECT_EQ(shared->GetInt("_ZWrite"), 1);
  // This call gives B its own instance, so the check that B still uses the shared material has to
  // come before it.
  EXPECT_NE(b.material(), own);

  // Assigning replaces the instance in the slot. The pointer in own is not used after this, since
  // the slot was what the test relied on to keep it alive.
  a.setSharedMaterial(shared);  // shared again until material() is asked for
  EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST_F(RenderStateTest, MaterialsGivesAnInstanceForEverySlotOnce) {
  Load(R"({"objects": [{"name": "Shelf", "components": [{"type": "MeshRenderer",
    "materials": [{"name": "One"}, {"name": "Two"}, {"name": "Three"}]}]}]})");
  MeshRenderer& r = RendererAt("Shelf");
  // Copies the list, because materials() replaces the entries in the renderer. A reference would
  // show the new instances and the comparison below would be of each one with itself.
  const auto before = r.sharedMaterials();
  const auto first = r.materials();
  ASSERT_EQ(first.size(), 3u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NE(first[i], before[i].get()) << i;
    EXPECT_EQ(first[i], r.sharedMaterials()[i].get()) << i;
  }
  // A second call must return the same pointers; new instances would lose changes made through the
  // earlier ones.
  EXPECT_EQ(r.materials(), first);
  EXPECT_EQ(r.material(), first[0]);

  Load(R"({"objects": [{"name": "Bare", "components": [{"type": "MeshRenderer"}]}]})");
  // A renderer without materials has no slot to make an instance for: material() gives null and
  // materials() an empty list.
  EXPECT_EQ(RendererAt("Bare").material(), nullptr);
  EXPECT_TRUE(RendererAt("Bare").materials().empty());
}

// The transforms and local bounds are JSON text pasted into the scene as they stand. The center
// and size are the expected box in world space.
struct BoundsCase {
  const char* name;
  const char* parentTransform;
  const char* childTransform;
  const char* localBounds;
  Vector3 center;
  Vector3 size;
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class RendererBoundsTest : public RenderStateTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RendererBoundsTest, FollowTheWholeParentChain) {
  const BoundsCase& c = GetParam();
  // The renderer sits on the child, so its box must pass through the child's transform first and
  // the parent's after it. An empty "{}" leaves that level at its defaults.
  Load(std::string(R"({"objects": [{"name": "Room", "transform": )") + c.parentTransform +
       R"(, "children": [{"name": "Vase", "transform": )" + c.childTransform +
       R"(, "components": [{"type": "MeshRenderer", "bounds": )" + c.localBounds + "}]}]}]}");
  const Engine::Bounds world = RendererAt("Room/Vase").bounds();
  ExpectNear(world.center(), c.center);
  ExpectNear(world.size(), c.size);
}

// In the second case the center is 10 + 2 * 0.5 = 11 and 3 * 1 = 3, and the size is multiplied per
// axis to 2, 6, 16. In the third the turn takes the local center to z = -0.5; adding the child's y
// of 1, doubling and moving by 10 gives (10, 2, -1), while the size 1, 2, 4 becomes 4, 2, 1 and
// then 8, 4, 2. In the last each side in x and y is 2 * (cos 45 + sin 45) = 2.828, and z keeps its
// 2.
INSTANTIATE_TEST_SUITE_P(
    Placements, RendererBoundsTest,
    ::testing::Values(
        BoundsCase{"in place", "{}", "{}", R"({"center": [0, 0.5, 0], "size": [1, 1, 1]})", {0, 0.5f, 0}, {1, 1, 1}},
        BoundsCase{"moved and scaled parent", R"({"position": [10, 0, 0], "scale": [2, 3, 4]})",
                   R"({"position": [0, 1, 0]})", R"({"center": [0.5, 0, 0], "size": [1, 2, 4]})",
                   {11, 3, 0}, {2, 6, 16}},
        // A quarter turn about y: local x runs along world -z, local z along world +x.
        BoundsCase{"turned child under a scaled parent", R"({"position": [10, 0, 0], "scale": [2, 2, 2]})",
                   R"({"position": [0, 1, 0], "rotation": [0, 90, 0]})",
                   R"({"center": [0.5, 0, 0], "size": [1, 2, 4]})", {10, 2, -1}, {8, 4, 2}},
        // An eighth turn about z: the world box grows around the turned one.
        BoundsCase{"eighth turn", "{}", R"({"rotation": [0, 0, 45]})", R"({"center": [0, 0, 0], "size": [2, 2, 2]})",
                   {0, 0, 0}, {2.8284271f, 2.8284271f, 2}}));

// Each field is given a value of its own, so a field that is not read from the data would show.
TEST_F(RenderStateTest, OutlineFieldsComeFromTheData) {
  Load(R"({"objects": [{"name": "Item", "components": [
    {"type": "Outline", "enabled": false, "color": [1, 0.8, 0, 1], "width": 4}]}]})");
  const Engine::Outline& outline = *Find("Item")->GetComponent<Engine::Outline>();
  EXPECT_FALSE(outline.enabled());
  EXPECT_EQ(outline.color(), (Engine::Color{1, 0.8f, 0, 1}));
  EXPECT_FLOAT_EQ(outline.width(), 4);
}

TEST_F(RenderStateTest, BadMaterialOrBoundsDataIsADataError) {
  // The three entries are a string where a number belongs, an unknown key, and a vector with two
  // numbers instead of three.
  for (const char* component : {R"({"type": "MeshRenderer", "materials": [{"floats": {"_ZWrite": "on"}}]})",
                                R"({"type": "MeshRenderer", "bounds": {"middle": [0, 0, 0]}})",
                                R"({"type": "MeshRenderer", "bounds": {"size": [1, 1]}})"}) {
    // The exception type matters: any other exception fails the check too. The failure is not
    // fatal, so all three entries are tried.
    EXPECT_THROW(Load(std::string(R"({"objects": [{"name": "X", "components": [)") + component + "]}]}"),
                 Engine::DataError)
        << component;
  }
}

}  // namespace
