#pragma once
// The menu-screen manager: screens open and close by their class name as a
// string ("Screen_LevelCompleted"), through the list that MenuScreensRefs
// registers at its creation. It keeps the names of the screens opened since
// the last game reset, and on every reset empties that list and returns every
// registered screen to its reset visibility. There is no stack and no history:
// opening a screen closes no other.
//
// A screen is listed once however often it is opened, so one close always
// unlists it (opening an open screen changes nothing else either: its enable
// hook does not run again).
//
// An unknown name, or any call before the screen list is registered, does
// nothing and reports nothing.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/MenuScreensRefs.h"

namespace BrevikSDKSlim {

class MenuManagerBase : public Singleton<MenuManagerBase> {
 public:
  // Scene-object names of the screens opened and not closed since the last reset, in opening order.
  std::vector<std::string> OpenedScreens;

  template <class S>
  static void Describe(S& s) {
    Singleton<MenuManagerBase>::Describe(s);
    s.Method("CloseAll", &MenuManagerBase::CloseAll);
  }

  void Start() override { Singleton::Start(); }
  void OnEnable() override;
  void OnDisable() override;

  // The registered screen list; null before MenuScreensRefs registered (or once it is gone).
  BrevikSDKSlim::MenuScreensRefs* menuScreensRefs() const { return m_MenuScreensRefs.get(); }
  void setMenuScreensRefs(BrevikSDKSlim::MenuScreensRefs* refs) { m_MenuScreensRefs = refs; }

  void OpenMenuScreen(const std::string& i_MenuScreen);
  void CloseMenuScreen(const std::string& i_MenuScreen);
  // Closes every registered screen, in registration order.
  void CloseAll();
  bool IsScreenOpened(const std::string& i_MenuScreen) const;
  // The screen registered under T's class name; null when there is none.
  template <class T>
  T* GetMenuScreen() const {
    return dynamic_cast<T*>(FindScreen(MenuScreenBase::ClassNameOf(typeid(T))));
  }

  // Subscribed to the game loop's OnGameReset.
  virtual void OnCoreLoop_Reset();
  virtual void OnMenu_ScreenOpenStart(MenuScreenBase* i_MenuScreen) { (void)i_MenuScreen; }
  virtual void OnMenu_ScreenOpenEnd(MenuScreenBase* i_MenuScreen);
  virtual void OnMenu_ScreenCloseStart(MenuScreenBase* i_MenuScreen) { (void)i_MenuScreen; }
  virtual void OnMenu_ScreenCloseEnd(MenuScreenBase* i_MenuScreen);

 private:
  MenuScreenBase* FindScreen(const std::string& i_MenuScreen) const;
  Engine::Delegate<> ResetHandler() { return Engine::Delegate<>::Bind(this, &MenuManagerBase::HandleGameReset); }
  void HandleGameReset() { OnCoreLoop_Reset(); }

  Engine::Ref<BrevikSDKSlim::MenuScreensRefs> m_MenuScreensRefs;
};

class MenuManager : public MenuManagerBase {};

}  // namespace BrevikSDKSlim
