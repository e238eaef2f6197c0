#pragma once
// The component on the menu screens' parent object. At its creation it hands
// itself to the menu manager and registers every screen below it (inactive
// ones too, in hierarchy order) under the screen's class name, so code opens
// screens by that name as a string. The first screen of a class wins: a second
// screen of the same class is not reachable by name.
//
// Screens added to the scene later are not registered.
//
// Scene data: {"type": "BrevikSDKSlim.MenuScreensRefs", "ScreensList": ["path", ...]}
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "src/shell/MenuScreenBase.h"

namespace BrevikSDKSlim {

class MenuScreensRefs : public Engine::MonoBehaviour {
 public:
  using Entry = std::pair<std::string, Engine::Ref<MenuScreenBase>>;

  // The direct children's screens (authored, or rebuilt by reloadScreensList).
  std::vector<Engine::Ref<MenuScreenBase>> ScreensList;
  // A single screen reference kept with the scene; nothing reads it.
  Engine::Ref<MenuScreenBase> MenuScreen;

  template <class S>
  static void Describe(S& s) {
    s.Field("ScreensList", &MenuScreensRefs::ScreensList);
    s.Field("MenuScreen", &MenuScreensRefs::MenuScreen);
    s.Method("HideAllScreens", &MenuScreensRefs::HideAllScreens);
    s.Method("reloadScreensList", &MenuScreensRefs::reloadScreensList);
  }

  void Awake() override;

  // Adds the pair unless the name is taken (the first registration of a name wins).
  void AddScreen(const std::string& i_Name, MenuScreenBase* i_MenuScreenBase);
  // The screen registered under the name; null when none is (or it is gone).
  MenuScreenBase* Find(const std::string& i_Name) const;
  // The registered screens in registration order.
  const std::vector<Entry>& MenuScreenList() const { return m_MenuScreenList; }

  // Hides every screen of ScreensList.
  void HideAllScreens();
  // ScreensList becomes the screen of each direct child, in order (an empty
  // entry for a child without one).
  void reloadScreensList();

 private:
  std::vector<Entry> m_MenuScreenList;
};

}  // namespace BrevikSDKSlim
