// A widget keeps the canvases and canvas groups above it between raycasts, so
// every change that decides whether it takes the pointer must show in the very
// next raycast: the object structure, activation, a canvas's enabled state, a
// group's settings and its enabled state. Each case asks once (filling what is
// kept), changes one thing, and asks again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreTestKit.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::Button;
using Engine::Canvas;
using Engine::CanvasGroup;
using Engine::EventSystem;
using Engine::Vector2;

// Canvas "Root" > "Panel" (a group) > "W" (an image and a button, x 440..640,
// y 910..1010). Canvas "Off" is disabled and holds nothing.
constexpr const char* k_Scene = R"({"objects": [
  {"name": "Root", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": [
      {"name": "W", "components": [
         {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 0]},
         {"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "Off", "components": [{"type": "Canvas", "enabled": false}]}
]})";

const Vector2 k_OnW(540, 960);

class UiRaycastChainTest : public CoreFixture {
 public:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterUiTypes();
  }
  // The name of the top-most widget at the point; "" for none.
  std::string HitAt(Vector2 point) {
    const Engine::Graphic* hit = EventSystem::current().RaycastTop(point);
    return hit != nullptr ? hit->gameObject()->name() : "";
  }
  CanvasGroup* PanelGroup() { return Find("Root/Panel")->GetComponent<CanvasGroup>(); }
};

using Fixture = UiRaycastChainTest;

TEST_F(UiRaycastChainTest, EveryChangeShowsInTheNextRaycast) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> before;  // run before the first raycast
    std::string hitBefore;
    std::function<void(Fixture&)> change;
    std::string hitAfter;
  };
  const Case cases[] = {
      {"the canvas disabled", nullptr, "W", [](Fixture& t) { t.Find("Root")->GetComponent<Canvas>()->setEnabled(false); }, ""},
      {"the canvas enabled again", [](Fixture& t) { t.Find("Root")->GetComponent<Canvas>()->setEnabled(false); }, "",
       [](Fixture& t) { t.Find("Root")->GetComponent<Canvas>()->setEnabled(true); }, "W"},
      {"the group stops raycasts", nullptr, "W", [](Fixture& t) { t.PanelGroup()->setBlocksRaycasts(false); }, ""},
      {"the stopping group disabled", [](Fixture& t) { t.PanelGroup()->setBlocksRaycasts(false); }, "",
       [](Fixture& t) { t.PanelGroup()->setEnabled(false); }, "W"},
      {"a group of its own ignores the stopping parent",
       [](Fixture& t) {
         t.PanelGroup()->setBlocksRaycasts(false);
         t.Find("Root/Panel/W")->AddComponent<CanvasGroup>();
       },
       "", [](Fixture& t) { t.Find("Root/Panel/W")->GetComponent<CanvasGroup>()->setIgnoreParentGroups(true); },
       "W"},
      {"a stopping group added above", nullptr, "W",
       [](Fixture& t) { t.Find("Root")->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }, ""},
      {"the stopping group destroyed", [](Fixture& t) { t.PanelGroup()->setBlocksRaycasts(false); }, "",
       [](Fixture& t) { t.runtime().Destroy(t.PanelGroup()); }, "W"},
      {"moved under a disabled canvas", nullptr, "W",
       [](Fixture& t) { t.Find("Root/Panel/W")->transform()->SetParent(t.Find("Off")->transform(), false); }, ""},
      {"a disabled canvas added above", nullptr, "W",
       [](Fixture& t) { t.Find("Root/Panel")->AddComponent<Canvas>()->setEnabled(false); }, ""},
      {"the panel deactivated", nullptr, "W", [](Fixture& t) { t.Find("Root/Panel")->SetActive(false); }, ""},
      {"the panel active again", [](Fixture& t) { t.Find("Root/Panel")->SetActive(false); }, "",
       [](Fixture& t) { t.Find("Root/Panel")->SetActive(true); }, "W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(k_Scene);
    Step();
    if (c.before) c.before(*this);
    EXPECT_EQ(HitAt(k_OnW), c.hitBefore);
    c.change(*this);
    EXPECT_EQ(HitAt(k_OnW), c.hitAfter);
    Step();  // and after the frame's destruction flush
    EXPECT_EQ(HitAt(k_OnW), c.hitAfter);
  }
}

// A group's interactable switch decides use, not the pointer: the widget still
// takes it, and its button can no longer be used.
TEST_F(UiRaycastChainTest, InteractableChangesUseAndLeavesThePointer) {
  Load(k_Scene);
  Step();
  Button* button = Find("Root/Panel/W")->GetComponent<Button>();
  ASSERT_EQ(HitAt(k_OnW), "W");
  ASSERT_TRUE(button->IsInteractable());
  PanelGroup()->setInteractable(false);
  EXPECT_EQ(HitAt(k_OnW), "W");
  EXPECT_FALSE(button->IsInteractable());
  PanelGroup()->setInteractable(true);
  EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
