#include "shell/Screen_Settings.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/ExtensionMethods.h"
#include "shell/SoundManager.h"
#include "shell/StorageManager.h"

namespace BrevikSDKSlim {

void Screen_Settings::SetRefs() {
  std::vector<ToggleButton*> toggles;
  gameObject()->GetComponentsInChildren(toggles, true);
  m_Toggles.assign(toggles.begin(), toggles.end());
  m_CloseButton = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "CloseButton");
  m_gameVersion = ExtensionMethods::FindDeepChild<Engine::Text>(transform(), "GameVersion");
}

void Screen_Settings::Start() {
  MenuScreenBase::Start();
  auto toggle = [this](std::size_t i) { return i < m_Toggles.size() ? m_Toggles[i].get() : nullptr; };
  if (ToggleButton* music = toggle(0))
    music->Set("Music", !SoundManager::Instance().IsMusicMuted(),
               ToggleCallback([](bool i_State) { SoundManager::Instance().SetMusicMute(!i_State); }));
  if (ToggleButton* sfx = toggle(1))
    sfx->Set("SFX", !SoundManager::Instance().IsSFXMuted(),
             ToggleCallback([](bool i_State) { SoundManager::Instance().SetSFXMute(!i_State); }));
  if (ToggleButton* vibration = toggle(2))
    vibration->Set("Vibration", StorageManager::Instance().IsVibrationOn(),
                   ToggleCallback([](bool i_State) { StorageManager::Instance().setIsVibrationOn(i_State); }));
}

void Screen_Settings::OnEnable() {
  MenuScreenBase::OnEnable();
  if (Engine::Text* label = m_gameVersion.get()) label->setText("V " + Engine::Application::version());
  if (Engine::Button* b = m_CloseButton.get()) b->onClick += CloseHandler();
}

void Screen_Settings::OnDisable() {
  MenuScreenBase::OnDisable();
  if (Engine::Button* b = m_CloseButton.get()) b->onClick -= CloseHandler();
}

}  // namespace BrevikSDKSlim
