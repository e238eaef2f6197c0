/*
 * Connects the start, settings and vibration buttons while the screen is enabled.
 * UseScreenSettings chooses between the settings button and a direct vibration switch. The
 * vibration state lives in the storage manager: a press flips the stored value, and the image is
 * then drawn from storage, not from a local copy.
 */
#include "src/shell/Screen_Welcome.h"

#include "engine/core/GameObject.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/GameManager.h"
#include "src/shell/MenuManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

void Screen_Welcome::SetRefs() {
  m_TapToStart = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "Tap To Start");
  m_SettingsButton = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "SettingsButton");
  m_VibrationButton = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "VibrationButton");
  // Without a vibration button the toggle is null, which UpdateVibrationButtonImage skips.
  m_VibrationImageToggle =
      m_VibrationButton ? m_VibrationButton->GetComponentInChildren<ImageToggle>(true) : nullptr;
}

void Screen_Welcome::OnEnable() {
  MenuScreenBase::OnEnable();
  if (Engine::Button* b = m_TapToStart.get()) b->onClick += TapHandler();
  if (Engine::Button* b = m_SettingsButton.get()) b->onClick += SettingsHandler();
  if (Engine::Button* b = m_VibrationButton.get()) b->onClick += VibrationHandler();
  SetSettingsButton();
  // Read again on each showing, since the settings screen can change the stored value too.
  UpdateVibrationButtonImage();
}

void Screen_Welcome::OnDisable() {
  MenuScreenBase::OnDisable();
  if (Engine::Button* b = m_TapToStart.get()) b->onClick -= TapHandler();
  if (Engine::Button* b = m_SettingsButton.get()) b->onClick -= SettingsHandler();
  if (Engine::Button* b = m_VibrationButton.get()) b->onClick -= VibrationHandler();
}

void Screen_Welcome::Reset() {
  MenuScreenBase::Reset();
  // Applies the setting again on a reset, which need not pass through OnEnable.
  SetSettingsButton();
}

void Screen_Welcome::OnTapToStart() {
  GameManager::Instance().StartGame();
  Close();
}

void Screen_Welcome::OnSettingsButtonDown() { MenuManagerBase::Instance().OpenMenuScreen("Screen_Settings"); }

void Screen_Welcome::OnVibrationButtonDown() {
  StorageManager& storage = StorageManager::Instance();
  storage.setIsVibrationOn(!storage.IsVibrationOn());
  UpdateVibrationButtonImage();
}

void Screen_Welcome::SetSettingsButton() {
  const bool useSettings = MenuSettings().UseScreenSettings;
  // The two flags are opposites, so when both buttons exist exactly one of them is set active.
  if (Engine::Button* b = m_SettingsButton.get()) b->gameObject()->SetActive(useSettings);
  if (Engine::Button* b = m_VibrationButton.get()) b->gameObject()->SetActive(!useSettings);
}

void Screen_Welcome::UpdateVibrationButtonImage() {
  if (ImageToggle* toggle = m_VibrationImageToggle.get()) toggle->Set(StorageManager::Instance().IsVibrationOn());
}

}  // namespace BrevikSDKSlim
