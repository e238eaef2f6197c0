// The shipped rooms: each key of the loader's list loads a room whose box,
// items and silhouettes fit together, and which plays through with touches;
// and the props that dress them act (the lamp, the fan and stars, the glass,
// the steam, the place particles that switch themselves off).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTestKit.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/RendereQueueSetter.h"
#include "src/levels/RoomProps.h"
#include "src/levels/RotationValueObj.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::eGameState;

// Plays the shipped rooms by index through the real loader, so a mistake in a room's data shows up
// here. The parameterised test checks a room's structure first, because the touch helpers rely on
// it, and then plays the room to its end. The props tests further down enter one particular room
// each and look at its dressing before and after the moment that sets it off. Throughout,
// EnterRoom comes before Box, Home or Prop, and StartLevel before the box is opened.
class RoomContentTest : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoomContentTest, TheRoomFitsTogetherAndPlaysThroughWithTouches) {
  const int index = GetParam();
  EnterRoom(index);
  ASSERT_TRUE(Loader().lastLoadError().empty()) << Loader().lastLoadError();
  BoxObjectsThorw& box = Box();
  ASSERT_GE(box.dragObjs.size(), 3u);
  // Item i and silhouette i are read with one index below, so unequal lists must stop the test
  // here.
  ASSERT_EQ(box.dragObjs.size(), box.transparentObjs.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < box.dragObjs.size(); ++i) {
    Engine::GameObject* item = box.dragObjs[i].get();
    Engine::GameObject* silhouette = box.transparentObjs[i].get();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(silhouette, nullptr);
    SCOPED_TRACE(item->name());
    EXPECT_EQ(item->name(), silhouette->name());
    // The kit's Item, Silhouette and Place take a name, so a name used twice would make them
    // ambiguous.
    EXPECT_TRUE(names.insert(item->name()).second) << "two items share a name";
    // The expected layers come from the names GamePlay holds, so renaming a layer there without
    // changing the rooms fails here.
    EXPECT_EQ(item->layer(), Engine::LayerMask::NameToLayer(Play().layerDragObj));
    EXPECT_EQ(silhouette->layer(), Engine::LayerMask::NameToLayer(Play().layerTransparentObj));
    EXPECT_NE(item->GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_NE(item->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_NE(item->GetComponent<RotationValueObj>(), nullptr);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(silhouette->activeSelf());
  }
  for (const char* state : {"Box_Open_Knife", "1tap_Open", "Box_Hide"}) EXPECT_TRUE(box.animator->HasState(state)) << state;
  EXPECT_GT(Home().timer, 0);
  // Exact equality holds because the level has not started: the countdown must not have moved
  // during loading.
  EXPECT_EQ(Home().timer, static_cast<float>(Home().totalTime));
  // The effect played on every placement ends by itself and its object goes
  // off through its call-back.
  Engine::GameObject* effectObject = box.particles.get();
  ASSERT_NE(effectObject, nullptr);
  Engine::ParticleSystem* effect = effectObject->GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->loop());
  EXPECT_NE(effectObject->GetComponent<ParticlesCallBack>(), nullptr);
  // Counted before play, so the expected number of effect plays does not depend on what the list
  // holds afterwards.
  const int items = static_cast<int>(box.dragObjs.size());

  StartLevel();
  PlayThrough();
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
  // Time left over shows that the room can be finished within its own countdown.
  EXPECT_GT(Home().timer, 0);
  EXPECT_EQ(effect->playCount(), items);
  EXPECT_FALSE(effectObject->activeSelf());
}

// These are loader indices. A room added to the list is covered once its index is added here.
INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomContentTest, ::testing::Values(0, 1, 2, 3, 4));

class RoomPropsContentTest : public LevelFixture {
 protected:
  // The path is relative to the object that carries SnugHomeManager. A missing object records a
  // failure but does not end the test, and null comes back, so a caller should assert on the
  // result before using it.
  Engine::GameObject* Prop(const std::string& path) {
    Engine::Transform* found = Home().transform()->Find(path);
    if (found == nullptr) ADD_FAILURE() << "no object " << path << " in the room";
    return found != nullptr ? found->gameObject() : nullptr;
  }
};

TEST_F(RoomPropsContentTest, ThePlaceParticlesGoOffSoonAfterAPlacement) {
  EnterRoom(1);
  Engine::GameObject* effect = Box().particles.get();
  StartLevel();
  OpenBox();
  // Taken before the throw: the front of the list is the item that comes out first, and Place
  // needs its name.
  const std::string first = Box().dragObjs.front()->name();
  ThrowNext();
  Place(first);
  EXPECT_TRUE(effect->activeSelf());
  Seconds(1);  // 0.5 s of emission and 0.3 s of particle life
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(RoomPropsContentTest, TheLivingRoomLampLightsOnceTheBoxIsEmpty) {
  EnterRoom(0);
  Engine::GameObject* light = Prop("FloorLamp/LampLight");
  ASSERT_NE(light, nullptr);
  // The lamp must be the box's interactiveObject; this ties the light to the box and not to some
  // other trigger.
  ASSERT_EQ(Box().interactiveObject.get(), Prop("FloorLamp"));
  EXPECT_FALSE(light->activeSelf());
  StartLevel();
  PlayThrough();
  EXPECT_TRUE(light->activeSelf());
}

TEST_F(RoomPropsContentTest, TheStudyFanTurnsAndItsStarsTwinkleOnceTheBoxIsEmpty) {
  EnterRoom(4);
  Engine::GameObject* blades = Prop("CeilingFan/Blades");
  ASSERT_NE(blades, nullptr);
  const Engine::Quaternion before = blades->transform()->localRotation();
  Seconds(0.5);  // 180 degrees a second about the blades' own up axis
  // Half a second at 180 degrees a second is 90 degrees. Multiplying on the right turns about the
  // blades' local axis. The absolute value is needed because q and -q are the same rotation, so a
  // dot product of 1 or -1 both mean a match.
  EXPECT_NEAR(std::fabs(glm::dot(blades->transform()->localRotation(), before * Engine::Euler(0, 90, 0))), 1.0f, 1e-4f);

  std::vector<Engine::Animator*> stars;
  Prop("Stars")->GetComponentsInChildren(stars);
  ASSERT_EQ(stars.size(), 3u);
  for (Engine::Animator* star : stars) EXPECT_FALSE(star->enabled());
  StartLevel();
  PlayThrough();
  for (Engine::Animator* star : stars) EXPECT_TRUE(star->enabled()) << star->gameObject()->name();
}

TEST_F(RoomPropsContentTest, TheBathroomGlassDrawsInOrderAndTheSteamHidesItself) {
  EnterRoom(3);
  // Mirror has two materials and ShowerScreen one, numbered on from each other: 2000, 2001, then
  // 2002. Comparing whole vectors checks the count and the order together.
  const struct {
    const char* path;
    std::vector<int> queues;
  } glass[] = {{"Glass/Mirror", {2000, 2001}}, {"Glass/ShowerScreen", {2002}}};
  for (const auto& pane : glass) {
    SCOPED_TRACE(pane.path);
    Engine::GameObject* object = Prop(pane.path);
    ASSERT_NE(object, nullptr);
    std::vector<int> queues;
    for (const auto& material : object->GetComponent<Engine::Renderer>()->sharedMaterials()) {
      queues.push_back(material->renderQueue());
      // With depth writes off, the depth buffer does not settle which pane is in front, so the
      // drawing order rests on the queue numbers.
      EXPECT_EQ(material->GetInt("_ZWrite"), 0);
    }
    EXPECT_EQ(queues, pane.queues);
  }
  EXPECT_TRUE(Prop("Glass")->GetComponent<RendereQueueSetter>()->isInitialized);

  Engine::GameObject* steam = Prop("SteamPuff");
  ASSERT_NE(steam, nullptr);
  EXPECT_TRUE(steam->activeSelf()) << "the puff shows as the room opens";
  // The 3 second limit and the check below bracket the puff's life: it must last at least 2
  // seconds of its animation and be gone by 3.
  StepUntil([&] { return !steam->activeSelf(); }, 3);
  EXPECT_GE(steam->GetComponent<Engine::Animator>()->stateTime(), 2.0);
}

}  // namespace
