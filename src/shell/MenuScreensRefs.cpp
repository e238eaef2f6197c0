/*
 * Builds the name-to-screen list in Awake and answers lookups from it by linear search, while
 * HideAllScreens and reloadScreensList work on the separate ScreensList.
 */
#include "src/shell/MenuScreensRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/shell/MenuManager.h"

namespace BrevikSDKSlim {

void MenuScreensRefs::Awake() {
  MenuManagerBase::Instance().setMenuScreensRefs(this);
  std::vector<MenuScreenBase*> screens;
  gameObject()->GetComponentsInChildren(screens, true);
  // ScreenName reads the dynamic type, so a screen class derived from another registers under its
  // own name, not its base's.
  ExtensionMethods::ForEach2(screens, [this](MenuScreenBase* screen) { AddScreen(screen->ScreenName(), screen); });
}

void MenuScreensRefs::AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase) {
  for (const Entry& entry : m_MenuScreenList)
    if (entry.first == i_Name) return;
  m_MenuScreenList.emplace_back(i_Name, i_MenuScreenBase);
}

MenuScreenBase* MenuScreensRefs::Find(const std::string& i_Name) const {
  for (const Entry& entry : m_MenuScreenList)
    if (entry.first == i_Name) return entry.second.get();
  return nullptr;
}

// Bypasses the close chain, so the manager's list of opened screens keeps their names.
void MenuScreensRefs::HideAllScreens() {
  for (const auto& screen : ScreensList)
    if (MenuScreenBase* s = screen.get()) s->gameObject()->SetActive(false);
}

void MenuScreensRefs::reloadScreensList() {
  ScreensList.clear();
  Engine::Transform* parent = transform();
  for (int i = 0; i < parent->childCount(); ++i)
    ScreensList.emplace_back(parent->GetChild(i)->gameObject()->GetComponent<MenuScreenBase>());
}

}  // namespace BrevikSDKSlim
