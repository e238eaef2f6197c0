// The widgets as data with behaviour: slider and toggle values and events,
// image and label fields, the selectable's colour transition, and clicks bound
// to methods in scene data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace CoreTest;
using Engine::Button;
using Engine::CanvasGroup;
using Engine::Color;
using Engine::Image;
using Engine::Input;
using Engine::ScriptedInputSource;
using Engine::Slider;
using Engine::Text;
using Engine::Toggle;
using Engine::Vector2;
using Strings = std::vector<std::string>;

// A slider 400 units wide from x 340 to 740 with a fill and a handle, a toggle
// with a check mark, and a button, on a canvas of scale 1 (1080 x 1920).
constexpr const char* k_Scene = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "Test.Probe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Slider", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 40], "anchoredPosition": [0, 0]},
       {"type": "Image"},
       {"type": "Slider", "minValue": 0, "maxValue": 5, "value": 2.5, "fillRect": "Canvas/Slider/Fill",
        "handleRect": "Canvas/Slider/Handle"}],
     "children": [
       {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                        "sizeDelta": [0, 0]}]},
       {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 0]}]}]},
    {"name": "Toggle", "components": [
       {"type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [200, 300]},
       {"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": "Canvas/Toggle/Check"}],
     "children": [{"name": "Check", "components": [{"type": "Image", "raycastTarget": false}]}]},
    {"name": "Button", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -400]},
       {"type": "Image", "color": [1, 0, 0, 1]},
       {"type": "Button", "disabledColor": [0.5, 0.5, 0.5, 0.5], "pressedColor": [0.8, 0.8, 0.8, 1],
        "onClick": [{"target": "Receiver", "component": "Test.Probe", "method": "Ping"},
                    {"target": "Receiver", "method": "Pong"}]}]}]}
]})";

// Each test starts from a freshly loaded k_Scene that has already run one frame. A test that loads
// its own data replaces that scene for the lookups below.
class UiWidgetTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The widget types have to be registered before Load, because the scene data refers to them by
    // name.
    Engine::RegisterUiTypes();
    m_Script = &Input::UseSource<ScriptedInputSource>();
    Load(k_Scene);
    Step();
    // Empties the record of probe calls, so that a later CallsWith lists just what the test body
    // caused and not the calls made while the scene started.
    TakeCalls();
  }
  // These lookups run again on each call instead of keeping pointers, so they follow whatever
  // scene is loaded. They need the paths of k_Scene to exist.
  Slider* slider() { return Find("Canvas/Slider")->GetComponent<Slider>(); }
  Toggle* toggle() { return Find("Canvas/Toggle")->GetComponent<Toggle>(); }
  Button* button() { return Find("Canvas/Button")->GetComponent<Button>(); }
  Image* buttonImage() { return Find("Canvas/Button")->GetComponent<Image>(); }
  ScriptedInputSource& script() { return *m_Script; }

 private:
  // Not owned here: it points at the source that UseSource installed, and is null until SetUp has
  // run.
  ScriptedInputSource* m_Script = nullptr;
};

TEST_F(UiWidgetTest, SliderKeepsItsValueInRangeAndReportsEachChangeOnce) {
  std::vector<float> changes;
  // The handler writes into a local by reference, so the vector has to outlive any event the
  // slider raises during the test.
  slider()->onValueChanged += [&](float v) { changes.push_back(v); };
  EXPECT_EQ(slider()->value(), 2.5f);

  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float given, expected;
  };
  const Case cases[] = {
      {"inside", 0, 5, false, 3.7f, 3.7f},
      {"above", 0, 5, false, 9, 5},
      {"below", 0, 5, false, -2, 0},
      {"whole numbers round", 0, 5, true, 3.6f, 4},
      {"whole numbers clamp", 1, 3, true, 7.2f, 3},
      {"other range", -10, -5, false, 0, -5},
  };
  for (const Case& c : cases) {
    // Rounding goes off and the range is widened first, so that 50 is stored as given whatever the
    // previous case left behind. The case's own maximum then pulls it down: with the range -10 to
    // -5 the value becomes -5 before the case begins.
    slider()->setWholeNumbers(false);
    slider()->setMinValue(-100);
    slider()->setMaxValue(100);
    slider()->SetValueWithoutNotify(50);
    slider()->setMinValue(c.min);
    slider()->setMaxValue(c.max);
    slider()->setWholeNumbers(c.whole);
    // Clamping 50 to the new maximum has itself raised an event. It is dropped here, so the count
    // covers setValue alone.
    changes.clear();
    slider()->setValue(c.given);
    EXPECT_NEAR(slider()->value(), c.expected, 1e-5f) << c.name;
    // The range change already clamped 50 to the top: setting the top again is no change.
    const bool changed = c.expected != c.max;
    EXPECT_EQ(changes.size(), changed ? 1u : 0u) << c.name;
    if (changed && !changes.empty()) {
      EXPECT_EQ(changes.back(), slider()->value()) << c.name;
    }
    // The comparison is made on the stored result, not on the argument: 3.6 with whole numbers
    // becomes 4 again, equals the current value and raises nothing.
    slider()->setValue(c.given);
    EXPECT_EQ(changes.size(), changed ? 1u : 0u) << c.name << ": the same value again";
  }
  // A narrower range clamps the value and reports it.
  slider()->setMinValue(0);
  slider()->setMaxValue(5);
  slider()->setWholeNumbers(false);
  slider()->setValue(4);
  changes.clear();
  slider()->setMaxValue(3);
  EXPECT_EQ(slider()->value(), 3);
  EXPECT_EQ(changes, std::vector<float>{3});
}

TEST_F(UiWidgetTest, SliderValueFromDataIsClampedToTheRangeFromData) {
  // In S1 the value is written ahead of its limits and must still come out as 4, so the clamp has
  // to use the range from the same data. S2's 9 is cut to 5. S3 rounds 2.6 to 3, although
  // wholeNumbers is written after the value.
  const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "S1", "components": [{"type": "Slider", "value": 4, "minValue": 2, "maxValue": 5}]},
      {"name": "S2", "components": [{"type": "Slider", "value": 9, "minValue": 2, "maxValue": 5}]},
      {"name": "S3", "components": [{"type": "Slider", "value": 2.6, "maxValue": 5, "wholeNumbers": true}]}]}]})";
  Load(scene);
  EXPECT_EQ(Find("Canvas/S1")->GetComponent<Slider>()->value(), 4);
  EXPECT_EQ(Find("Canvas/S2")->GetComponent<Slider>()->value(), 5);
  EXPECT_EQ(Find("Canvas/S3")->GetComponent<Slider>()->value(), 3);
  // An unknown direction name fails the load; it does not fall back to a default direction.
  EXPECT_THROW(Load(R"({"objects": [{"name": "S", "components": [{"type": "Slider", "direction": "Up"}]}]})"),
               Engine::DataError);
}

TEST_F(UiWidgetTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
  Engine::RectTransform* fill = Find("Canvas/Slider/Fill")->GetComponent<Engine::RectTransform>();
  Engine::RectTransform* handle = Find("Canvas/Slider/Handle")->GetComponent<Engine::RectTransform>();
  // The slider moves its fill through the anchors: 2.5 in a range of 0 to 5 is 0.5, which replaces
  // the anchorMax x of 0 in the data. With a sizeDelta of 0 the fill is then 0.5 * 400 = 200 wide.
  EXPECT_EQ(fill->anchorMax(), Vector2(0.5f, 1)) << "half way from data";
  EXPECT_NEAR(fill->worldRect().width, 200, 1e-3f);

  std::vector<float> changes;
  slider()->onValueChanged += [&](float v) { changes.push_back(v); };
  // The slider starts at x 340 and is 400 wide, so 440 gives (440 - 340) / 400 = 0.25, and 0.25 *
  // 5 = 1.25.
  script().Down(0, {440, 960});  // a quarter of the way along
  Step();
  EXPECT_NEAR(slider()->value(), 1.25f, 1e-4f);
  script().MoveTo(0, {640, 960});  // three quarters
  Step();
  // x 900 lies outside the slider's rect, which ends at 740. A drag that began on the slider still
  // drives it, and the value stops at the maximum of 5.
  script().MoveTo(0, {900, 960});  // past the end
  Step();
  script().Lift(0);
  Steps(2);
  // One event for each of the three positions; lifting the pointer adds none. The assert also
  // guards the index below.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[1], 3.75f, 1e-4f);
  EXPECT_EQ(slider()->value(), 5);
  EXPECT_EQ(fill->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(handle->anchorMin().x, 1);
  EXPECT_NEAR(handle->transform()->position().x, 740, 1e-3f) << "the handle sits at the slider's end";

  slider()->setDirection(Engine::SliderDirection::RightToLeft);
  // From right to left the fill grows from the right edge: 1 of 5 is 0.2, so it spans 1 - 0.2 =
  // 0.8 to 1.
  slider()->setValue(1);
  EXPECT_NEAR(fill->anchorMin().x, 0.8f, 1e-5f);
  EXPECT_EQ(fill->anchorMax().x, 1);

  // Not interactable: the pointer leaves it alone.
  slider()->setInteractable(false);
  // In this direction the tap would set 0.75 * 5 = 3.75 if it were taken, so a value still at 1
  // shows that it was ignored.
  script().Tap(0, {440, 960});
  Steps(2);
  EXPECT_EQ(slider()->value(), 1);
}

TEST_F(UiWidgetTest, ToggleFlipsOnClickAndReportsChanges) {
  std::vector<bool> changes;
  toggle()->onValueChanged += [&](bool on) { changes.push_back(on); };
  Engine::Graphic* check = Find("Canvas/Toggle/Check")->GetComponent<Image>();
  EXPECT_FALSE(toggle()->isOn());
  EXPECT_EQ(check->displayedColor().a, 0) << "the check mark is hidden while off";

  // The canvas centre (540, 960) plus the toggle's anchored position (200, 300). The check mark is
  // no raycast target, so the tap lands on the toggle's own image.
  const Vector2 onToggle(740, 1260);
  script().Tap(0, onToggle);
  Steps(2);
  EXPECT_TRUE(toggle()->isOn());
  EXPECT_EQ(check->displayedColor().a, 1);
  script().Tap(0, onToggle);
  Steps(2);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  toggle()->setIsOn(false);  // no change, no event
  // Switches the state without an event, which makes the next setIsOn(false) a real change. That
  // call accounts for the third entry in the list.
  toggle()->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle()->isOn());
  toggle()->setIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));

  toggle()->setInteractable(false);
  script().Tap(0, onToggle);
  Steps(2);
  EXPECT_FALSE(toggle()->isOn());
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UiWidgetTest, TheTransitionTintsTheTargetGraphicAndLeavesItsColour) {
  const Color red{1, 0, 0, 1};
  EXPECT_EQ(button()->targetGraphic(), buttonImage()) << "the image on the same object";
  EXPECT_EQ(buttonImage()->displayedColor(), red);

  script().Down(0, {540, 560});
  Step();
  EXPECT_TRUE(button()->isPressed());
  // The displayed colour is the image's own colour times the state's colour, channel by channel:
  // red (1, 0, 0, 1) times (0.8, 0.8, 0.8, 1).
  EXPECT_EQ(buttonImage()->displayedColor(), (Color{0.8f, 0, 0, 1})) << "pressed";
  script().Lift(0);
  Steps(2);
  EXPECT_EQ(buttonImage()->displayedColor(), red);

  button()->setInteractable(false);
  EXPECT_EQ(buttonImage()->color(), red) << "the colour is the image's own";
  // Read without a step in between: the disabled tint shows as soon as the switch is set. It
  // halves the alpha as well, since disabledColor has an alpha of 0.5.
  EXPECT_EQ(buttonImage()->displayedColor(), (Color{0.5f, 0, 0, 0.5f}));
  button()->setInteractable(true);
  // A canvas group above: its interactable switch greys too, its alpha fades.
  auto* group = Find("Canvas")->AddComponent<CanvasGroup>();
  group->setInteractable(false);
  // The button's own switch is on again by now, so this result comes from the group alone: both
  // have to allow use.
  EXPECT_FALSE(button()->IsInteractable());
  EXPECT_EQ(buttonImage()->displayedColor(), (Color{0.5f, 0, 0, 0.5f}));
  group->setInteractable(true);
  group->setAlpha(0.5f);
  EXPECT_EQ(buttonImage()->displayedColor(), (Color{1, 0, 0, 0.5f}));
  // Alpha is clamped to at most 1, so 3 is stored as 1.
  group->setAlpha(3);
  EXPECT_EQ(group->alpha(), 1);
}

TEST_F(UiWidgetTest, ClicksRunTheMethodsBoundInData) {
  script().Tap(0, {540, 560});
  Steps(2);
  // Press runs the bound calls directly, with no pointer and no frame step. Together with the tap
  // each method runs twice, in the order the data lists them.
  button()->Press();
  EXPECT_EQ(CallsWith("Receiver.P"), (Strings{"Receiver.Ping", "Receiver.Pong", "Receiver.Ping", "Receiver.Pong"}));
  EXPECT_EQ(ProbeAt("Receiver")->Pings, 2);

  // onClick.Clear() leaves the bound calls; a bound call without its method is an error.
  button()->onClick.Clear();
  // Added behind the two calls from the data, so the failing one runs last.
  button()->AddBoundCall({Find("Receiver"), "", "NoSuchMethod"});
  TakeCalls();
  log().Clear();
  // The missing method is logged as one error and not thrown, and the calls bound before it still
  // run.
  button()->Press();
  EXPECT_EQ(CallsWith("Receiver.P"), (Strings{"Receiver.Ping", "Receiver.Pong"}));
  ASSERT_EQ(log().errors().size(), 1u);
  EXPECT_NE(log().errors()[0].find("NoSuchMethod"), std::string::npos);

  // A target that names no object is caught while loading, whereas a missing method shows up only
  // when the button is pressed.
  EXPECT_THROW(Load(R"({"objects": [{"name": "B", "components": [
                   {"type": "Button", "onClick": [{"target": "Nowhere", "method": "Ping"}]}]}]})"),
               Engine::DataError);
}

TEST_F(UiWidgetTest, ImagesAndLabelsKeepWhatTheyAreGiven) {
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Circle", "components": [{"type": "Image", "sprite": "rv_circle", "imageType": "Filled",
                                       "fillMethod": 4, "fillAmount": 0.25}]},
    {"name": "Label", "components": [{"type": "TextPro", "text": "<color=#FFD700>X2</color>",
                                      "outlineColor": [0, 0, 0, 0.5], "outlineWidth": 0.2}]}]}]})");
  Image* circle = Find("Canvas/Circle")->GetComponent<Image>();
  EXPECT_EQ(circle->sprite(), "rv_circle");
  EXPECT_EQ(circle->type(), Engine::ImageType::Filled);
  // The data gives the fill method as a number, 4, while the image type is given by name.
  EXPECT_EQ(circle->fillMethod(), Engine::FillMethod::Radial360);
  EXPECT_EQ(circle->fillAmount(), 0.25f);
  // The fill amount is held between 0 and 1: 1.5 becomes 1, -0.5 becomes 0, and 0.75 is kept.
  for (const auto& [given, kept] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-0.5f, 0}, {0.75f, 0.75f}}) {
    circle->setFillAmount(given);
    EXPECT_EQ(circle->fillAmount(), kept) << given;
  }
  // Asking for the base type Text finds the TextPro component; the cast then confirms which type
  // was really built.
  Text* label = Find("Canvas/Label")->GetComponent<Text>();
  ASSERT_NE(dynamic_cast<Engine::TextPro*>(label), nullptr);
  // text() returns the string with its markup tags still in it, not the plain text a player would
  // read.
  EXPECT_EQ(label->text(), "<color=#FFD700>X2</color>");
  EXPECT_EQ(label->outlineColor(), (Color{0, 0, 0, 0.5f}));
  label->setText("V 1.0 <b>beta</b>");
  EXPECT_EQ(label->text(), "V 1.0 <b>beta</b>");
  EXPECT_THROW(Load(R"({"objects": [{"name": "I", "components": [{"type": "Image", "imageType": "Round"}]}]})"),
               Engine::DataError);
}

}  // namespace
