/*
 * Turns a tap into a game reset followed by closing the screen, with the click handler attached
 * only while the screen is enabled.
 */
#include "src/shell/Screen_LevelFailed.h"

#include "src/foundation/ExtensionMethods.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {

void Screen_LevelFailed::SetRefs() {
  m_TapToRestart = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "Tap To Restart");
}

void Screen_LevelFailed::OnEnable() {
  MenuScreenBase::OnEnable();
  if (Engine::Button* b = m_TapToRestart.get()) b->onClick += RestartHandler();
}

void Screen_LevelFailed::OnDisable() {
  MenuScreenBase::OnDisable();
  // Balances the subscription in OnEnable, so repeated showings do not pile up handlers.
  if (Engine::Button* b = m_TapToRestart.get()) b->onClick -= RestartHandler();
}

void Screen_LevelFailed::OnTapToRestart() {
  GameManager::Instance().ResetGame();
  Close();
}

}  // namespace BrevikSDKSlim
