/*
 * Turns a screen's name into a call on the screen and keeps the list of open ones. Open and close
 * requests go through FindScreen to the screen, whose own chain comes back through the OnMenu
 * hooks, and those hooks update the list. A reset skips that chain: it empties the list and calls
 * Reset on the screens directly.
 */
#include "src/shell/MenuManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {

void MenuManagerBase::OnEnable() {
  // A duplicate manager is on its way out: it must not take part in resets.
  if (m_IsDestroyed) return;
  GameManagerBase::OnGameReset += ResetHandler();
}

void MenuManagerBase::OnDisable() {
  Singleton::OnDisable();
  // ResetHandler builds a new delegate on each call, so the removal relies on delegates bound to
  // the same object and method comparing equal.
  GameManagerBase::OnGameReset -= ResetHandler();
}

MenuScreenBase* MenuManagerBase::FindScreen(const std::string& i_MenuScreen) const {
  const BrevikSDKSlim::MenuScreensRefs* refs = menuScreensRefs();
  return refs == nullptr ? nullptr : refs->Find(i_MenuScreen);
}

void MenuManagerBase::OpenMenuScreen(const std::string& i_MenuScreen) {
  if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Open();
}

void MenuManagerBase::CloseMenuScreen(const std::string& i_MenuScreen) {
  if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Close();
}

void MenuManagerBase::CloseAll() {
  const BrevikSDKSlim::MenuScreensRefs* refs = menuScreensRefs();
  if (refs == nullptr) return;
  // A screen's close may change the scene; walk a copy of the list.
  const std::vector<BrevikSDKSlim::MenuScreensRefs::Entry> screens = refs->MenuScreenList();
  // Hidden screens run the close chain too; unlisting a screen that is not listed does nothing.
  for (const auto& entry : screens)
    if (MenuScreenBase* screen = entry.second.get()) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(const std::string& i_MenuScreen) const {
  const MenuScreenBase* screen = FindScreen(i_MenuScreen);
  if (screen == nullptr) return false;
  // The lookup goes by class name while the list holds scene-object names, so the screen has to be
  // found first.
  return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->gameObject()->name()) != OpenedScreens.end();
}

void MenuManagerBase::OnCoreLoop_Reset() {
  // Emptied before the walk, so a screen opened from another screen's Reset stays listed.
  OpenedScreens.clear();
  const BrevikSDKSlim::MenuScreensRefs* refs = menuScreensRefs();
  if (refs == nullptr) return;
  const std::vector<BrevikSDKSlim::MenuScreensRefs::Entry> screens = refs->MenuScreenList();
  for (const auto& entry : screens)
    if (MenuScreenBase* screen = entry.second.get()) screen->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen) {
  // Listed once: a second open of an open screen must not outlive its close.
  const std::string& name = i_MenuScreen->gameObject()->name();
  if (std::find(OpenedScreens.begin(), OpenedScreens.end(), name) == OpenedScreens.end()) OpenedScreens.push_back(name);
}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen) {
  const std::string& name = i_MenuScreen->gameObject()->name();
  if (auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), name); it != OpenedScreens.end())
    OpenedScreens.erase(it);
}

}  // namespace BrevikSDKSlim
