/*
 * Shows an on/off state by sliding a knob between two marks and swapping its images. Every change
 * goes through Draw, which stops a running slide, places or slides the knob and records the state.
 * SetState adds the announcement to listeners, while ShowState only draws. A tap flips the
 * recorded state with animation, and enabling redraws it without.
 */
#include "src/shell/ToggleButton.h"

#include "engine/tween/Tweens.h"
#include "src/foundation/ExtensionMethods.h"

namespace BrevikSDKSlim {

// At most one of the two images is active; either may be missing.
void ImageToggle::Set(bool i_State) {
  m_State = i_State;
  if (Engine::Image* on = OnImage.get()) on->gameObject()->SetActive(i_State);
  if (Engine::Image* off = OffImage.get()) off->gameObject()->SetActive(!i_State);
}

void ToggleButton::OnEnable() {
  if (Engine::Button* button = m_Button.get()) button->onClick += ClickListener();
  // Only drawn: the state has not changed, so the listeners hear nothing.
  ShowState(m_isOn);
}

void ToggleButton::OnDisable() {
  // Only our own listener: the button may be shared with other listeners.
  if (Engine::Button* button = m_Button.get()) button->onClick -= ClickListener();
}

void ToggleButton::Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback) {
  if (Engine::TextPro* title = m_Title.get()) title->setText(i_Title);
  // Runs before the new callback is added, so that callback first hears of the next change, not of
  // this initial state.
  SetState(i_State, false);
  OnToggle.Clear();
  OnToggle += std::move(i_Callback);
}

void ToggleButton::KillSwitchTweens() {
  // The same cast is used when Draw tags the slide, so both identifiers are built from the same
  // pointer.
  Engine::TweenStore::Current().Kill(Engine::TweenId(static_cast<const Engine::Object*>(this)));
}

void ToggleButton::Draw(bool i_State, bool i_Animate) {
  // An older slide left running would go on pulling the knob to the other mark.
  KillSwitchTweens();
  Engine::Transform* mark = i_State ? m_OnPosition.get() : m_OffPosition.get();
  ImageToggle* knob = m_ToggleImage.get();
  if (knob != nullptr && mark != nullptr) {
    if (i_Animate) {
      Engine::Tweens::LocalMove(knob->transform(), mark->localPosition(), k_SwitchDuration)
          .SetEase(Engine::Ease::OutCirc)
          .SetId(static_cast<const Engine::Object*>(this));
    } else {
      knob->transform()->setLocalPosition(mark->localPosition());
    }
  }
  if (knob != nullptr) knob->Set(i_State);
  // Recorded at once, not when the slide ends, so a second tap during the slide flips back
  // correctly.
  m_isOn = i_State;
}

void ToggleButton::SetState(bool i_SetTrue, bool i_Animate) {
  Draw(i_SetTrue, i_Animate);
  // Raised after the drawing, so listeners find the new state in place, and raised even if the
  // state is the same as before.
  OnToggle.Raise(i_SetTrue);
}

void ToggleButton::ShowState(bool i_State) { Draw(i_State, false); }

void ToggleButton::OnButtonDown() {
  KillSwitchTweens();
  SetState(!m_isOn, true);
}

// Looks up every reference anew and overwrites those already set; the names have to match the
// objects below this one.
void ToggleButton::SetRefs() {
  m_Button = GetComponentInChildren<Engine::Button>();
  m_Title = ExtensionMethods::FindDeepChild<Engine::TextPro>(transform(), "Title");
  m_ToggleImage = GetComponentInChildren<ImageToggle>();
  m_OffPosition = ExtensionMethods::FindDeepChild(transform(), "offPosition");
  m_OnPosition = ExtensionMethods::FindDeepChild(transform(), "onPosition");
}

}  // namespace BrevikSDKSlim
