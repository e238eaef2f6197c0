#pragma once
// The privacy-options button of the settings screen. It stays only while the
// consent module reports consent as required; it can be pressed once the
// privacy-options form is required, and follows every refresh of that state.
//
// The button widget comes with the widget layer; until then the component
// keeps the interactable flag itself and the click is its ConsentTrigger.
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

namespace BrevikSDKSlim {

class ConsentButton : public Engine::MonoBehaviour {
 public:
  template <class S>
  static void Describe(S& s) {
    s.Method("ConsentTrigger", &ConsentButton::ConsentTrigger);
  }

  void Start() override;
  void OnDestroy() override;

  // The click: opens the privacy-options form.
  void ConsentTrigger();
  void UpdatePrivacyButton(bool state) { m_Interactable = state; }
  bool interactable() const { return m_Interactable; }

 private:
  bool m_Interactable = false;
  Engine::Delegate<bool> m_StatusHook;
};

}  // namespace BrevikSDKSlim
