// Pointer dispatch to widgets: the top-most widget under the pointer gets the
// press, a click needs the press and the release on the same widget, drags
// come in order, and a press over a widget never reaches the room behind it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::Button;
using Engine::Canvas;
using Engine::CanvasGroup;
using Engine::EventSystem;
using Engine::GameObject;
using Engine::Image;
using Engine::Input;
using Engine::PointerEventData;
using Engine::ScriptedInputSource;
using Engine::Vector2;
using Strings = std::vector<std::string>;

// Records "<object>.OnMouseDown" when the room's collider is tapped, then runs
// what the test gave it to do.
class RoomTapTarget : public Engine::MonoBehaviour {
 public:
  std::function<void()> onTap;
  void OnMouseDown() override {
    Record(gameObject()->name() + ".OnMouseDown");
    if (onTap) onTap();
  }
};

// A camera at (0, 0, -10) looking at a box in the middle of the screen (pixel
// 540, 960). Over it, canvas "Back" holds two buttons: A (x 440..640) and B
// (x 590..790), B later and so on top where they overlap (x 590..640); each has
// a label over its left part. Canvas "Front", later still, holds button C
// (x 740..940), over B's right part. Everything spans y 910..1010.
constexpr const char* k_Scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"name": "Box", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Test.RoomTapTarget"}]},
  {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "A", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 0]},
       {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "sizeDelta": [50, 100], "anchoredPosition": [-75, 0]}, {"type": "Text", "text": "A"}]}]},
    {"name": "B", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [150, 0]},
       {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "C", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [300, 0]},
       {"type": "Image"}, {"type": "Button"}]}]}
]})";

const Vector2 k_OnlyA(520, 960);  // right of A's label
const Vector2 k_AAndB(615, 960);
const Vector2 k_BAndC(765, 960);
const Vector2 k_OnlyC(900, 960);
const Vector2 k_Nothing(540, 300);

class UiDispatchTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterCameraTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterUiTypes();
    Engine::Registry::Get().Component<RoomTapTarget>("Test.RoomTapTarget");
    m_Script = &Input::UseSource<ScriptedInputSource>();
    LoadScene();
  }
  void TearDown() override {
    Engine::LayerMask::ResetNames();
    CoreFixture::TearDown();
  }

  void LoadScene() {
    Load(k_Scene);
    for (const char* name : {"Back/A", "Back/B", "Front/C"}) Watch(name);
    Step();
    TakeCalls();
  }
  // Records each event of the button as "<name>.<event>".
  void Watch(const std::string& path) {
    Button* button = ButtonAt(path);
    const std::string name = button->gameObject()->name();
    button->onClick += [name] { Record(name + ".Click"); };
    button->onPointerDown += [name](const PointerEventData&) { Record(name + ".Down"); };
    button->onPointerUp += [name](const PointerEventData&) { Record(name + ".Up"); };
    button->onBeginDrag += [name](const PointerEventData&) { Record(name + ".BeginDrag"); };
    button->onDrag += [name](const PointerEventData&) { Record(name + ".Drag"); };
    button->onEndDrag += [name](const PointerEventData&) { Record(name + ".EndDrag"); };
  }
  Button* ButtonAt(const std::string& path) { return Find(path)->GetComponent<Button>(); }
  ScriptedInputSource& script() { return *m_Script; }
  // A finger tap at a point: down in one frame, up in the next.
  Strings TapAt(Vector2 point, int finger = 0) {
    script().Tap(finger, point);
    Steps(2);
    return TakeCalls();
  }

 private:
  ScriptedInputSource* m_Script = nullptr;
};

TEST_F(UiDispatchTest, TheTopMostWidgetUnderThePointerTakesThePress) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    Vector2 point;
    Strings calls;
  };
  const Strings clickA{"A.Down", "A.Up", "A.Click"};
  const Strings clickB{"B.Down", "B.Up", "B.Click"};
  const Strings clickC{"C.Down", "C.Up", "C.Click"};
  const std::vector<Case> cases = {
      {"only A there", nullptr, k_OnlyA, clickA},
      {"A's label passes the press to A", nullptr, {430 + 40, 1000}, clickA},
      {"B is the later sibling", nullptr, k_AAndB, clickB},
      {"the later canvas at equal order", nullptr, k_BAndC, clickC},
      {"only C there", nullptr, k_OnlyC, clickC},
      {"a higher order beats the later canvas",
       [this] { Find("Back")->GetComponent<Canvas>()->setSortingOrder(1); }, k_BAndC, clickB},
      {"an order below the earlier canvas",
       [this] { Find("Front")->GetComponent<Canvas>()->setSortingOrder(-1); }, k_BAndC, clickB},
      {"B inactive uncovers A", [this] { Find("Back/B")->SetActive(false); }, k_AAndB, clickA},
      {"B's image disabled uncovers A",
       [this] { Find("Back/B")->GetComponent<Image>()->setEnabled(false); }, k_AAndB, clickA},
      {"B's image no raycast target", [this] { Find("Back/B")->GetComponent<Image>()->setRaycastTarget(false); },
       k_AAndB, clickA},
      {"the back canvas disabled", [this] { Find("Back")->GetComponent<Canvas>()->setEnabled(false); }, k_OnlyA,
       {"Box.OnMouseDown"}},
      {"nothing there", nullptr, k_Nothing, {}},
  };
  for (const Case& c : cases) {
    LoadScene();
    if (c.setup) c.setup();
    EXPECT_EQ(TapAt(c.point), c.calls) << c.name;
  }
}

TEST_F(UiDispatchTest, AClickNeedsThePressAndTheReleaseOnTheSameWidget) {
  // Down on A, up on B: neither clicks; A hears its release.
  script().Down(0, k_OnlyA);
  Step();
  script().MoveTo(0, k_OnlyC);
  Step();
  script().Lift(0);
  Steps(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"}));

  // Away and back before the release: a click.
  script().Down(0, k_OnlyA);
  Step();
  script().MoveTo(0, k_Nothing);
  Step();
  script().MoveTo(0, k_OnlyA + Vector2(5, 0));
  Step();
  script().Lift(0);
  Steps(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.Click", "A.EndDrag"}));

  // A cancelled touch never clicks.
  script().Down(0, k_OnlyA);
  Step();
  script().Cancel(0);
  Steps(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A.Down", "A.Up"}));

  // Two fingers at once, each on its own button, and the mouse.
  script().Down(1, k_OnlyA).Down(2, k_OnlyC);
  Step();
  script().Lift(2);
  Step();
  script().Lift(1);
  Step();
  script().Click(k_AAndB);
  Steps(3);
  EXPECT_EQ(TakeCalls(),
            (Strings{"A.Down", "C.Down", "C.Up", "C.Click", "A.Up", "A.Click", "B.Down", "B.Up", "B.Click"}));
}

TEST_F(UiDispatchTest, DragsBeginPastTheThresholdAndComeInOrder) {
  std::vector<PointerEventData> drags;
  Button* a = ButtonAt("Back/A");
  a->onBeginDrag += [&](const PointerEventData& e) { drags.push_back(e); };
  a->onDrag += [&](const PointerEventData& e) { drags.push_back(e); };
  a->onEndDrag += [&](const PointerEventData& e) { drags.push_back(e); };

  script().Down(4, k_OnlyA);
  Step();
  script().MoveTo(4, k_OnlyA + Vector2(6, 0));  // under the 10-pixel threshold
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Down"}));
  script().MoveTo(4, k_OnlyA + Vector2(6, 8));  // 10 pixels from the press
  Step();
  Step();  // holding still: nothing
  script().MoveTo(4, k_OnlyA + Vector2(30, 8));
  Step();
  script().Lift(4);
  Steps(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "A.Click", "A.EndDrag"}));

  ASSERT_EQ(drags.size(), 4u);
  EXPECT_EQ(drags[0].pointerId, 4);
  EXPECT_EQ(drags[0].pressPosition, k_OnlyA);
  EXPECT_EQ(drags[0].position, k_OnlyA + Vector2(6, 8));
  EXPECT_EQ(drags[0].delta, Vector2(0, 8)) << "the move of that frame";
  EXPECT_EQ(drags[1].delta, Vector2(0, 8)) << "the first drag comes with the begin";
  EXPECT_EQ(drags[2].delta, Vector2(24, 0));
  EXPECT_EQ(drags[3].position, k_OnlyA + Vector2(30, 8));
  EXPECT_TRUE(drags[3].dragging);

  // The mouse is pointer -1.
  drags.clear();
  script().MouseMoveTo(k_OnlyA).MouseDown();
  Step();
  script().MouseMoveTo(k_OnlyA + Vector2(40, 0));
  Step();
  script().MouseUp();
  Steps(2);
  ASSERT_EQ(drags.size(), 3u);
  EXPECT_EQ(drags[0].pointerId, PointerEventData::k_MousePointerId);
}

TEST_F(UiDispatchTest, WidgetsThatCannotBeUsedStillTakeThePointer) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    Vector2 point;
    Strings calls;
  };
  const std::vector<Case> cases = {
      {"A not interactable", [this] { ButtonAt("Back/A")->setInteractable(false); }, k_OnlyA, {}},
      {"A disabled", [this] { ButtonAt("Back/A")->setEnabled(false); }, k_OnlyA, {}},
      {"group over A not interactable",
       [this] { Find("Back/A")->AddComponent<CanvasGroup>()->setInteractable(false); }, k_OnlyA, {}},
      {"group over the canvas not interactable, but A's own ignores it",
       [this] {
         Find("Back")->AddComponent<CanvasGroup>()->setInteractable(false);
         Find("Back/A")->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
       },
       k_OnlyA, {"A.Down", "A.Up", "A.Click"}},
      {"group over A lets raycasts through to the room",
       [this] { Find("Back/A")->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }, k_OnlyA,
       {"Box.OnMouseDown"}},
      {"group over B lets raycasts through to A",
       [this] { Find("Back/B")->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }, k_AAndB,
       {"A.Down", "A.Up", "A.Click"}},
      {"a disabled group has no effect",
       [this] { Find("Back/A")->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
                Find("Back/A")->GetComponent<CanvasGroup>()->setEnabled(false); },
       k_OnlyA, {"A.Down", "A.Up", "A.Click"}},
      {"B not interactable does not uncover A", [this] { ButtonAt("Back/B")->setInteractable(false); }, k_AAndB,
       {}},
  };
  for (const Case& c : cases) {
    LoadScene();
    if (c.setup) c.setup();
    EXPECT_EQ(TapAt(c.point), c.calls) << c.name;
    EXPECT_EQ(TapAt(c.point, 3), c.calls) << c.name << ", again";
  }
  // Press() follows the same switch.
  LoadScene();
  ButtonAt("Back/A")->Press();
  ButtonAt("Back/A")->setInteractable(false);
  ButtonAt("Back/A")->Press();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Click"}));
}

TEST_F(UiDispatchTest, APressOverAWidgetNeverReachesTheRoomBehindIt) {
  // The box behind A takes the taps that miss every widget.
  EXPECT_EQ(TapAt({540, 1100}), (Strings{"Box.OnMouseDown"}));
  EXPECT_EQ(TapAt({540, 960}), (Strings{"A.Down", "A.Up", "A.Click"}));
  script().Click({540, 960});
  Steps(2);
  EXPECT_EQ(TakeCalls(), (Strings{"A.Down", "A.Up", "A.Click"}));
  EXPECT_TRUE(Input::system().PointerOverUI(Vector2(540, 960)));
  EXPECT_FALSE(Input::system().PointerOverUI(Vector2(540, 1100)));

  // A tap on the room that opens a widget under the finger: the room had the
  // press, so the new widget does not get it as well.
  Find("Back/A")->SetActive(false);
  Find("Box")->GetComponent<RoomTapTarget>()->onTap = [this] { Find("Back/A")->SetActive(true); };
  EXPECT_EQ(TapAt({540, 960}), (Strings{"Box.OnMouseDown"}));
  Find("Box")->GetComponent<RoomTapTarget>()->onTap = nullptr;
  EXPECT_EQ(TapAt({540, 960}), (Strings{"A.Down", "A.Up", "A.Click"})) << "the next tap is the widget's";

  // Without the hook (replaced by other code) the widgets hit-test on their own.
  Input::system().PointerOverUI = nullptr;
  EXPECT_EQ(TapAt({540, 960}), (Strings{"Box.OnMouseDown", "A.Down", "A.Up", "A.Click"}));
}

TEST_F(UiDispatchTest, HandlersMayDestroyOrThrow) {
  // A destroys itself on the press: no release or click reaches it, and the
  // next press on its place falls to the room.
  ButtonAt("Back/A")->onPointerDown += [this](const PointerEventData&) { Engine::Destroy(Find("Back/A")); };
  EXPECT_EQ(TapAt(k_OnlyA), (Strings{"A.Down"}));
  EXPECT_EQ(Find("Back/A"), nullptr);
  EXPECT_EQ(TapAt({500, 960}), (Strings{"Box.OnMouseDown"}));

  // A handler that throws is reported; the rest of the dispatch goes on.
  ButtonAt("Back/B")->onPointerDown += [](const PointerEventData&) { throw std::runtime_error("broken handler"); };
  EXPECT_EQ(TapAt(k_AAndB), (Strings{"B.Down", "B.Up", "B.Click"}));
  EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(UiDispatchTest, HitTestsRankEveryWidgetUnderAPoint) {
  EventSystem& events = EventSystem::current();
  std::vector<Engine::Graphic*> hits;
  events.RaycastAll(k_BAndC, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject()->name(), "C");
  EXPECT_EQ(hits[1]->gameObject()->name(), "B");
  EXPECT_EQ(events.RaycastTop({430 + 40, 1000})->gameObject()->name(), "Label");
  EXPECT_EQ(EventSystem::ReceiverOf(*events.RaycastTop({470, 1000})), ButtonAt("Back/A"));
  EXPECT_EQ(events.RaycastTop(k_Nothing), nullptr);

  script().Down(6, k_OnlyC);
  Step();
  EXPECT_TRUE(events.IsPointerOverGameObject(6));
  EXPECT_EQ(events.pressTarget(6), ButtonAt("Front/C"));
  EXPECT_FALSE(events.IsPointerOverGameObject(7));
}

}  // namespace
