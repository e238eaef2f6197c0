#include "src/shell/Screen_Settings.h"

#include <iterator>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/SoundManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {
namespace {

// The switches the screen drives, by index: the title, the stored state (true
// while the sound plays or vibration is on) and how a new state is stored.
struct SwitchEntry {
  const char* title;
  bool (*stored)();
  void (*store)(bool i_State);
};

constexpr SwitchEntry k_Switches[] = {
    {"Music", [] { return !SoundManager::Instance().IsMusicMuted(); },
     [](bool i_State) { SoundManager::Instance().SetMusicMute(!i_State); }},
    {"SFX", [] { return !SoundManager::Instance().IsSFXMuted(); },
     [](bool i_State) { SoundManager::Instance().SetSFXMute(!i_State); }},
    {"Vibration", [] { return StorageManager::Instance().IsVibrationOn(); },
     [](bool i_State) { StorageManager::Instance().setIsVibrationOn(i_State); }},
};

}  // namespace

void Screen_Settings::SetRefs() {
  std::vector<ToggleButton*> toggles;
  gameObject()->GetComponentsInChildren(toggles, true);
  m_Toggles.assign(toggles.begin(), toggles.end());
  m_CloseButton = ExtensionMethods::FindDeepChild<Engine::Button>(transform(), "CloseButton");
  m_gameVersion = ExtensionMethods::FindDeepChild<Engine::Text>(transform(), "GameVersion");
}

ToggleButton* Screen_Settings::SwitchAt(std::size_t i_Index) const {
  return i_Index < m_Toggles.size() ? m_Toggles[i_Index].get() : nullptr;
}

void Screen_Settings::Start() {
  MenuScreenBase::Start();
  for (std::size_t i = 0; i < std::size(k_Switches); ++i) {
    const SwitchEntry& entry = k_Switches[i];
    if (ToggleButton* toggle = SwitchAt(i)) toggle->Set(entry.title, entry.stored(), ToggleCallback(entry.store));
  }
}

void Screen_Settings::OnEnable() {
  MenuScreenBase::OnEnable();
  // The switches may have been stored elsewhere while the screen was hidden
  // (the welcome's vibration button, the sound manager's mute setters): show
  // the stored values, without calling back, so nothing stale is stored.
  for (std::size_t i = 0; i < std::size(k_Switches); ++i) {
    if (ToggleButton* toggle = SwitchAt(i)) toggle->ShowState(k_Switches[i].stored());
  }
  if (Engine::Text* label = m_gameVersion.get()) label->setText("V " + Engine::Application::version());
  if (Engine::Button* b = m_CloseButton.get()) b->onClick += CloseHandler();
}

void Screen_Settings::OnDisable() {
  MenuScreenBase::OnDisable();
  if (Engine::Button* b = m_CloseButton.get()) b->onClick -= CloseHandler();
}

}  // namespace BrevikSDKSlim
