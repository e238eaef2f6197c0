#pragma once
// The welcome screen: its tap starts the level. It also carries either the
// settings button (which opens "Screen_Settings") or the vibration button
// (which flips the stored vibration switch and its image), as the game
// configuration's UseScreenSettings chooses. The scene clears its HideOnReset,
// so every game reset shows it again and re-applies that choice.
//
// Scene data:
//   {"type": "BrevikSDKSlim.Screen_Welcome", "HideOnReset": false,
//    "m_TapToStart": "path", "m_SettingsButton": "path", "m_VibrationButton": "path",
//    "m_VibrationImageToggle": "path"}
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/ToggleButton.h"

namespace BrevikSDKSlim {

class Screen_Welcome : public MenuScreenBase {
 public:
  Engine::Ref<Engine::Button> m_TapToStart;
  Engine::Ref<Engine::Button> m_SettingsButton;
  Engine::Ref<Engine::Button> m_VibrationButton;
  Engine::Ref<ImageToggle> m_VibrationImageToggle;

  template <class S>
  static void Describe(S& s) {
    MenuScreenBase::Describe(s);
    s.Field("m_TapToStart", &Screen_Welcome::m_TapToStart);
    s.Field("m_SettingsButton", &Screen_Welcome::m_SettingsButton);
    s.Field("m_VibrationButton", &Screen_Welcome::m_VibrationButton);
    s.Field("m_VibrationImageToggle", &Screen_Welcome::m_VibrationImageToggle);
    s.Method("SetRefs", &Screen_Welcome::SetRefs);
  }

  // Authoring step: "Tap To Start", "SettingsButton", "VibrationButton" and the
  // first ImageToggle under the vibration button.
  void SetRefs();

  void OnEnable() override;
  void OnDisable() override;
  void Reset() override;

  void OnTapToStart();
  void OnSettingsButtonDown();
  void OnVibrationButtonDown();
  // Settings button shown exactly when UseScreenSettings; vibration button exactly when not.
  void SetSettingsButton();
  // The image switch shows the stored vibration switch.
  void UpdateVibrationButtonImage();

 private:
  Engine::Delegate<> TapHandler() { return Engine::Delegate<>::Bind(this, &Screen_Welcome::OnTapToStart); }
  Engine::Delegate<> SettingsHandler() {
    return Engine::Delegate<>::Bind(this, &Screen_Welcome::OnSettingsButtonDown);
  }
  Engine::Delegate<> VibrationHandler() {
    return Engine::Delegate<>::Bind(this, &Screen_Welcome::OnVibrationButtonDown);
  }
};

}  // namespace BrevikSDKSlim
