#pragma once
// The level-failed screen, opened when the level fails for good: its tap
// resets the game (which reloads the same room) and closes it.
//
// Scene data: {"type": "BrevikSDKSlim.Screen_LevelFailed", "m_TapToRestart": "path"}
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "src/shell/MenuScreenBase.h"

namespace BrevikSDKSlim {

class Screen_LevelFailed : public MenuScreenBase {
 public:
  Engine::Ref<Engine::Button> m_TapToRestart;

  template <class S>
  static void Describe(S& s) {
    MenuScreenBase::Describe(s);
    s.Field("m_TapToRestart", &Screen_LevelFailed::m_TapToRestart);
    s.Method("SetRefs", &Screen_LevelFailed::SetRefs);
  }

  // Authoring step: "Tap To Restart".
  void SetRefs();

  void OnEnable() override;
  void OnDisable() override;

  void OnTapToRestart();

 private:
  Engine::Delegate<> RestartHandler() { return Engine::Delegate<>::Bind(this, &Screen_LevelFailed::OnTapToRestart); }
};

}  // namespace BrevikSDKSlim
