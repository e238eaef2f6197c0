// Widget rectangles: anchors, pivots and sizes inside parents under a root
// canvas, and the transform that follows the layout.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestKit.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::Canvas;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;

constexpr float k_Tolerance = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, k_Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, k_Tolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, k_Tolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, k_Tolerance) << what;
}

void ExpectPoint(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, k_Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, k_Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, k_Tolerance) << what;
}

// A panel stretched over the canvas with a 50-unit inset left and right and
// 100 top and bottom; in it a badge hung from the panel's top-right corner by
// its own top-right corner, 10 left and 20 down; in the badge a dot at its
// bottom-left anchor. The screen is 1080 x 1920.
std::string SceneWithScale(float scale) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": )" +
         std::to_string(scale) + R"(}],
    "children": [{"name": "Panel",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -200]}],
      "children": [{"name": "Badge",
        "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                        "sizeDelta": [50, 40], "anchoredPosition": [-10, -20]}],
        "children": [{"name": "Dot",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                          "sizeDelta": [4, 4], "anchoredPosition": [1, 2]}]}]}]}]}]})";
}

class UiLayoutTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::RegisterUiTypes();
  }
  RectTransform* RectAt(const std::string& path) { return Find(path)->GetComponent<RectTransform>(); }
};

TEST_F(UiLayoutTest, AnchorsPivotsAndParentsPlaceEachRectOnTheScreen) {
  struct Case {
    float scale;
    Rect panel, badge, dot;  // screen rects
    Vector3 badgePivot;      // the badge's transform position: its top-right corner
  };
  const Case cases[] = {
      {1, {50, 100, 980, 1720}, {970, 1760, 50, 40}, {971, 1762, 4, 4}, {1020, 1800, 0}},
      // Canvas units are 2 pixels: the canvas is 540 x 960 units, insets and sizes double on screen.
      {2, {100, 200, 880, 1520}, {860, 1600, 100, 80}, {862, 1604, 8, 8}, {960, 1680, 0}},
  };
  for (const Case& c : cases) {
    Load(SceneWithScale(c.scale));
    const std::string what = "scale " + std::to_string(c.scale);
    ExpectRect(RectAt("Canvas")->worldRect(), {0, 0, 1080, 1920}, what + " canvas");
    ExpectRect(RectAt("Canvas/Panel")->worldRect(), c.panel, what + " panel");
    ExpectRect(RectAt("Canvas/Panel/Badge")->worldRect(), c.badge, what + " badge");
    ExpectRect(RectAt("Canvas/Panel/Badge/Dot")->worldRect(), c.dot, what + " dot");
    ExpectPoint(Find("Canvas/Panel/Badge")->transform()->position(), c.badgePivot, what + " badge pivot");
    // The panel's size follows the canvas; the badge keeps its own.
    const Vector2 panelSize = RectAt("Canvas/Panel")->size();
    EXPECT_NEAR(panelSize.x, c.panel.width / c.scale, k_Tolerance) << what;
    EXPECT_NEAR(panelSize.y, c.panel.height / c.scale, k_Tolerance) << what;
    EXPECT_EQ(RectAt("Canvas/Panel/Badge")->size(), Vector2(50, 40)) << what;
  }
}

TEST_F(UiLayoutTest, CornersComeInOrderAndFollowRotationAndScale) {
  Load(SceneWithScale(1));
  RectTransform* badge = RectAt("Canvas/Panel/Badge");
  const auto corners = badge->worldCorners();
  ExpectPoint(corners[0], {970, 1760, 0}, "bottom left");
  ExpectPoint(corners[1], {970, 1800, 0}, "top left");
  ExpectPoint(corners[2], {1020, 1800, 0}, "top right");
  ExpectPoint(corners[3], {1020, 1760, 0}, "bottom right");

  // Scaled up about its pivot (the top-right corner) the badge reaches further
  // left and down; turned a quarter turn about z it lies right of its pivot.
  badge->transform()->setLocalScale({2, 2, 1});
  ExpectRect(badge->worldRect(), {920, 1720, 100, 80}, "scaled");
  EXPECT_TRUE(badge->Contains({925, 1725}));
  badge->transform()->setLocalScale({1, 1, 1});
  EXPECT_FALSE(badge->Contains({925, 1725}));
  badge->transform()->setLocalEulerAngles({0, 0, 90});
  ExpectRect(badge->worldRect(), {1020, 1750, 40, 50}, "turned");
  EXPECT_TRUE(badge->Contains({1050, 1790}));
  EXPECT_FALSE(badge->Contains({1010, 1790}));
}

TEST_F(UiLayoutTest, ChangesReachTheTransformsBelowAtOnce) {
  Load(SceneWithScale(1));
  GameObject* badge = Find("Canvas/Panel/Badge");
  // A wider inset moves the panel's top-right corner, and the badge with it.
  RectAt("Canvas/Panel")->setSizeDelta({-300, -200});
  ExpectPoint(badge->transform()->position(), {920, 1800, 0}, "panel narrower");
  // With its pivot at its corner, the whole inset goes to the far sides.
  RectAt("Canvas/Panel")->setPivot({0, 0});
  ExpectRect(RectAt("Canvas/Panel")->worldRect(), {0, 0, 780, 1720}, "panel pivot moved");
  RectAt("Canvas/Panel")->setPivot({0.5f, 0.5f});
  RectAt("Canvas/Panel/Badge")->setAnchoredPosition({0, 0});
  ExpectPoint(badge->transform()->position(), {930, 1820, 0}, "badge at its anchor");
  RectAt("Canvas/Panel/Badge")->setAnchorMin({0, 1});
  RectAt("Canvas/Panel/Badge")->setAnchorMax({1, 1});  // stretched along the top
  ExpectRect(RectAt("Canvas/Panel/Badge")->worldRect(), {100, 1780, 780 + 50, 40}, "badge stretched");

  // The canvas scale re-lays out at once; a new screen size at the next frame's start.
  Find("Canvas")->GetComponent<Canvas>()->setScaleFactor(2);
  ExpectPoint(Find("Canvas/Panel")->transform()->position(), {540, 960, 0}, "centre stays");
  ExpectPoint(badge->transform()->position(), {780, 1720, 0}, "scale 2");
  Find("Canvas")->GetComponent<Canvas>()->setScaleFactor(1);
  Screen::SetResolution(1920, 1080);
  Step();
  ExpectPoint(Find("Canvas")->transform()->position(), {960, 540, 0}, "canvas centre after resize");
  ExpectRect(RectAt("Canvas/Panel")->worldRect(), {150, 100, 1620, 880}, "panel after resize");
  ExpectPoint(badge->transform()->position(), {1770, 980, 0}, "badge after resize");
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  Load(SceneWithScale(2));
  RectTransform* badge = RectAt("Canvas/Panel/Badge");
  // A world move (as a position tween makes) is read back as an anchored position.
  badge->transform()->setPosition({900, 1500, 0});
  EXPECT_NEAR(badge->anchoredPosition().x, -10 - 30, k_Tolerance);
  EXPECT_NEAR(badge->anchoredPosition().y, -20 - 90, k_Tolerance);
  ExpectRect(badge->worldRect(), {800, 1420, 100, 80}, "moved");

  // Re-parented keeping its place: the anchored position is now the panel-free
  // one under the canvas, and the badge stays where it was on the screen.
  badge->transform()->SetParent(Find("Canvas")->transform(), true);
  ExpectRect(badge->worldRect(), {800, 1420, 100, 80}, "re-parented");
  EXPECT_NEAR(badge->anchoredPosition().x, 900 / 2.0f - 540, k_Tolerance);  // from the canvas's top right
  EXPECT_NEAR(badge->anchoredPosition().y, 1500 / 2.0f - 960, k_Tolerance);
  // Re-parented keeping its local values (into the panel, moved 50 units right
  // first): the same anchored position, now from the panel's top right. The
  // transform is re-placed at the rect's next use.
  RectAt("Canvas/Panel")->setAnchoredPosition({50, 0});
  badge->transform()->SetParent(Find("Canvas/Panel")->transform(), false);
  EXPECT_NEAR(badge->anchoredPosition().x, -90, k_Tolerance);
  EXPECT_NEAR(badge->anchoredPosition().y, -210, k_Tolerance);
  ExpectRect(badge->worldRect(), {800, 1220, 100, 80}, "local values kept");
  ExpectPoint(badge->transform()->position(), {900, 1300, 0}, "local values kept");
}

TEST_F(UiLayoutTest, RectsMadeInCodeLayOutAtFirstUse) {
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
  GameObject* coin = GameObject::Create("Coin", Find("Canvas")->transform());
  RectTransform& rect = RectTransform::On(*coin);
  EXPECT_EQ(&RectTransform::On(*coin), &rect) << "one rect per object";
  EXPECT_EQ(rect.sizeDelta(), Vector2(100, 100));
  ExpectRect(rect.worldRect(), {490, 910, 100, 100}, "default rect at the canvas centre");
  rect.setAnchoredPosition({-300, 500});
  ExpectPoint(coin->transform()->position(), {240, 1460, 0}, "moved");
  // Without a canvas above, a rect lays out around its parent's origin.
  GameObject* loose = GameObject::Create("Loose");
  loose->transform()->setPosition({7, 8, 0});
  RectTransform::On(*loose).setSizeDelta({10, 10});
  EXPECT_EQ(RectTransform::On(*loose).rootCanvas(), nullptr);
  ExpectRect(RectTransform::On(*loose).worldRect(), {-5, -5, 10, 10}, "no canvas");
}

TEST_F(UiLayoutTest, AnInstanceKeepsItsAnchoredPositionInItsNewParent) {
  Load(SceneWithScale(2));
  // Built on its own first (where its rect has no parent), then placed under
  // the badge keeping its local values, as object templates are.
  const Engine::Json coin = J(R"({"name": "Coin", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [10, 10],
       "anchoredPosition": [5, 5]},
      {"type": "Image", "sprite": "coin"}]})");
  GameObject* instance = Engine::InstantiateTemplate(coin, Find("Canvas/Panel/Badge")->transform());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetComponent<RectTransform>()->anchoredPosition(), Vector2(5, 5));
  // The badge's bottom-left corner is at (860, 1600); the coin's centre 5 units (10 pixels) in.
  ExpectPoint(instance->transform()->position(), {870, 1610, 0}, "placed when its image was enabled");
  ExpectRect(instance->GetComponent<RectTransform>()->worldRect(), {860, 1600, 20, 20}, "coin");
}

// Which canvas drives a rect is kept between lookups: every change of the
// structure (re-parenting, a canvas added, marked for destruction or removed)
// must show at the next use.
TEST_F(UiLayoutTest, ACanvasKnowsWhetherItIsARootAcrossStructureChanges) {
  Load(R"({"objects": [
    {"name": "Outer", "components": [{"type": "Canvas"}]},
    {"name": "Inner", "components": [{"type": "Canvas", "scaleFactor": 2},
                                     {"type": "RectTransform", "sizeDelta": [30, 20]}],
     "children": [{"name": "Fill", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
    {"name": "Plain"}]})");
  Canvas* inner = Find("Inner")->GetComponent<Canvas>();
  RectTransform* fillRect = RectAt("Inner/Fill");
  const auto expectRoot = [&](bool root, Vector2 fill, const std::string& what) {
    EXPECT_EQ(inner->isRootCanvas(), root) << what;
    EXPECT_NEAR(fillRect->size().x, fill.x, k_Tolerance) << what;
    EXPECT_NEAR(fillRect->size().y, fill.y, k_Tolerance) << what;
  };
  expectRoot(true, {540, 960}, "a root canvas covers the screen in its units");

  Engine::Transform* innerObject = inner->transform();
  innerObject->SetParent(Find("Outer")->transform(), false);
  expectRoot(false, {30, 20}, "nested, it lays out as an ordinary rect");
  innerObject->SetParent(nullptr, false);
  expectRoot(true, {540, 960}, "a root again");

  innerObject->SetParent(Find("Plain")->transform(), false);
  expectRoot(true, {540, 960}, "under an object without a canvas it stays a root");
  Canvas* added = Find("Plain")->AddComponent<Canvas>();
  expectRoot(false, {30, 20}, "a canvas added above makes it nested");
  runtime().Destroy(added);
  expectRoot(true, {540, 960}, "the canvas above is marked for destruction");
  Step();
  expectRoot(true, {540, 960}, "and gone");
}

// A canvas added to a built rect's own object drives that rect (and so the
// rects below) from the next use on, and stops once removed; a rect moved under
// another canvas lays out in that canvas's units.
TEST_F(UiLayoutTest, ACanvasAddedOrRemovedAfterTheBuildOrANewCanvasAboveDrivesTheRects) {
  Load(R"({"objects": [
    {"name": "Plain", "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [30, 20]}],
       "children": [{"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
      {"name": "Loose", "components": [{"type": "RectTransform", "sizeDelta": [30, 20]}],
       "children": [{"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]},
    {"name": "Small", "components": [{"type": "Canvas", "scaleFactor": 4}]}]})");
  RectTransform* fill = RectAt("Plain/Panel/Fill");
  const auto expectFill = [&](Vector2 size, const std::string& what) {
    EXPECT_NEAR(fill->size().x, size.x, k_Tolerance) << what;
    EXPECT_NEAR(fill->size().y, size.y, k_Tolerance) << what;
  };
  expectFill({30, 20}, "no canvas: the panel's own size");

  Canvas* added = Find("Plain/Panel")->AddComponent<Canvas>();
  added->setScaleFactor(2);
  EXPECT_EQ(fill->rootCanvas(), added);
  expectFill({540, 960}, "the panel's new canvas covers the screen in its units");
  ExpectPoint(Find("Plain/Panel")->transform()->localPosition(), {540, 960, 0}, "driven to the screen centre");

  runtime().Destroy(added);
  Step();
  EXPECT_EQ(fill->rootCanvas(), nullptr);
  expectFill({30, 20}, "the canvas removed: the panel's own size again");

  RectTransform* looseFill = RectAt("Plain/Loose/Fill");
  EXPECT_EQ(looseFill->rootCanvas(), nullptr);
  Find("Plain/Loose")->transform()->SetParent(Find("Small")->transform(), false);
  EXPECT_EQ(looseFill->rootCanvas(), Find("Small")->GetComponent<Canvas>());
  ExpectRect(looseFill->worldRect(), {480, 920, 120, 80}, "at the small canvas's centre: 30 x 20 units of 4 pixels");
}

// Rect setters on objects still being built only keep their values; each rect
// they would have placed is placed once the scene is built, before any
// creation step, where the setters would have left it (and a rect no setter
// would have placed is left alone), and setters after the build place at once.
TEST_F(UiLayoutTest, ABuiltSceneIsLaidOutBeforeItsCreationSteps) {
  // Box: no canvas above, so only the build's own placement can have put Inner
  // at its parent's right edge by the time Inner's Awake runs. Strip: an
  // anchored position places the strip itself, never its children.
  Vector3 innerAtAwake(-1, -1, -1);
  When("Inner", "Awake", [&](CoreTest::Probe& probe) { innerAtAwake = probe.transform()->localPosition(); });
  Load(R"({"objects": [
    {"name": "Box", "components": [{"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [10, 20]}],
     "children": [{"name": "Inner", "components": [
       {"type": "Test.Probe"},
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [20, 20],
        "anchoredPosition": [-5, 0]}]}]},
    {"name": "Strip", "components": [{"type": "RectTransform", "anchoredPosition": [7, 0]}],
     "children": [{"name": "Label", "transform": {"position": [3, 4, 0]}, "components": [{"type": "RectTransform"}]}]}]})");
  ExpectPoint(innerAtAwake, {95, 50, 0}, "Inner placed before its Awake");
  ExpectPoint(Find("Box")->transform()->localPosition(), {10, 20, 0}, "Box");
  ExpectPoint(Find("Strip")->transform()->localPosition(), {7, 0, 0}, "Strip");
  ExpectPoint(Find("Strip/Label")->transform()->localPosition(), {3, 4, 0}, "Label left where the data put it");

  RectAt("Box")->setSizeDelta({400, 100});
  ExpectPoint(Find("Box/Inner")->transform()->localPosition(), {195, 50, 0}, "a setter after the build places at once");
  RectAt("Box/Inner")->setAnchoredPosition({0, -10});
  ExpectPoint(Find("Box/Inner")->transform()->localPosition(), {200, 40, 0}, "and so does its own");
}

// A canvas scale in the data lays out the whole tree below, once built, as at
// any other time; the nested canvas's rect sits where its parent's layout says.
TEST_F(UiLayoutTest, ACanvasScaleInTheDataLaysOutTheTreeBelowOnceBuilt) {
  Load(R"({"objects": [{"name": "Root", "active": false, "components": [{"type": "Canvas", "scaleFactor": 2}],
    "children": [{"name": "Nested", "components": [{"type": "Canvas", "scaleFactor": 4},
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10],
       "anchoredPosition": [4, 6]}],
      "children": [{"name": "Leaf", "components": [{"type": "RectTransform"}]}]}]}]})");
  // Root is inactive, so no creation step laid anything out: the build did.
  // Root's rect covers 540 x 960 units around its centre; Nested hangs from
  // its bottom-left corner, and Leaf sits at Nested's centre.
  ExpectPoint(Find("Root")->transform()->position(), {540, 960, 0}, "root canvas at the screen centre");
  ExpectPoint(Find("Root/Nested")->transform()->localPosition(), {-266, -474, 0}, "nested canvas");
  ExpectPoint(Find("Root/Nested/Leaf")->transform()->localPosition(), {5, 5, 0}, "leaf");
}

TEST_F(UiLayoutTest, BadLayoutDataIsAnError) {
  EXPECT_THROW(Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "World"}]}]})"),
               Engine::DataError);
  EXPECT_THROW(Load(R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "pivot": [1]}]}]})"),
               Engine::DataError);
}

}  // namespace
