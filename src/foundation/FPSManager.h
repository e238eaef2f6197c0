#pragma once
// The debug frame-rate widget: a button that shows and hides the frame-rate
// counter, both visible only while the game configuration asks for the counter
// (a development build, debug mode and the counter switch).
//
// Scene data:
//   {"type": "BrevikSDKSlim.FPSManager", "ToggleButton": "Debug/FPSButton",
//    "FPSObject": "Debug/FPSCounter"}
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace BrevikSDKSlim {

class FPSManager : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Button> ToggleButton;
  Engine::Ref<Engine::GameObject> FPSObject;

  template <class S>
  static void Describe(S& s) {
    s.Field("ToggleButton", &FPSManager::ToggleButton);
    s.Field("FPSObject", &FPSManager::FPSObject);
  }

  // Listens to ToggleButton's clicks (the button set by then, as scene data
  // does): each click flips FPSObject's active state.
  void Awake() override;
  // Shows ToggleButton's object exactly when GameConfig's ShowFPSCounter holds
  // (a missing GameConfig asset is an error), and hides FPSObject whenever the
  // button's own switch is off afterwards. With no button, only the hiding
  // applies. Showing the button again leaves the counter hidden until clicked.
  void Update() override;
  // Stops listening to the button, which may outlive this widget.
  void OnDestroy() override;

 private:
  void ToggleFPSObject();

  Engine::Delegate<> m_ClickListener;
  Engine::Ref<Engine::Button> m_ListenedButton;
};

}  // namespace BrevikSDKSlim
