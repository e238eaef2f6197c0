// The box: its state table, taps that do nothing (before the level starts,
// while an item is out, twice in Empty), the throw and its arc, the one-item
// room, the guide level, the props told to act, an item without its front
// rotation, and camera tweens on a camera that goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenStore.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/InteractiveObject.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/StorageManager.h"

namespace {

using namespace LevelTest;
using BrevikSDKSlim::eGameState;
using Engine::GameObject;

// A prop that counts how often the emptied box told it to act.
class CountingProp : public Engine::MonoBehaviour, public InteractiveObject {
 public:
  int interactions = 0;
  void Interact() override { ++interactions; }
};

class BoxTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    Engine::Registry::Get().Component<CountingProp>("Test.Prop");
  }
  Engine::Animator& BoxAnimator() { return *Box().animator; }
  Engine::Camera& MainCamera() { return *Engine::Camera::main(); }
};

TEST_F(BoxTest, EachTapMovesTheBoxOneStepThroughItsStates) {
  PlaceRoom(BuildRoom({.items = {"Cup", "Vase"}}));
  StartLevel();
  struct Row {
    BoxState before;
    BoxState after;
    const char* animation;  // the state the box animator is in afterwards
    std::size_t taps;       // tap sounds so far
    bool itemOut;
  };
  const Row rows[] = {
      {BoxState::Pack, BoxState::Knife, "Box_Open_Knife", 2, false},  // the level start played one tap too
      {BoxState::Knife, BoxState::Unpack, "1tap_Open", 3, false},
      {BoxState::Unpack, BoxState::Unpack, "1tap_Open", 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ToString(row.before));
    ASSERT_EQ(Box().boxState, row.before);
    TapBox();
    EXPECT_EQ(Box().boxState, row.after);
    EXPECT_EQ(BoxAnimator().currentStateName(), row.animation);
    EXPECT_EQ(Played("Tap"), row.taps);
    EXPECT_EQ(Box().isObjectPlace, row.itemOut);
  }
  EXPECT_TRUE(Item("Cup")->activeSelf());
  EXPECT_FALSE(Item("Vase")->activeSelf());
  EXPECT_TRUE(Silhouette("Cup")->activeSelf());
}

TEST_F(BoxTest, TheFirstTapsZoomInThenOutWhileTheFirstThrowPulsesTheSameCameras) {
  PlaceRoom(BuildRoom({}));
  StartLevel();
  TapBox();  // Pack: zoom in to 52
  Seconds(0.6);
  EXPECT_NEAR(MainCamera().fieldOfView(), 52, 0.01);
  TapBox();  // Knife: no zoom
  EXPECT_NEAR(MainCamera().fieldOfView(), 52, 0.01);
  EXPECT_FALSE(Box().isOnceCamera);
  TapBox();  // first Unpack tap: zoom out to 60 and the 57-then-60 pulse, both at once
  EXPECT_TRUE(Box().isOnceCamera);
  Seconds(1.1);
  EXPECT_NEAR(MainCamera().fieldOfView(), 60, 0.01);
  EXPECT_FALSE(Engine::TweenStore::Current().IsTweeningTarget(&MainCamera()));
}

TEST_F(BoxTest, TheThrownItemFliesFromInsideTheBoxToTheHoverPointAndThenCanBePickedUp) {
  PlaceRoom(BuildRoom({}));
  StartLevel();
  OpenBox();
  GameObject* cup = Item("Cup");
  TapBox();
  const Engine::Vector3 down = Box().moveDownPosition->transform()->position();
  const Engine::Vector3 up = Box().moveUpPosition->transform()->position();
  EXPECT_FALSE(cup->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_TRUE(Box().particlesBoxUp->isPlaying());
  Seconds(0.5);
  const Engine::Vector3 midway = cup->transform()->position();
  EXPECT_GT(midway.y, (down.y + up.y) * 0.5f + 1);  // on the arc, well above the straight line
  const float midScale = cup->transform()->localScale().x;
  EXPECT_GT(midScale, 0.1f);
  EXPECT_LT(midScale, 0.9f);
  Seconds(0.6);
  EXPECT_LT(glm::length(cup->transform()->position() - up), 1e-3f);
  EXPECT_NEAR(cup->transform()->localScale().x, 1, 1e-4);
  const Engine::Vector3 front = cup->transform()->localEulerAngles();
  EXPECT_NEAR(front.y, 180, 0.05);
  EXPECT_TRUE(cup->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_TRUE(cup->GetComponent<Engine::Animator>()->enabled());
  EXPECT_NEAR(Box().rotationStartObj.y, 30, 0.05);
}

TEST_F(BoxTest, TapsBeforeTheLevelStartsDoNothing) {
  PlaceRoom(BuildRoom({}));
  // Without the welcome screen (it would start the level on the first tap).
  BrevikSDKSlim::MenuManagerBase::Instance().CloseMenuScreen("Screen_Welcome");
  const std::size_t tapsBefore = Played("Tap");
  TapBox();
  TapBox();
  Seconds(1);
  EXPECT_EQ(Box().boxState, BoxState::Pack);
  EXPECT_EQ(Played("Tap"), tapsBefore);
  EXPECT_FALSE(Item("Cup")->activeSelf());
  EXPECT_EQ(Loop().GameState, eGameState::Idle);
}

TEST_F(BoxTest, ATapWhileAnItemIsOutOnlyPlaysTheTapSound) {
  PlaceRoom(BuildRoom({.items = {"Cup", "Vase", "Lamp"}}));
  StartLevel();
  OpenBox();
  ThrowNext();
  const std::size_t taps = Played("Tap");
  TapBox();
  Seconds(1.1);
  EXPECT_EQ(Played("Tap"), taps + 1);
  EXPECT_FALSE(Item("Vase")->activeSelf());
  EXPECT_EQ(Box().dragObjs.size(), 3u);
}

TEST_F(BoxTest, ATapWhileThePreviousItemSnapsHomeThrowsTheNext) {
  PlaceRoom(BuildRoom({.items = {"Cup", "Vase"}}));
  StartLevel();
  OpenBox();
  ThrowNext();
  DragTo(Item("Cup"), Silhouette("Cup")->transform()->position());
  ASSERT_FALSE(Box().isObjectPlace);  // the snap has begun and cleared it
  ASSERT_TRUE(Silhouette("Cup")->activeSelf());  // still snapping
  TapBox();
  EXPECT_TRUE(Item("Vase")->activeSelf());
  EXPECT_TRUE(Box().isObjectPlace);
}

TEST_F(BoxTest, AOneItemRoomCompletesOneSecondAfterItsItemIsPlaced) {
  PlaceRoom(BuildRoom({.items = {"Cup"}}));
  StartLevel();
  OpenBox();
  ThrowNext();  // the third tap throws the only item
  Place("Cup");
  EXPECT_EQ(Box().boxState, BoxState::Empty);
  EXPECT_EQ(BoxAnimator().currentStateName(), "Box_Hide");
  EXPECT_TRUE(Box().isCompletionScheduled());
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  Seconds(0.6);
  EXPECT_EQ(Loop().GameState, eGameState::Playing);
  Seconds(0.5);
  EXPECT_EQ(Loop().GameState, eGameState::Finished);
  EXPECT_EQ(Box().boxState, BoxState::None);
  EXPECT_TRUE(Play().isLevelComplete);
  EXPECT_EQ(Played("LevelComplete"), 1u);
  EXPECT_EQ(Played("PlaceObject"), 1u);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Guide"), 1);
}

TEST_F(BoxTest, TwoTapsInEmptyCompleteTheLevelOnce) {
  PlaceRoom(BuildRoom({.items = {"Cup"}}));
  StartLevel();
  OpenBox();
  ThrowNext();
  Place("Cup");
  ASSERT_EQ(Box().boxState, BoxState::Empty);
  TapBox();
  TapBox();
  Seconds(1.5);
  EXPECT_EQ(Played("LevelComplete"), 1u);
  EXPECT_EQ(BrevikSDKSlim::StorageManager::Instance().TotalGameWins(), 1);
  EXPECT_EQ(BoxAnimator().playHistory().size(), 3u);  // knife, open, hide: the hide once
  TapBox();  // None ignores taps
  EXPECT_EQ(Box().boxState, BoxState::None);
}

TEST_F(BoxTest, TheGuideLevelShowsSilhouettesAndTheHandUntilTheFirstThrow) {
  ASSERT_FALSE(Engine::PlayerPrefs::HasKey("Guide"));
  PlaceRoom(BuildRoom({.items = {"Cup"}, .hand = true}));
  for (const auto& silhouette : Box().transparentObjs)
    EXPECT_TRUE(silhouette->GetComponent<Engine::MeshRenderer>()->enabled());
  GameObject* hand = Box().handGuide.get();
  StartLevel();
  OpenBox();
  EXPECT_TRUE(hand->activeSelf());
  ThrowNext();
  EXPECT_FALSE(hand->activeSelf());
  Place("Cup");
  Seconds(1.1);
  ASSERT_EQ(Engine::PlayerPrefs::GetInt("Guide"), 1);

  // A later room starts with hidden silhouettes and no hand.
  Engine::Runtime::Current().Destroy(Home().gameObject());
  Step();
  PlaceRoom(BuildRoom({.name = "Later", .items = {"Cup"}, .hand = true}));
  EXPECT_FALSE(Box().transparentObjs[0]->GetComponent<Engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(Box().handGuide->activeSelf());
}

TEST_F(BoxTest, TheEmptiedBoxTellsItsPropToAct) {
  PlaceRoom(BuildRoom({.items = {"Cup"}, .interactive = "Lamp"}));
  auto* prop = Home().transform()->Find("Lamp")->GetComponent<CountingProp>();
  StartLevel();
  OpenBox();
  ThrowNext();
  EXPECT_EQ(prop->interactions, 0);
  Place("Cup");
  EXPECT_EQ(prop->interactions, 1);
}

TEST_F(BoxTest, AnItemWithoutAFrontRotationIsThrownAndKeepsItsRotation) {
  PlaceRoom(BuildRoom({.items = {"Cup"}, .bareItems = {"Cup"}}));
  StartLevel();
  OpenBox();
  ThrowNext();
  GameObject* cup = Item("Cup");
  EXPECT_TRUE(cup->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_NEAR(cup->transform()->localEulerAngles().y, 30, 0.05);
  Place("Cup");
  EXPECT_EQ(Box().boxState, BoxState::Empty);
}

TEST_F(BoxTest, ACameraDestroyedDuringTheZoomAndThePulseEndsBothTweens) {
  PlaceRoom(BuildRoom({}));
  // A second camera in the loader's list that goes away mid-throw.
  GameObject* extra = GameObject::Create("Extra Camera");
  auto* camera = extra->AddComponent<Engine::Camera>();
  Loader().Cameras.push_back(camera);
  Play().cameras.push_back(camera);
  StartLevel();
  OpenBox();
  TapBox();  // zoom-out and pulse start on both cameras
  ASSERT_TRUE(Engine::TweenStore::Current().IsTweeningTarget(camera));
  Engine::Runtime::Current().Destroy(extra);
  Seconds(1.2);  // past the pulse's second half, which must not start on the gone camera
  EXPECT_FALSE(Loader().Cameras.back());
  EXPECT_NEAR(MainCamera().fieldOfView(), 60, 0.01);
  Place("Cup");
}

}  // namespace
