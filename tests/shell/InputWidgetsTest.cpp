// The kit's input widgets: the extended button's event order and greying, the
// on/off switch (its slide, its callbacks, and that it leaves other listeners
// of its button alone), and the pointer tracker fed by a held button.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/tween/TweenStore.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/GameConfig.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/InputManager.h"
#include "src/shell/ToggleButton.h"

namespace {

using BrevikSDKSlim::ExtendedButton;
using BrevikSDKSlim::ImageToggle;
using BrevikSDKSlim::InputManager;
using BrevikSDKSlim::ToggleButton;
using BrevikSDKSlim::ToggleCallback;
using Engine::Color;
using Engine::Json;
using Engine::PointerEventData;
using Engine::Vector2;
using Strings = std::vector<std::string>;

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// A runtime with the widget types, scripted pointer input and a loader for
// scene data given as text.
class WidgetFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Prepare();
  }
  // After a Restart too: the input source and screen belong to the runtime.
  void Prepare() {
    Engine::RegisterUiTypes();
    m_Script = &Engine::Input::UseSource<Engine::ScriptedInputSource>();
  }
  void Load(std::string_view sceneJson) {
    runtime().InstantiateSceneData(runtime().CreateScene("Widgets"), Json::parse(sceneJson), "widget test scene");
  }
  Engine::GameObject* Find(std::string_view path) {
    return runtime().FindByPath(path);
  }
  template <class T>
  T* Get(std::string_view path) {
    Engine::GameObject* go = Find(path);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
  }
  Engine::ScriptedInputSource& script() { return *m_Script; }

 private:
  Engine::ScriptedInputSource* m_Script = nullptr;
};

// ---------------------------------------------------------------- ExtendedButton

// A 400 x 200 button at the screen's centre (x 340..740, y 860..1060 on the
// default 1080 x 1920 screen). Its own image is also listed among its images,
// with a captured colour unlike its real one, and the icon's scene colour is
// unlike its captured one: greying must start from the captured colours and
// leave the button's own image to its transition.
constexpr const char* k_ButtonScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Extended", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 200]},
       {"type": "Image", "color": [1, 0, 0, 1]},
       {"type": "BrevikSDKSlim.ExtendedButton", "disabledColor": [0.5, 0.5, 0.5, 0.5],
        "m_OriginalImage": "Canvas/Extended",
        "m_Images": ["Canvas/Extended", "Canvas/Extended/Icon"],
        "m_ImagesOriginalColors": [[0, 0, 1, 1], [0.2, 0.4, 0.6, 1]],
        "m_Texts": ["Canvas/Extended/Label"], "m_TextsOriginalColors": [[1, 1, 1, 1]],
        "m_TextsTMP": ["Canvas/Extended/Price"], "m_TextsTMPOriginalColors": [[1, 0.8, 0, 1]],
        "m_TextsTMPOutlineOriginalColors": [[0.2, 0.2, 0.2, 1]]}],
     "children": [
       {"name": "Icon", "components": [{"type": "Image", "color": [0, 1, 0, 1], "raycastTarget": false}]},
       {"name": "Label", "components": [{"type": "Text", "raycastTarget": false}]},
       {"name": "Price", "components": [{"type": "TextPro", "raycastTarget": false}]}]}]}
]})";

class ExtendedButtonTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    Load(k_ButtonScene);
    Step();
  }
  ExtendedButton* button() { return Get<ExtendedButton>("Canvas/Extended"); }
};

TEST_F(ExtendedButtonTest, PressDragAndReleaseRaiseTheEngineEventThenTheirOwnThenTheCallback) {
  Strings log;
  ExtendedButton& b = *button();
  auto at = [](const char* name, const PointerEventData& e) {
    return std::string(name) + "@" + std::to_string(static_cast<int>(e.position.x));
  };
  b.onPointerDown += [&](const PointerEventData& e) { log.push_back(at("engine.down", e)); };
  b.onPointerUp += [&](const PointerEventData& e) { log.push_back(at("engine.up", e)); };
  b.onBeginDrag += [&](const PointerEventData&) { log.push_back("engine.beginDrag"); };
  b.OnDownEvent += [&](const PointerEventData& e) { log.push_back(at("OnDownEvent", e)); };
  b.OnUpEvent += [&](const PointerEventData& e) { log.push_back(at("OnUpEvent", e)); };
  b.OnBeginDragEvent += [&](const PointerEventData& e) { log.push_back(at("OnBeginDragEvent", e)); };
  b.OnDragEvent += [&](const PointerEventData& e) { log.push_back(at("OnDragEvent", e)); };
  b.OnEndDragEvent += [&](const PointerEventData& e) { log.push_back(at("OnEndDragEvent", e)); };
  b.onDown += [&] { log.push_back("onDown"); };
  b.onUp += [&] { log.push_back("onUp"); };
  b.onClick += [&] { log.push_back("onClick"); };

  script().Down(1, {500, 960});
  Step();
  EXPECT_EQ(log, (Strings{"engine.down@500", "OnDownEvent@500", "onDown"}));
  EXPECT_TRUE(b.isPressed());

  log.clear();
  script().MoveTo(1, {560, 960});
  Step();
  EXPECT_EQ(log, (Strings{"engine.beginDrag", "OnBeginDragEvent@560", "OnDragEvent@560"}));

  log.clear();
  script().Lift(1);
  Step();
  EXPECT_EQ(log, (Strings{"engine.up@560", "OnUpEvent@560", "onUp", "onClick", "OnEndDragEvent@560"}));
}

TEST_F(ExtendedButtonTest, AFreshButtonRaisesEveryEventWithoutListeners) {
  ExtendedButton* fresh = Engine::GameObject::Create("Fresh")->AddComponent<ExtendedButton>();
  const PointerEventData data;
  EXPECT_NO_THROW({
    fresh->onDown.Raise();
    fresh->onUp.Raise();
    fresh->OnDownEvent.Raise(data);
    fresh->OnUpEvent.Raise(data);
    fresh->OnBeginDragEvent.Raise(data);
    fresh->OnDragEvent.Raise(data);
    fresh->OnEndDragEvent.Raise(data);
  });
  EXPECT_EQ(fresh->onDown.Count(), 1u);  // the shared do-nothing handler
}

TEST_F(ExtendedButtonTest, GreyingStartsFromTheCapturedColoursAndSparesTheButtonsOwnImage) {
  const Color disabled{0.5f, 0.5f, 0.5f, 0.5f};
  struct Case {
    const char* name;
    std::vector<bool> calls;  // SetInteractable arguments, in order
  };
  const Case cases[] = {
      {"greyed once", {false}},
      {"greyed twice", {false, false}},
      {"greyed, restored, greyed", {false, true, false}},
      {"restored", {false, true}},
      {"restored twice", {true, true}},
  };
  Engine::Image* own = Get<Engine::Image>("Canvas/Extended");
  Engine::Image* icon = Get<Engine::Image>("Canvas/Extended/Icon");
  Engine::Text* label = Get<Engine::Text>("Canvas/Extended/Label");
  Engine::TextPro* price = Get<Engine::TextPro>("Canvas/Extended/Price");
  for (const Case& c : cases) {
    for (bool value : c.calls) button()->SetInteractable(value);
    const bool on = c.calls.back();
    const std::string name = c.name;
    EXPECT_EQ(button()->interactable(), on) << name;
    ExpectColor(icon->color(), on ? Color{0.2f, 0.4f, 0.6f, 1} : Color{0.1f, 0.2f, 0.3f, 0.5f}, name + ": icon");
    ExpectColor(label->color(), on ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 0.5f}, name + ": label");
    ExpectColor(price->color(), on ? Color{1, 0.8f, 0, 1} : Color{0.5f, 0.4f, 0, 0.5f}, name + ": rich label");
    ExpectColor(price->outlineColor(), on ? Color{0.2f, 0.2f, 0.2f, 1} : Color{0.1f, 0.1f, 0.1f, 0.5f},
                name + ": outline");
    // The own image keeps its colour; the button's transition tints it.
    ExpectColor(own->color(), Color{1, 0, 0, 1}, name + ": own image");
    ExpectColor(own->tintColor(), on ? Color::white() : disabled, name + ": own image tint");
  }
}

TEST_F(ExtendedButtonTest, GreyingSkipsAbsentWidgetsAndWidgetsWithoutACapturedColour) {
  // A second button whose lists name a destroyed image and have a colour list
  // shorter than its widget list.
  Load(R"({"objects": [
    {"name": "Other", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [
         {"type": "Image"},
         {"type": "BrevikSDKSlim.ExtendedButton", "disabledColor": [0.5, 0.5, 0.5, 0.5],
          "m_Images": ["Other/B/Gone", "Other/B/Kept", "Other/B/Uncaptured"],
          "m_ImagesOriginalColors": [[1, 1, 1, 1], [1, 1, 1, 1]]}],
       "children": [
         {"name": "Gone", "components": [{"type": "Image"}]},
         {"name": "Kept", "components": [{"type": "Image"}]},
         {"name": "Uncaptured", "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]}]}
  ]})");
  runtime().Destroy(Find("Other/B/Gone"));
  Step();
  auto* b = Get<ExtendedButton>("Other/B");
  ASSERT_NE(b, nullptr);
  b->SetInteractable(false);
  ExpectColor(Get<Engine::Image>("Other/B/Kept")->color(), Color{0.5f, 0.5f, 0.5f, 0.5f}, "kept");
  ExpectColor(Get<Engine::Image>("Other/B/Uncaptured")->color(), Color{0, 1, 0, 1}, "uncaptured");
}

// ---------------------------------------------------------------- ImageToggle and ToggleButton

// A switch that is on in its data, with its knob between two marks 200 units
// apart; a second button listener ("Other") shares the switch's button.
constexpr const char* k_SwitchScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Switch", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 100]},
       {"type": "BrevikSDKSlim.ToggleButton", "m_Button": "Canvas/Switch/Button", "m_Title": "Canvas/Switch/Title",
        "m_ToggleImage": "Canvas/Switch/Knob", "m_OffPosition": "Canvas/Switch/offPosition",
        "m_OnPosition": "Canvas/Switch/onPosition", "m_isOn": true}],
     "children": [
       {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"},
                                         {"type": "Button"}]},
       {"name": "Title", "components": [{"type": "TextPro", "raycastTarget": false}]},
       {"name": "offPosition", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0]}]},
       {"name": "onPosition", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0]}]},
       {"name": "Knob", "components": [
          {"type": "RectTransform", "sizeDelta": [50, 50]},
          {"type": "BrevikSDKSlim.ImageToggle", "OnImage": "Canvas/Switch/Knob/On", "OffImage": "Canvas/Switch/Knob/Off"}],
        "children": [
          {"name": "On", "components": [{"type": "Image", "raycastTarget": false}]},
          {"name": "Off", "components": [{"type": "Image", "raycastTarget": false}]}]}]}]}
]})";

class ToggleButtonTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    Load(k_SwitchScene);
    Step();
  }
  ToggleButton& toggle() { return *Get<ToggleButton>("Canvas/Switch"); }
  Engine::Button& button() { return *Get<Engine::Button>("Canvas/Switch/Button"); }
  float knobX() { return Find("Canvas/Switch/Knob")->transform()->localPosition().x; }
  bool onShown() { return Find("Canvas/Switch/Knob/On")->activeSelf(); }
  bool offShown() { return Find("Canvas/Switch/Knob/Off")->activeSelf(); }
  bool sliding() { return Engine::TweenStore::Current().IsTweening(static_cast<const Engine::Object*>(&toggle())); }
};

TEST_F(ToggleButtonTest, ImageToggleShowsExactlyOneImage) {
  ImageToggle& images = *Get<ImageToggle>("Canvas/Switch/Knob");
  images.Set(false);
  EXPECT_FALSE(images.state());
  EXPECT_FALSE(onShown());
  EXPECT_TRUE(offShown());
  images.Toggle();
  EXPECT_TRUE(images.state());
  EXPECT_TRUE(onShown());
  EXPECT_FALSE(offShown());
}

TEST_F(ToggleButtonTest, EnablingShowsTheStoredStateAtOnce) {
  EXPECT_TRUE(toggle().isOn());
  EXPECT_FLOAT_EQ(knobX(), 100);
  EXPECT_TRUE(onShown());
  EXPECT_FALSE(offShown());
  EXPECT_FALSE(sliding());
}

// Showing a switch (enabling it, or a screen bringing it to a stored value)
// only draws it: a callback that stores the state must not hear it, or it
// would write a stale state over one stored elsewhere.
TEST_F(ToggleButtonTest, ShowingTheSwitchPlacesItsKnobAndImageWithoutCallingBack) {
  std::vector<bool> calls;
  toggle().OnToggle += [&](bool on) { calls.push_back(on); };
  button().Press();  // off, the knob sliding
  ASSERT_TRUE(sliding());
  calls.clear();

  toggle().setEnabled(false);
  toggle().setEnabled(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(toggle().isOn());
  EXPECT_FLOAT_EQ(knobX(), -100);  // placed at once, the slide stopped
  EXPECT_FALSE(sliding());
  EXPECT_TRUE(offShown());
  EXPECT_FALSE(onShown());

}

TEST_F(ToggleButtonTest, AClickOnASwitchThatIsOnSlidesTheKnobOffAndCallsBackWithFalse) {
  std::vector<bool> calls;
  toggle().OnToggle += [&](bool on) { calls.push_back(on); };

  button().Press();
  // The image and the callback change at once; the knob slides.
  EXPECT_FALSE(toggle().isOn());
  EXPECT_TRUE(offShown());
  EXPECT_FALSE(onShown());
  EXPECT_EQ(calls, (std::vector<bool>{false}));
  EXPECT_FLOAT_EQ(knobX(), 100);

  StepFor(ToggleButton::k_SwitchDuration / 2, 1.0 / 80);
  // OutCirc at half time has travelled sqrt(3)/2 of the way.
  EXPECT_NEAR(knobX(), 100 - 200 * 0.8660254f, 0.5f);
  StepFor(ToggleButton::k_SwitchDuration / 2, 1.0 / 80);
  EXPECT_FLOAT_EQ(knobX(), -100);
  EXPECT_FALSE(sliding());
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ToggleButtonTest, AClickDuringASlideTurnsTheKnobBackWithOneTween) {
  button().Press();
  StepFor(0.1, 1.0 / 100);
  const float midway = knobX();
  ASSERT_LT(midway, 100);
  ASSERT_GT(midway, -100);
  button().Press();
  EXPECT_TRUE(toggle().isOn());
  EXPECT_EQ(Engine::TweenStore::Current().ActiveCount(), 1);
  StepFor(ToggleButton::k_SwitchDuration + 0.05);
  EXPECT_FLOAT_EQ(knobX(), 100);
}

TEST_F(ToggleButtonTest, SetNotifiesTheOldCallbackWithTheNewStateThenInstallsTheNewOne) {
  Strings log;
  toggle().Set("Music", true, ToggleCallback([&](bool on) { log.push_back(std::string("first:") + (on ? "on" : "off")); }));
  EXPECT_TRUE(log.empty());  // the first Set notified the do-nothing handler
  EXPECT_EQ(Get<Engine::TextPro>("Canvas/Switch/Title")->text(), "Music");

  toggle().Set("Sound", false,
               ToggleCallback([&](bool on) { log.push_back(std::string("second:") + (on ? "on" : "off")); }));
  EXPECT_EQ(log, (Strings{"first:off"}));
  EXPECT_EQ(Get<Engine::TextPro>("Canvas/Switch/Title")->text(), "Sound");
  EXPECT_FLOAT_EQ(knobX(), -100);  // without animation
  EXPECT_FALSE(sliding());

  log.clear();
  button().Press();
  EXPECT_EQ(log, (Strings{"second:on"}));
  // Every SetState calls back, also when the state does not change.
  log.clear();
  toggle().SetState(true, false);
  EXPECT_EQ(log, (Strings{"second:on"}));
}

TEST_F(ToggleButtonTest, OnToggleIsAnEventToSubscribeAndUnsubscribe) {
  int calls = 0;
  const Engine::Delegate<bool> listener([&](bool) { ++calls; });
  toggle().OnToggle += listener;
  toggle().SetState(false, true);
  toggle().OnToggle -= listener;
  toggle().SetState(true, true);
  EXPECT_EQ(calls, 1);
}

TEST_F(ToggleButtonTest, DisablingRemovesOnlyTheSwitchsOwnClickListener) {
  int otherClicks = 0;
  button().onClick += [&] { ++otherClicks; };

  toggle().setEnabled(false);
  button().Press();
  EXPECT_EQ(otherClicks, 1);  // another component's listener survives
  EXPECT_TRUE(toggle().isOn());  // the disabled switch does not listen

  // Enabled again, the switch listens once: one click flips it once.
  toggle().setEnabled(true);
  button().Press();
  EXPECT_EQ(otherClicks, 2);
  EXPECT_FALSE(toggle().isOn());
  toggle().setEnabled(false);
  toggle().setEnabled(true);
  button().Press();
  EXPECT_TRUE(toggle().isOn());
  EXPECT_EQ(otherClicks, 3);
}

TEST_F(ToggleButtonTest, SetRefsFindsTheWidgetsByName) {
  Load(R"({"objects": [
    {"name": "Bare", "components": [{"type": "BrevikSDKSlim.ToggleButton", "enabled": false}], "children": [
      {"name": "Row", "children": [
        {"name": "Title", "components": [{"type": "TextPro"}]},
        {"name": "Marks", "children": [{"name": "offPosition", "transform": {"position": [-5, 1, 0]}},
                                       {"name": "onPosition", "transform": {"position": [5, 1, 0]}}]}]},
      {"name": "Hit", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Knob", "components": [{"type": "BrevikSDKSlim.ImageToggle"}]}]}
  ]})");
  ToggleButton& bare = *Get<ToggleButton>("Bare");
  bare.SetRefs();
  EXPECT_EQ(bare.button(), Get<Engine::Button>("Bare/Hit"));
  EXPECT_EQ(bare.toggleImage(), Get<ImageToggle>("Bare/Knob"));
  bare.setEnabled(true);  // shows the stored state (off) at the off mark
  EXPECT_EQ(Find("Bare/Knob")->transform()->localPosition(), Engine::Vector3(-5, 1, 0));
  bare.Set("Title text", true, ToggleCallback());
  EXPECT_EQ(Get<Engine::TextPro>("Bare/Row/Title")->text(), "Title text");
}

// ---------------------------------------------------------------- InputManager

// A full-screen ExtendedButton standing in for the HUD's "Input" surface: its
// press and release drive the tracker, as the HUD wires it.
constexpr const char* k_InputScene = R"({"objects": [
  {"name": "Input Manager", "components": [{"type": "BrevikSDKSlim.InputManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Input", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image"}, {"type": "BrevikSDKSlim.ExtendedButton"}]}]}
]})";

class InputManagerTest : public WidgetFixture {
 protected:
  // The physics step is 0.02 s: one step per frame of that length.
  static constexpr double k_Frame = 0.02;

  void LoadInputScene(float dpi, Vector2 sensitivity) {
    Engine::Screen::setDpi(dpi);
    BrevikSDKSlim::GameConfig::Require().Input.DragSensitivity = sensitivity;
    Load(k_InputScene);
    auto* surface = Get<ExtendedButton>("Canvas/Input");
    surface->OnDownEvent += [](const PointerEventData&) { InputManager::Instance().InputDown(); };
    surface->OnUpEvent += [](const PointerEventData&) { InputManager::Instance().InputUp(); };
    Step(k_Frame);
  }
  InputManager& tracker() { return InputManager::Instance(); }
  // A step samples the pointer as the previous frame left it: one frame to
  // take the input in, one for the physics step to read it.
  void Settle() {
    Step(k_Frame);
    Step(k_Frame);
  }
};

TEST_F(InputManagerTest, DragIsInInchesOfScreenTimesTheSensitivity) {
  struct Case {
    const char* name;
    float dpi;
    Vector2 sensitivity;
    Vector2 expected;  // for a drag of (320, 160) pixels
  };
  const Case cases[] = {
      {"no reported density: 320", 0, {1, 1}, {1, 0.5f}},
      {"reported density", 160, {1, 1}, {2, 1}},
      {"sensitivity per axis", 160, {2, 0.5f}, {4, 0.5f}},
  };
  bool first = true;
  for (const Case& c : cases) {
    if (!first) {
      Restart();
      Prepare();
    }
    first = false;
    LoadInputScene(c.dpi, c.sensitivity);
    EXPECT_FLOAT_EQ(tracker().screenData().FinalDPI, c.dpi == 0 ? 320.0f : c.dpi) << c.name;

    script().Down(0, {100, 100});
    Step(k_Frame);
    ASSERT_TRUE(tracker().isInputDown()) << c.name;
    script().MoveTo(0, {420, 260});
    Settle();
    EXPECT_NEAR(tracker().drag().x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(tracker().drag().y, c.expected.y, 1e-5f) << c.name;
    EXPECT_NEAR(tracker().deltaDrag().x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(tracker().deltaDrag().y, c.expected.y, 1e-5f) << c.name;
    EXPECT_EQ(tracker().mousePos(), Engine::Vector3(420, 260, 0)) << c.name;
    script().Lift(0);
    Settle();
  }
}

TEST_F(InputManagerTest, DeltaDragIsSinceTheLastStepAndReleaseZeroesBothAtOnce) {
  LoadInputScene(0, {1, 1});
  script().Down(0, {100, 100});
  Step(k_Frame);
  script().MoveTo(0, {420, 100});
  Settle();
  EXPECT_EQ(tracker().rawDrag(), Vector2(320, 0));
  EXPECT_EQ(tracker().rawDeltaDrag(), Vector2(320, 0));

  // A step without movement: the drag stays, the step's delta is zero.
  Step(k_Frame);
  EXPECT_EQ(tracker().rawDrag(), Vector2(320, 0));
  EXPECT_EQ(tracker().rawDeltaDrag(), Vector2(0, 0));

  script().MoveTo(0, {260, 100});
  Settle();
  EXPECT_EQ(tracker().rawDrag(), Vector2(160, 0));
  EXPECT_EQ(tracker().rawDeltaDrag(), Vector2(-160, 0));

  // The release zeroes both in the frame it arrives, before any step.
  script().Lift(0);
  Step(k_Frame);
  EXPECT_FALSE(tracker().isInputDown());
  EXPECT_EQ(tracker().drag(), Vector2(0, 0));
  EXPECT_EQ(tracker().deltaDrag(), Vector2(0, 0));

  // While released nothing is sampled, even when the pointer moves.
  script().MouseMoveTo({900, 900});
  Settle();
  EXPECT_EQ(tracker().drag(), Vector2(0, 0));

  // A new press starts from zero where it lands.
  script().Down(2, {700, 700});
  Step(k_Frame);
  EXPECT_EQ(tracker().inputDownPos(), Engine::Vector3(700, 700, 0));
  Settle();
  EXPECT_EQ(tracker().drag(), Vector2(0, 0));
  EXPECT_EQ(tracker().deltaDrag(), Vector2(0, 0));
}

TEST_F(InputManagerTest, ResetValuesZeroesTheDragsButKeepsThePress) {
  LoadInputScene(0, {1, 1});
  script().Down(0, {100, 100});
  Step(k_Frame);
  script().MoveTo(0, {420, 100});
  Settle();
  tracker().ResetValues();
  EXPECT_TRUE(tracker().isInputDown());
  EXPECT_EQ(tracker().drag(), Vector2(0, 0));
  // The next step measures from the press again.
  Step(k_Frame);
  EXPECT_EQ(tracker().rawDrag(), Vector2(320, 0));
}

}  // namespace
