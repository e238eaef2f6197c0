#pragma once
// The debug game-loop panel of a debug build: one button per game-loop step
// (complete, fail with revive, fail, previous, next, reset level, reset game)
// and a small manager that shows or hides the row and can switch the whole
// panel off for the rest of the run. The debug settings create the panel from
// their template at the game manager's creation, only when the debug build,
// the debug mode and the game-loop-buttons switch are all on.
//
// Scene data:
//   {"type": "BrevikSDKSlim.GameLoopDebugButton", "m_Type": 4, "m_Button": "path to an ExtendedButton"}
//   {"type": "BrevikSDKSlim.GameLoopDebugButtonManager", "SwitchButtonsState": "path", "HideButton": "path",
//    "SwitchButtonsStateText": "path", "ButtonsParent": "path", "m_ShowButtons": false}
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/foundation/ComponentSingletonExt.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {

// The enumerator's own text ("NextLevel"); "" for a value outside the enumeration.
const char* ToString(eGameLoopDebugType i_Type);

class GameLoopDebugButton : public Engine::MonoBehaviour {
 public:
  eGameLoopDebugType m_Type = eGameLoopDebugType::Complete;
  Engine::Ref<ExtendedButton> m_Button;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_Type", &GameLoopDebugButton::m_Type);
    s.Field("m_Button", &GameLoopDebugButton::m_Button);
    s.Method("Click", &GameLoopDebugButton::Click);
  }

  // Authoring step: the button on this object, and the object named after the step.
  void SetRefs();
  void OnEnable() override;
  void OnDisable() override;
  // The game loop's debug step (which acts only in debug mode).
  void Click();

 private:
  Engine::Ref<ExtendedButton> m_Subscribed;  // the button whose press this listens to
};

class GameLoopDebugButtonManager : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Button> SwitchButtonsState;
  Engine::Ref<Engine::Button> HideButton;
  Engine::Ref<Engine::Text> SwitchButtonsStateText;  // not written here
  Engine::Ref<Engine::GameObject> ButtonsParent;
  bool m_ShowButtons = false;

  template <class S>
  static void Describe(S& s) {
    s.Field("SwitchButtonsState", &GameLoopDebugButtonManager::SwitchButtonsState);
    s.Field("HideButton", &GameLoopDebugButtonManager::HideButton);
    s.Field("SwitchButtonsStateText", &GameLoopDebugButtonManager::SwitchButtonsStateText);
    s.Field("ButtonsParent", &GameLoopDebugButtonManager::ButtonsParent);
    s.Field("m_ShowButtons", &GameLoopDebugButtonManager::m_ShowButtons);
  }

  void OnEnable() override;
  void OnDisable() override;
  // Each frame: the panel shows in Idle and Playing only, while the debug
  // settings ask for it; the row of buttons also needs m_ShowButtons.
  void Update() override;

  void SetButtonsState(bool i_Show) { m_ShowButtons = i_Show; }
  void OnSwitchButtonsStateClicked() { m_ShowButtons = !m_ShowButtons; }
  // Switches the debug settings' game-loop buttons off until the app restarts.
  void OnHideButtonClicked();

  // Whether the panel shows now, by the rule of Update.
  static bool IsPanelVisible();
};

// A single-instance debug component with nothing to do.
class Testing : public ComponentSingletonExt<Testing> {
 public:
  void Start() override {}
  void Update() override {}
};

// An editor-side record type without members.
class GameViewEditorRes {};

}  // namespace BrevikSDKSlim
