#pragma once
// The in-level settings button: opening the settings screen holds the booster
// timers (PopUpManager::isMenu) until the screen's close control calls
// SettingOff.
//
// Scene data: {"type": "SettingPause"}, with the button's click bound to
// OnSettingsButtonDown and the settings screen's close button to SettingOff.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"

class SettingPause : public Engine::MonoBehaviour {
 public:
  static constexpr const char* k_SettingsScreen = "Screen_Settings";

  template <class S>
  static void Describe(S& s) {
    s.Method("OnSettingsButtonDown", &SettingPause::OnSettingsButtonDown);
    s.Method("SettingOff", &SettingPause::SettingOff);
  }

  void OnSettingsButtonDown();
  void SettingOff();
};
