/*
 * Runs a button that toggles an on-screen counter, with the configuration deciding each frame
 * whether the button shows. Awake subscribes to the button, clicks flip the counter through
 * ToggleFPSObject, and Update overrides that flip whenever the button is off.
 */
#include "src/foundation/FPSManager.h"

#include "src/foundation/GameConfig.h"

namespace BrevikSDKSlim {

void FPSManager::Awake() {
  Engine::Button* button = ToggleButton.get();
  if (button == nullptr) return;
  // The listener holds a weak reference, so a click after this widget is gone
  // does nothing even if OnDestroy never ran.
  const Engine::Ref<FPSManager> self(this);
  m_ClickListener = Engine::Delegate<>([self] {
    if (FPSManager* manager = self.get()) manager->ToggleFPSObject();
  });
  button->onClick += m_ClickListener;
  // Keeps the button actually subscribed to, so OnDestroy unsubscribes from that one even if
  // ToggleButton is reassigned later.
  m_ListenedButton = button;
}

void FPSManager::Update() {
  const bool show = GameConfig::Require().Debug.ShowFPSCounter();
  Engine::GameObject* buttonObject = nullptr;
  if (Engine::Button* button = ToggleButton.get()) {
    buttonObject = button->gameObject();
    buttonObject->SetActive(show);
  }
  if (buttonObject != nullptr && buttonObject->activeSelf()) return;
  if (Engine::GameObject* counter = FPSObject.get()) counter->SetActive(false);
}

void FPSManager::OnDestroy() {
  if (Engine::Button* button = m_ListenedButton.get()) button->onClick -= m_ClickListener;
  m_ListenedButton.reset();
}

void FPSManager::ToggleFPSObject() {
  if (Engine::GameObject* counter = FPSObject.get()) counter->SetActive(!counter->activeSelf());
}

}  // namespace BrevikSDKSlim
