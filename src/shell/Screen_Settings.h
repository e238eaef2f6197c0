#pragma once
// The settings screen: three switches, set up once at its start hook from the
// stored switches: index 0 "Music" and index 1 "SFX" (on while that sound
// plays; switching calls the sound manager's mute setters, which store the
// switch), index 2 "Vibration" (stores IsVibrationOn). Switches past index 2
// are left alone. Each time it is shown the switches show the stored values
// again (which may have changed elsewhere meanwhile) without storing anything,
// the "GameVersion" label reads "V <app version>"; "CloseButton" closes it.
//
// Scene data:
//   {"type": "BrevikSDKSlim.Screen_Settings", "m_Toggles": ["path", ...],
//    "m_CloseButton": "path", "m_gameVersion": "path"}
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/ToggleButton.h"

namespace BrevikSDKSlim {

class Screen_Settings : public MenuScreenBase {
 public:
  std::vector<Engine::Ref<ToggleButton>> m_Toggles;
  Engine::Ref<Engine::Button> m_CloseButton;
  Engine::Ref<Engine::Text> m_gameVersion;

  template <class S>
  static void Describe(S& s) {
    MenuScreenBase::Describe(s);
    s.Field("m_Toggles", &Screen_Settings::m_Toggles);
    s.Field("m_CloseButton", &Screen_Settings::m_CloseButton);
    s.Field("m_gameVersion", &Screen_Settings::m_gameVersion);
    s.Method("SetRefs", &Screen_Settings::SetRefs);
  }

  // Authoring step: every ToggleButton below the screen in hierarchy order,
  // "CloseButton" and "GameVersion".
  void SetRefs();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnCloseButton() { Close(); }

 private:
  // The switch at i_Index, or null when there is none.
  ToggleButton* SwitchAt(std::size_t i_Index) const;
  Engine::Delegate<> CloseHandler() { return Engine::Delegate<>::Bind(this, &Screen_Settings::OnCloseButton); }
};

}  // namespace BrevikSDKSlim
