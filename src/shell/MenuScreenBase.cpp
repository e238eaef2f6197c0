/*
 * Runs a screen's open and close as virtual steps that tell the menu manager before and after the
 * object's visibility changes. An override of OpenAnim or CloseAnim has to call the matching end
 * step itself, or the manager's list is not updated. The static helpers supply the registration
 * name, the menu timings and a delayed show.
 */
#include "src/shell/MenuScreenBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/shell/MenuManager.h"

namespace BrevikSDKSlim {

// The demangled buffer comes from malloc, hence std::free. In
// "BrevikSDKSlim::Screen_LevelCompleted" the last "::" is at index 13, so the text from index 15
// on is returned.
std::string MenuScreenBase::ClassNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

const MenuVariablesEditor& MenuScreenBase::MenuSettings() {
  // Static, so the returned reference stays valid after the call when there is no configuration.
  static const MenuVariablesEditor k_Defaults;
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->Menus : k_Defaults;
}

Engine::Tween MenuScreenBase::HideThenShowAfter(Engine::Component* i_Widget, float i_Seconds) {
  if (i_Widget == nullptr) return {};
  i_Widget->gameObject()->SetActive(false);
  const Engine::Ref<Engine::GameObject> target(i_Widget->gameObject());
  return Engine::Tweens::DelayedCall(
             i_Seconds,
             [target] {
               if (Engine::GameObject* go = target.get()) go->SetActive(true);
             },
             true)
      .SetTarget(i_Widget->gameObject());
}

void MenuScreenBase::Reset() { gameObject()->SetActive(!HideOnReset); }

void MenuScreenBase::Open() { OnScreenOpenStart(); }

void MenuScreenBase::OnScreenOpenStart() {
  MenuManagerBase::Instance().OnMenu_ScreenOpenStart(this);
  OpenAnim();
}

void MenuScreenBase::OpenAnim() {
  // On a first open the enable hook runs before the screen is listed, so IsScreenOpened still
  // reads false inside it.
  gameObject()->SetActive(true);
  OnScreenOpenEnd();
}

void MenuScreenBase::OnScreenOpenEnd() { MenuManagerBase::Instance().OnMenu_ScreenOpenEnd(this); }

void MenuScreenBase::Close() { OnScreenCloseStart(); }

void MenuScreenBase::OnScreenCloseStart() {
  MenuManagerBase::Instance().OnMenu_ScreenCloseStart(this);
  CloseAnim();
}

void MenuScreenBase::CloseAnim() {
  gameObject()->SetActive(false);
  OnScreenCloseEnd();
}

void MenuScreenBase::OnScreenCloseEnd() { MenuManagerBase::Instance().OnMenu_ScreenCloseEnd(this); }

void MenuScreenBase::OpenDebug() { Open(); }
void MenuScreenBase::CloseDebug() { Close(); }

}  // namespace BrevikSDKSlim
