// Dragging and placing: a drop on the matching silhouette snaps the item home
// with its effects, a drop elsewhere or on another silhouette sends it back, a
// ray through two silhouettes finds the named one behind the first, only one
// finger drags at a time, and placement acts on the item actually dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServiceJournal.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GamePlay.h"
#include "src/levels/SnugHomeManager.h"

namespace {

using namespace LevelTest;
using Engine::GameObject;
using Engine::Vector3;

class DragTest : public LevelFixture {
 protected:
  // A room of three items, open, with the first one hovering.
  void SetUpRoomWithCupOut() {
    PlaceRoom(BuildRoom({.items = {"Cup", "Vase", "Lamp"}}));
    StartLevel();
    OpenBox();
    ThrowNext();
  }
  Vector3 Hover() { return Box().moveUpPosition->transform()->position(); }
  Vector3 At(GameObject* object) { return object->transform()->position(); }
  bool NearlyAt(GameObject* object, const Vector3& point) { return glm::length(At(object) - point) < 1e-3f; }
};

TEST_F(DragTest, ADropOnItsSilhouetteSnapsTheItemHomeWithItsEffects) {
  SetUpRoomWithCupOut();
  GameObject* cup = Item("Cup");
  GameObject* home = Silhouette("Cup");
  Place("Cup");
  EXPECT_TRUE(NearlyAt(cup, At(home)));
  EXPECT_NEAR(cup->transform()->localEulerAngles().y, home->transform()->localEulerAngles().y, 0.05);
  EXPECT_NEAR(cup->transform()->localScale().x, 1, 1e-4);
  EXPECT_FALSE(home->activeSelf());
  EXPECT_FALSE(cup->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_FALSE(home->GetComponent<Engine::BoxCollider>()->enabled());
  EXPECT_FALSE(cup->GetComponent<Engine::Animator>()->enabled());
  std::vector<Engine::Outline*> outlines;
  cup->GetComponentsInChildren(outlines, true);
  ASSERT_EQ(outlines.size(), 2u);
  for (auto* outline : outlines) EXPECT_FALSE(outline->enabled());
  GameObject* effect = Box().particles.get();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(NearlyAt(effect, At(cup) + Vector3(0, 0, -0.5f)));
  EXPECT_EQ(effect->GetComponent<Engine::ParticleSystem>()->playCount(), 1);
  EXPECT_EQ(Played("PlaceObject"), 1u);
  ASSERT_EQ(Box().dragObjs.size(), 2u);
  EXPECT_EQ(Box().dragObjs[0]->name(), "Vase");
  EXPECT_EQ(Box().transparentObjs[0]->name(), "Vase");
  EXPECT_EQ(Box().boxState, BoxState::Unpack);
}

TEST_F(DragTest, ADropAwayFromItsSilhouetteSendsTheItemBackToTheHoverPoint) {
  SetUpRoomWithCupOut();
  GameObject* cup = Item("Cup");
  struct Case {
    const char* name;
    bool otherSilhouetteShown;  // the Vase's silhouette is active where the cup is dropped
  };
  for (const Case& c : {Case{"empty wall", false}, Case{"another silhouette", true}}) {
    SCOPED_TRACE(c.name);
    Silhouette("Vase")->SetActive(c.otherSilhouetteShown);
    DragTo(cup, At(Silhouette("Vase")));
    Seconds(0.3);
    EXPECT_TRUE(NearlyAt(cup, Hover()));
    EXPECT_NEAR(cup->transform()->localEulerAngles().y, 180, 0.05);  // facing the player again
    EXPECT_TRUE(cup->GetComponent<Engine::BoxCollider>()->enabled());
    EXPECT_TRUE(cup->GetComponent<Engine::Animator>()->enabled());
    EXPECT_EQ(Box().dragObjs.size(), 3u);
    EXPECT_TRUE(Silhouette("Cup")->activeSelf());
    EXPECT_EQ(Played("PlaceObject"), 0u);
  }
  Silhouette("Vase")->SetActive(false);
  Place("Cup");  // nothing was lost
  EXPECT_EQ(Box().dragObjs.size(), 2u);
}

TEST_F(DragTest, ARayThroughTwoSilhouettesPlacesTheItemOnTheOneBearingItsName) {
  SetUpRoomWithCupOut();
  // The vase's silhouette stands right in front of the cup's.
  GameObject* vase = Silhouette("Vase");
  vase->transform()->setPosition(At(Silhouette("Cup")) + Vector3(0, 0, -0.5f));
  vase->SetActive(true);
  Place("Cup");
  EXPECT_TRUE(NearlyAt(Item("Cup"), At(Silhouette("Cup"))));
  EXPECT_EQ(Box().dragObjs.size(), 2u);
}

TEST_F(DragTest, PickingUpTurnsTheItemBackAndItFollowsTheFingerInTheHoverPlane) {
  SetUpRoomWithCupOut();
  GameObject* cup = Item("Cup");
  Finger().Down(3, ScreenOf(At(cup)));
  Step();
  EXPECT_TRUE(Play().isDrag);
  EXPECT_EQ(Play().draggingFingerId, 3);
  EXPECT_EQ(Play().dragObj.get(), cup);
  EXPECT_FALSE(cup->GetComponent<Engine::Animator>()->enabled());
  Finger().MoveTo(3, ScreenOf(At(cup)) + Engine::Vector2(-200, 150));
  Seconds(0.3);
  EXPECT_NEAR(cup->transform()->localEulerAngles().y, 30, 0.05);  // its rotation from before the throw
  EXPECT_NEAR(At(cup).z, Hover().z, 1e-4);
  EXPECT_LT(At(cup).x, Hover().x - 0.5f);
  Finger().Lift(3);
  Frames(2);
  EXPECT_FALSE(Play().isDrag);
  EXPECT_EQ(Play().draggingFingerId, -1);
  EXPECT_FALSE(Play().dragObj);
}

TEST_F(DragTest, ATouchThatMissesTheItemStartsNoDrag) {
  SetUpRoomWithCupOut();
  Finger().Down(0, ScreenOf(At(Item("Cup")) + Vector3(1.5f, 0, 0)));
  Step();
  EXPECT_FALSE(Play().isDrag);
  Finger().Lift(0);
  Frames(2);
  Place("Cup");  // the next touch may try again
  EXPECT_EQ(Box().dragObjs.size(), 2u);
}

TEST_F(DragTest, ASecondFingerIsIgnoredWhileTheFirstDrags) {
  SetUpRoomWithCupOut();
  GameObject* cup = Item("Cup");
  Finger().Down(0, ScreenOf(At(cup)));
  Step();
  // The second finger lands on the same item, moves, and lifts over the silhouette.
  Finger().Down(1, ScreenOf(At(cup)));
  Step();
  EXPECT_EQ(Play().draggingFingerId, 0);
  const Vector3 before = At(cup);
  Finger().MoveTo(1, ScreenOf(At(Silhouette("Cup"))));
  Step();
  EXPECT_TRUE(NearlyAt(cup, before));
  Finger().Lift(1);
  Frames(2);
  EXPECT_TRUE(Play().isDrag);
  EXPECT_EQ(Box().dragObjs.size(), 3u);
  // The first finger still carries it home.
  const Engine::Vector2 target = ScreenOf(At(Silhouette("Cup")));
  Engine::Vector2 at = ScreenOf(before);
  for (int i = 0; i < 4; ++i) {
    at += target - ScreenOf(At(cup));
    Finger().MoveTo(0, at);
    Step();
  }
  Finger().Lift(0);
  Seconds(0.3);
  EXPECT_EQ(Box().dragObjs.size(), 2u);
  EXPECT_TRUE(NearlyAt(cup, At(Silhouette("Cup"))));
}

TEST_F(DragTest, ADropActsOnTheDraggedItemEvenWhenTheCurrentOneWasPlacedMeanwhile) {
  SetUpRoomWithCupOut();
  GameObject* cup = Item("Cup");
  GameObject* vase = Item("Vase");
  const Vector3 vaseInTheBox = At(vase);
  Finger().Down(0, ScreenOf(At(cup)));
  Step();
  // The current item is placed while the finger still holds it (as the hint
  // does); the next entry is now the vase, still in the box.
  Box().MovePositionObj();
  ASSERT_EQ(Box().dragObjs.front().get(), vase);
  Finger().MoveTo(0, ScreenOf(At(cup)) + Engine::Vector2(300, 0));
  Step();
  Finger().Lift(0);
  Step();
  ASSERT_FALSE(Play().isDrag);
  Seconds(0.5);
  // The drop concerned the cup, already on its way home: the vase is left alone.
  EXPECT_TRUE(NearlyAt(cup, At(Silhouette("Cup"))));
  EXPECT_TRUE(NearlyAt(vase, vaseInTheBox));
  EXPECT_FALSE(vase->GetComponent<Engine::BoxCollider>()->enabled() && vase->activeSelf());
  EXPECT_EQ(Box().dragObjs.size(), 2u);
  ThrowNext();  // and is thrown as usual
  EXPECT_TRUE(NearlyAt(vase, Box().moveUpPosition->transform()->position()));
}

TEST_F(DragTest, PlacingWithNoItemLeftDoesNothing) {
  PlaceRoom(BuildRoom({.items = {"Cup"}}));
  StartLevel();
  PlayThrough();
  ASSERT_TRUE(Box().dragObjs.empty());
  Box().MovePositionObj();
  Box().defaultDragObjPos();
  Box().RotationDragObj(Vector3(0, 90, 0), 0.25f);
  Seconds(0.5);
  EXPECT_EQ(Played("PlaceObject"), 1u);
  EXPECT_EQ(Played("LevelComplete"), 1u);
}

TEST_F(DragTest, ThePickUpAndThePlacementEachGiveALightHaptic) {
  SetUpRoomWithCupOut();
  Engine::Services::ServiceJournal::Get().Clear();
  Place("Cup");
  const auto calls = Engine::Services::ServiceJournal::Get().CallsOf("haptics");
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) {
    EXPECT_EQ(call.arguments["kind"], static_cast<int>(Engine::Services::HapticPreset::LightImpact));
    EXPECT_EQ(call.arguments["defaultToRegularVibrate"], false);
    EXPECT_EQ(call.arguments["allowVibrationOnLegacyDevices"], true);
  }
}

}  // namespace
