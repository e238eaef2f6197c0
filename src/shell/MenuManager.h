#pragma once
// The menu-screen manager: screens open and close by name. The screens and their
// registry are filled in with the menu screens; until then no name is known and
// opening does nothing.
#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace BrevikSDKSlim {

class MenuManagerBase : public Singleton<MenuManagerBase> {
 public:
  std::vector<std::string> OpenedScreens;

  // Opens the screen registered under this name; nothing for an unknown name.
  void OpenMenuScreen(const std::string& i_MenuScreen) { (void)i_MenuScreen; }
  virtual void OnCoreLoop_Reset() { OpenedScreens.clear(); }
};

class MenuManager : public MenuManagerBase {};

}  // namespace BrevikSDKSlim
