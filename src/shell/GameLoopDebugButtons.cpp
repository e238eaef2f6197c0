/*
 * Connects the debug panel's buttons to the game loop. A press on a step button goes through Click
 * to SimulateGameLoop, which picks the step from m_Type. The panel manager works out visibility
 * afresh each frame from the game state and the debug settings, so its click handlers only change
 * a flag and the next Update applies it. Both components subscribe in OnEnable and unsubscribe in
 * OnDisable.
 */
#include "src/shell/GameLoopDebugButtons.h"

#include "src/foundation/GameConfig.h"

namespace BrevikSDKSlim {

const char* ToString(eGameLoopDebugType i_Type) {
  switch (i_Type) {
    case eGameLoopDebugType::Complete: return "Complete";
    case eGameLoopDebugType::FailedWithRevive: return "FailedWithRevive";
    case eGameLoopDebugType::Failed: return "Failed";
    case eGameLoopDebugType::PrevLevel: return "PrevLevel";
    case eGameLoopDebugType::NextLevel: return "NextLevel";
    case eGameLoopDebugType::ResetLevel: return "ResetLevel";
    case eGameLoopDebugType::ResetGame: return "ResetGame";
  }
  return "";
}

// ---------------------------------------------------------------- one button

void GameLoopDebugButton::SetRefs() {
  m_Button = GetComponent<ExtendedButton>();
  gameObject()->setName(ToString(m_Type));
}

void GameLoopDebugButton::OnEnable() {
  if (ExtendedButton* button = m_Button.get()) {
    button->onDown += Engine::Delegate<>::Bind(this, &GameLoopDebugButton::Click);
    // Keeps the button that was really subscribed, so OnDisable removes the handler from it even
    // if m_Button has been pointed elsewhere since.
    m_Subscribed = button;
  }
}

void GameLoopDebugButton::OnDisable() {
  if (ExtendedButton* button = m_Subscribed.get()) button->onDown -= Engine::Delegate<>::Bind(this, &GameLoopDebugButton::Click);
  m_Subscribed.reset();
}

void GameLoopDebugButton::Click() { GameManager::Instance().SimulateGameLoop(m_Type); }

// ---------------------------------------------------------------- the panel

void GameLoopDebugButtonManager::OnEnable() {
  if (Engine::Button* b = SwitchButtonsState.get())
    b->onClick += Engine::Delegate<>::Bind(this, &GameLoopDebugButtonManager::OnSwitchButtonsStateClicked);
  if (Engine::Button* b = HideButton.get())
    b->onClick += Engine::Delegate<>::Bind(this, &GameLoopDebugButtonManager::OnHideButtonClicked);
}

void GameLoopDebugButtonManager::OnDisable() {
  if (Engine::Button* b = SwitchButtonsState.get()) b->onClick.Clear();
  if (Engine::Button* b = HideButton.get()) b->onClick.Clear();
}

void GameLoopDebugButtonManager::OnHideButtonClicked() {
  if (GameConfig* config = GameConfig::Instance()) config->Debug.setShowGameLoopButtons(false);
}

bool GameLoopDebugButtonManager::IsPanelVisible() {
  // No game loop in the scene: no state to show the panel in.
  if (GameManager::IsInstanceNull()) return false;
  const eGameState state = GameManager::Instance().GameState;
  // A simulated Complete sets Finished, for example, which hides the whole panel until the game is
  // back in Idle or Playing.
  if (state != eGameState::Idle && state != eGameState::Playing) return false;
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr && config->Debug.ShowGameLoopButtons();
}

void GameLoopDebugButtonManager::Update() {
  const bool visible = IsPanelVisible();
  if (Engine::Button* b = SwitchButtonsState.get()) b->gameObject()->SetActive(visible);
  if (Engine::Button* b = HideButton.get()) b->gameObject()->SetActive(visible);
  // With the panel visible and m_ShowButtons false, the two control buttons show while the row
  // stays hidden.
  if (Engine::GameObject* row = ButtonsParent.get()) row->SetActive(visible && m_ShowButtons);
}

}  // namespace BrevikSDKSlim
