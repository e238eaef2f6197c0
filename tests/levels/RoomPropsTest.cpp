// The components that dress the rooms: a lamp lit by the emptied box, stars
// started by it, an object hidden by an animation event, a particle effect that
// switches its object off when it stops, the rotator at a slowed time scale,
// and the render queues given to see-through props and put back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestKit.h"
#include "RuntimeFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "src/levels/RendereQueueSetter.h"
#include "src/levels/RoomPropTypes.h"
#include "src/levels/RoomProps.h"
#include "src/levels/SimpleRotatorV2.h"
#include "src/levels/SnugHomeManager.h"

namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::Material;

// Passed to Step where a test turns frames into seconds, as in 30 frames for half a second.
constexpr double k_Frame = 1.0 / 60.0;

// Base for props tried one at a time, outside a real room: each is built from a JSON template or
// by AddComponent, then stepped by hand.
class RoomPropsTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Templates name their components by a type string, so the types must be registered before the
    // first Build.
    Levels::RegisterRoomPropTypes(Engine::Registry::Get());
    LoadGameScene();
    Step();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed build
  // comes back as null with its template printed, and the caller has to stop there.
  GameObject* Build(const Json& objectTemplate) {
    GameObject* built = Engine::Assets::Instantiate(objectTemplate);
    EXPECT_NE(built, nullptr) << objectTemplate.dump();
    return built;
  }
  static GameObject* Child(GameObject* parent, const std::string& path) {
    Engine::Transform* found = parent->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
  }
};

// ---------------------------------------------------------------- props of the emptied box

class LampInRoomTest : public LevelTest::LevelFixture {
 protected:
  // The same registration on top of the level fixture, since the lamp needs a room with a box that
  // can be emptied. It must come before PlaceRoom, which builds the lamp from its type name.
  void SetUp() override {
    LevelFixture::SetUp();
    Levels::RegisterRoomPropTypes(Engine::Registry::Get());
  }
};

TEST_F(LampInRoomTest, TheLampLightsWhenTheLastItemIsPlacedAndNotBefore) {
  // The kit's prop object given as the box's interactiveObject becomes the
  // lamp switch, with the light beside it.
  Json room = LevelTest::BuildRoom({.items = {"Cup", "Vase"}, .interactive = "LampSwitch"});
  // Replaces the whole component list of the kit's prop. The lamp is given as a path from the
  // room's root, so the light has to be a direct child of the room under exactly that name.
  for (Json& child : room["children"])
    if (child["name"] == "LampSwitch")
      child["components"] = Json::array({{{"type", "LampObject"}, {"lamp", "TestRoom/LampLight"}}});
  // Starts inactive, so that being active later can only come from the switch.
  room["children"].push_back({{"name", "LampLight"}, {"active", false}});
  PlaceRoom(room);
  GameObject* light = Home().transform()->Find("LampLight")->gameObject();
  StartLevel();
  OpenBox();
  ThrowNext();
  Place("Cup");
  EXPECT_FALSE(light->activeSelf()) << "an item is still to be placed";
  ThrowNext();
  Place("Vase");
  EXPECT_TRUE(light->activeSelf());
}

TEST_F(RoomPropsTest, StartObjectEnablesItsStarsAndPropsSkipMissingTargets) {
  GameObject* sky = GameObject::Create("Sky");
  StartObject* prop = sky->AddComponent<StartObject>();
  std::vector<Engine::Animator*> stars;
  // The list ends up as Star1, a destroyed star, Star2 and a null. Star2 comes after the destroyed
  // one, so a prop that stopped at the first missing target would leave it off.
  for (const char* name : {"Star1", "Gone", "Star2"}) {
    Engine::Animator* twinkle = GameObject::Create(name, sky->transform())->AddComponent<Engine::Animator>();
    twinkle->setStates({{.name = "Twinkle", .length = 1, .loop = true}});
    twinkle->setEnabled(false);
    stars.push_back(twinkle);
    prop->stars.push_back(twinkle);
  }
  prop->stars.push_back(nullptr);
  // The object goes at the end of the frame, so its pointer can still be read below; after the
  // Step both props hold references to something gone.
  Engine::Destroy(stars[1]->gameObject());
  LampObject* lamp = sky->AddComponent<LampObject>();
  lamp->lamp = stars[1]->gameObject();  // a lamp object that is gone
  Step();
  // A disabled animator stands still, so any time it shows later was gained after Interact.
  EXPECT_EQ(stars[0]->stateTime(), 0);

  prop->Interact();
  lamp->Interact();
  // Half a second against a limit of 0.4 leaves room for a start frame that does not animate.
  StepFor(0.5);
  for (Engine::Animator* star : {stars[0], stars[2]}) {
    EXPECT_TRUE(star->enabled());
    EXPECT_GT(star->stateTime(), 0.4) << "an enabled star animates";
  }
}

// ---------------------------------------------------------------- objects that switch themselves off

TEST_F(RoomPropsTest, ObjectOffCalledByAnAnimationEventHidesTheObjectAtThatFrame) {
  // The event holds just a function name; the AnimationEvent component on the same object is what
  // answers to ObjectOff.
  GameObject* puff = Build(
      {{"name", "Steam"},
       {"components",
        Json::array({{{"type", "Animator"},
                      {"states", Json::array({{{"name", "Puff"}, {"length", 1.0},
                                               {"events", Json::array({{{"time", 0.51}, {"function", "ObjectOff"}}})}}})}},
                     {{"type", "AnimationEvent"}}})}});
  ASSERT_NE(puff, nullptr);
  Engine::Animator* animator = puff->GetComponent<Engine::Animator>();
  // Runs up to the last frame before the event. With frames of 1/60 s it ends at about 0.5 s, as
  // one more frame would reach 0.517 and pass 0.51. Reading the animator's own time, rather than
  // counting frames, keeps this right whether or not the first frame counts.
  while (animator->stateTime() + k_Frame < 0.51) {
    ASSERT_TRUE(puff->activeSelf()) << "off too early, at " << animator->stateTime() << " s";
    Step(k_Frame);
  }
  Step(k_Frame);
  EXPECT_FALSE(puff->activeSelf());
  // The time stays within one frame of the event, so the object went off in the frame that crossed
  // it and not later.
  EXPECT_LT(animator->stateTime(), 0.51 + k_Frame);
}

TEST_F(RoomPropsTest, AStoppedParticleEffectSwitchesItsObjectOffOnlyWithACallBack) {
  struct Case {
    const char* name;
    bool callBack;
    bool activeAfterStop;
  };
  for (const Case& c : {Case{"with a call-back", true, false}, Case{"without one", false, true}}) {
    SCOPED_TRACE(c.name);
    // With stopAction None the effect itself leaves the object on, so a switch-off can only come
    // from the call-back. Emission lasts 0.5 s and a particle lives 0.3 s, so the last ones die at
    // about 0.8 s.
    Json components = Json::array({{{"type", "ParticleSystem"}, {"duration", 0.5}, {"loop", false},
                                    {"playOnAwake", false}, {"startLifetime", 0.3}, {"stopAction", "None"}}});
    if (c.callBack) components.push_back({{"type", "ParticlesCallBack"}});
    GameObject* effect = Build({{"name", "Sparkle"}, {"components", components}});
    ASSERT_NE(effect, nullptr);
    Engine::ParticleSystem* particles = effect->GetComponent<Engine::ParticleSystem>();
    particles->Play();
    StepFor(0.7);  // emission is over, the particles still live
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    // 0.9 s in all, past the death of the last particle; only now does the effect count as
    // stopped.
    StepFor(0.2);
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(effect->activeSelf(), c.activeAfterStop);
    Engine::Destroy(effect);
  }
}

// ---------------------------------------------------------------- rotator

TEST_F(RoomPropsTest, TheRotatorTurnsAboutItsOwnAxesWithScaledTime) {
  // Tilted by 90 degrees so that its own up axis differs from the world's. On an upright fan, a
  // turn about either axis would look the same.
  GameObject* fan = Build({{"name", "Fan"},
                           {"transform", {{"rotation", {90, 0, 0}}}},
                           {"components", Json::array({{{"type", "SimpleRotatorV2"}, {"Speed", 120},
                                                        {"RotationVector", {0, 1, 0}}}})}});
  ASSERT_NE(fan, nullptr);
  Engine::Time::setTimeScale(0.5f);
  // Spent before the starting rotation is read, so that all of the 30 counted frames turn the fan.
  Step(k_Frame);  // the rotator's start frame
  const Engine::Quaternion before = fan->transform()->localRotation();
  for (int i = 0; i < 30; ++i) Step(k_Frame);
  // 30 frames of 1/60 s at half speed: 0.25 s of game time, 30 degrees about
  // the fan's own (tilted) up axis.
  const Engine::Quaternion expected = before * Engine::Euler(0, 30, 0);
  const Engine::Quaternion now = fan->transform()->localRotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
  // allows about half a degree of difference.
  EXPECT_NEAR(std::fabs(glm::dot(now, expected)), 1.0f, 1e-5f);
  // The time scale is global, so it is put back for whatever runs next.
  Engine::Time::setTimeScale(1);
}

// ---------------------------------------------------------------- render queues

Json Glass(const std::string& name, const std::vector<int>& queues) {
  // Builds the template of a mesh with one material per queue, named by position: Mirror0,
  // Mirror1. Each one writes depth at first, so a switched-off _ZWrite can be told from an
  // untouched one.
  Json materials = Json::array();
  for (std::size_t i = 0; i < queues.size(); ++i)
    materials.push_back({{"name", name + std::to_string(i)}, {"renderQueue", queues[i]}, {"floats", {{"_ZWrite", 1}}}});
  return {{"name", name}, {"components", Json::array({{{"type", "MeshRenderer"}, {"materials", materials}}})}};
}

class RenderQueueTest : public RoomPropsTest {
 protected:
  // Listed in this order: Mirror (2 materials), a plain object, a missing
  // entry, an object whose renderer has no material, Screen (1), Cabinet (3).
  void SetUp() override {
    RoomPropsTest::SetUp();
    Json children = Json::array({Glass("Mirror", {3000, -1}), {{"name", "Plain"}},
                                 {{"name", "Bare"}, {"components", Json::array({{{"type", "MeshRenderer"}}})}},
                                 Glass("Screen", {2450}), Glass("Cabinet", {2500, 2600, 2700})});
    // Changes the template, so it has to happen before Build turns it into materials.
    children[0]["components"][0]["materials"][1]["floats"]["_ZWrite"] = 0;  // Mirror's second already writes no depth
    m_Root = Build({{"name", "Bath"},
                    {"components", Json::array({{{"type", "RendereQueueSetter"},
                                                 {"objectsToModify", {"Bath/Mirror", "Bath/Plain", nullptr, "Bath/Bare",
                                                                      "Bath/Screen", "Bath/Cabinet"}}}})},
                    {"children", children}});
    ASSERT_NE(m_Root, nullptr);
    m_Setter = m_Root->GetComponent<RendereQueueSetter>();
  }

  // Valid for children that have a renderer; Plain has none and must not be passed.
  Engine::Renderer& RendererOf(const std::string& name) { return *Child(m_Root, name)->GetComponent<Engine::Renderer>(); }
  // Reads the materials the renderer holds at this moment, so instances made by the setter are
  // seen in place of the ones it was built with.
  std::vector<int> Queues(const std::string& name) {
    std::vector<int> out;
    for (const auto& m : RendererOf(name).sharedMaterials()) out.push_back(m->renderQueue());
    return out;
  }
  std::vector<int> ZWrites(const std::string& name) {
    std::vector<int> out;
    for (const auto& m : RendererOf(name).sharedMaterials()) out.push_back(m->GetInt("_ZWrite"));
    return out;
  }
  using Ints = std::vector<int>;

  GameObject* m_Root = nullptr;
  RendereQueueSetter* m_Setter = nullptr;
};

TEST_F(RenderQueueTest, TheListedObjectsDrawInListOrderFrom2000WithoutDepthWrites) {
  // The setter does its work at its start, in the first frame after the build.
  Step();
  EXPECT_TRUE(m_Setter->isInitialized);
  EXPECT_EQ(Queues("Mirror"), (Ints{2000, 2001}));
  EXPECT_EQ(Queues("Screen"), (Ints{2002}));
  // One counter runs over the whole list: Mirror takes 2000 and 2001, Screen 2002, Cabinet 2003
  // and 2004. Plain, the null entry and Bare use up no number. Two materials at most are changed
  // per object, so Cabinet's third keeps 2700.
  EXPECT_EQ(Queues("Cabinet"), (Ints{2003, 2004, 2700}));
  EXPECT_EQ(ZWrites("Mirror"), (Ints{0, 0}));
  EXPECT_EQ(ZWrites("Screen"), (Ints{0}));
  EXPECT_EQ(ZWrites("Cabinet"), (Ints{0, 0, 1}));
  // One record for each changed material: two of Mirror, one of Screen, two of Cabinet.
  EXPECT_EQ(m_Setter->originalRenderQueues.size(), 5u);
  const auto& mirror = RendererOf("Mirror").sharedMaterials();
  // Mirror's second material was given -1, which stands for the shader's own queue; the record
  // holds the resolved 2000, not the -1.
  EXPECT_EQ(m_Setter->originalRenderQueues.at(mirror[1]), 2000) << "the queue its shader gave";
  EXPECT_TRUE(m_Setter->originalZWriteSettings.at(mirror[0]));
  EXPECT_FALSE(m_Setter->originalZWriteSettings.at(mirror[1]));
}

TEST_F(RenderQueueTest, ResetPutsBackOneObjectAndOnlyOnceTheQueuesWereApplied) {
  m_Setter->ResetRenderQueueForSceneObject(Child(m_Root, "Mirror"));  // before start: nothing recorded
  EXPECT_FALSE(m_Setter->isInitialized);
  EXPECT_EQ(Queues("Mirror"), (Ints{3000, 2000}));
  Step();

  m_Setter->ResetRenderQueueForSceneObject(Child(m_Root, "Mirror"));
  EXPECT_EQ(Queues("Mirror"), (Ints{3000, 2000}));
  EXPECT_EQ(ZWrites("Mirror"), (Ints{1, 0}));
  // Putting Mirror back does not renumber the others: they keep the places they got at the start.
  EXPECT_EQ(Queues("Screen"), (Ints{2002}));
  EXPECT_EQ(Queues("Cabinet"), (Ints{2003, 2004, 2700}));
  // An object without a renderer, one without materials and a null are passed over quietly.
  for (const char* name : {"Plain", "Bare"}) m_Setter->ResetRenderQueueForSceneObject(Child(m_Root, name));
  m_Setter->ResetRenderQueueForSceneObject(nullptr);

  // A material put in after the start has no record: reset leaves it as it is.
  auto fresh = std::make_shared<Material>("Fresh");
  fresh->setRenderQueue(3100);
  RendererOf("Screen").setSharedMaterials({});
  RendererOf("Screen").setSharedMaterials({fresh});
  m_Setter->ResetRenderQueueForSceneObject(Child(m_Root, "Screen"));
  // Records belong to materials, not to objects. Screen was handled at the start, but this
  // material was not, so there is nothing to put back.
  EXPECT_EQ(fresh->renderQueue(), 3100);
  EXPECT_EQ(fresh->GetInt("_ZWrite"), 0);
}

TEST_F(RoomPropsTest, AMaterialSharedByTwoListedRenderersIsInstancedForEach) {
  // Both panes begin with the very same material, so numbering it in place would leave them with
  // one queue between them.
  auto shared = std::make_shared<Material>("Glass");
  shared->setRenderQueue(3000);
  shared->SetInt("_ZWrite", 1);
  GameObject* root = GameObject::Create("Panes");
  std::vector<Engine::Renderer*> panes;
  RendereQueueSetter* setter = root->AddComponent<RendereQueueSetter>();
  for (const char* name : {"Left", "Right"}) {
    auto* pane = GameObject::Create(name, root->transform())->AddComponent<Engine::MeshRenderer>();
    pane->setSharedMaterials({shared});
    panes.push_back(pane);
    setter->objectsToModify.push_back(pane->gameObject());
  }
  Step();
  // The original is untouched: other renderers using it would look as before.
  EXPECT_EQ(shared->renderQueue(), 3000);
  EXPECT_EQ(shared->GetInt("_ZWrite"), 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(panes[i]->sharedMaterials()[0], shared);
    EXPECT_EQ(panes[i]->sharedMaterials()[0]->renderQueue(), 2000 + i);
  }
  // Each instance has its own record, so the left pane goes back to 3000 while the right one stays
  // at 2001.
  setter->ResetRenderQueueForSceneObject(panes[0]->gameObject());
  EXPECT_EQ(panes[0]->sharedMaterials()[0]->renderQueue(), 3000);
  EXPECT_EQ(panes[0]->sharedMaterials()[0]->GetInt("_ZWrite"), 1);
  EXPECT_EQ(panes[1]->sharedMaterials()[0]->renderQueue(), 2001);
  EXPECT_EQ(panes[1]->sharedMaterials()[0]->GetInt("_ZWrite"), 0);
}

}  // namespace
