#pragma once
// Two small switches of the settings screen.
//
// ImageToggle shows one of two images for an on/off state.
//
// ToggleButton is a labelled on/off switch: a click on its button flips the
// state and slides the knob (the ImageToggle's object) between two marks over
// k_SwitchDuration. Every SetState, animated or not and whether or not the state
// changes, raises OnToggle with the new state. The state lives in m_isOn and is
// shown again, without animation, each time the switch is enabled; showing a
// state (enabling, ShowState) only draws it and raises nothing, so a listener
// that stores the state never writes back a stale one.
//
// The switch listens to its button's clicks only while enabled, and on disable
// removes only its own listener: other components listening to the same button
// keep their listeners.
//
// Scene data:
//   {"type": "BrevikSDKSlim.ImageToggle", "m_State": false, "OnImage": "path", "OffImage": "path"}
//   {"type": "BrevikSDKSlim.ToggleButton", "m_Button": "path", "m_Title": "path",
//    "m_ToggleImage": "path", "m_OffPosition": "path", "m_OnPosition": "path", "m_isOn": false}
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrevikSDKSlim {

class ImageToggle : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Image> OnImage;
  Engine::Ref<Engine::Image> OffImage;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_State", &ImageToggle::m_State);
    s.Field("OnImage", &ImageToggle::OnImage);
    s.Field("OffImage", &ImageToggle::OffImage);
    s.Method("Toggle", &ImageToggle::Toggle);
  }

  // Stores the state; OnImage's object is active only when on, OffImage's only when off.
  void Set(bool i_State);
  void Toggle() { Set(!m_State); }
  bool state() const { return m_State; }

 private:
  bool m_State = false;
};

// The callback a ToggleButton calls with its new state.
using ToggleCallback = Engine::Delegate<bool>;

class ToggleButton : public Engine::MonoBehaviour {
 public:
  // How long the knob takes to slide to the other mark.
  static constexpr float k_SwitchDuration = 0.25f;

  // Raised with the new state by every SetState. Subscribe with += and -=;
  // Set replaces every listener by its callback.
  Engine::Event<bool> OnToggle = Engine::Event<bool>::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    s.Field("m_Button", &ToggleButton::m_Button);
    s.Field("m_Title", &ToggleButton::m_Title);
    s.Field("m_ToggleImage", &ToggleButton::m_ToggleImage);
    s.Field("m_OffPosition", &ToggleButton::m_OffPosition);
    s.Field("m_OnPosition", &ToggleButton::m_OnPosition);
    s.Field("m_isOn", &ToggleButton::m_isOn);
    s.Method("OnButtonDown", &ToggleButton::OnButtonDown);
    s.Method("SetRefs", &ToggleButton::SetRefs);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Sets the title, shows i_State without animation (which notifies the
  // callback held until now), then makes i_Callback the only listener.
  virtual void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
  // Stops the knob, moves it to the mark of the new state (sliding when
  // i_Animate, at once otherwise), shows the state's image, stores the state
  // and raises OnToggle.
  virtual void SetState(bool i_SetTrue, bool i_Animate);
  // Stops the knob, places it at the mark of i_State at once, shows the
  // state's image and stores the state, without raising OnToggle: for showing
  // a value that is already stored elsewhere.
  void ShowState(bool i_State);
  // The click listener: flips the state, animated.
  virtual void OnButtonDown();

  // Authoring step: the first button among the children, the deep child
  // "Title", the first ImageToggle among the children and the deep children
  // "offPosition" and "onPosition".
  void SetRefs();

  bool isOn() const { return m_isOn; }
  Engine::Button* button() const { return m_Button.get(); }
  ImageToggle* toggleImage() const { return m_ToggleImage.get(); }

 private:
  Engine::Delegate<> ClickListener() { return Engine::Delegate<>::Bind(this, &ToggleButton::OnButtonDown); }
  void KillSwitchTweens();
  // Stops the knob and draws i_State: the knob at its mark (sliding when
  // i_Animate) and the state's image; then stores the state.
  void Draw(bool i_State, bool i_Animate);

  Engine::Ref<Engine::Button> m_Button;
  Engine::Ref<Engine::TextPro> m_Title;
  Engine::Ref<ImageToggle> m_ToggleImage;
  Engine::Ref<Engine::Transform> m_OffPosition;
  Engine::Ref<Engine::Transform> m_OnPosition;
  bool m_isOn = false;
};

}  // namespace BrevikSDKSlim
