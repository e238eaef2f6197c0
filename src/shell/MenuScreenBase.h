#pragma once
// The base of every menu screen. A screen opens and closes through a fixed
// chain of virtual steps, so a screen that animates can replace the middle
// step (OpenAnim, CloseAnim) and still report its start and end to the menu
// manager:
//   Open  -> OnScreenOpenStart  (manager's open-start)  -> OpenAnim  (show)  -> OnScreenOpenEnd  (manager lists it)
//   Close -> OnScreenCloseStart (manager's close-start) -> CloseAnim (hide)  -> OnScreenCloseEnd (manager unlists it)
// Showing the object runs the screen's enable hook at once, which is where the
// screens wire their buttons; hiding it runs the disable hook, which unwires
// them.
//
// On every game reset the manager calls Reset(): the screen is shown exactly
// when HideOnReset is clear (the welcome screen), without going through Open,
// so it is not listed as open.
//
// Scene data: {"type": "BrevikSDKSlim.<Screen>", "HideOnReset": true}
#include <string>
#include <typeinfo>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "src/foundation/GameConfig.h"

namespace BrevikSDKSlim {

class MenuScreenBase : public Engine::MonoBehaviour {
 public:
  bool HideOnReset = true;

  template <class S>
  static void Describe(S& s) {
    s.Field("HideOnReset", &MenuScreenBase::HideOnReset);
    s.Method("Open", &MenuScreenBase::Open);
    s.Method("Close", &MenuScreenBase::Close);
    s.Method("OpenDebug", &MenuScreenBase::OpenDebug);
    s.Method("CloseDebug", &MenuScreenBase::CloseDebug);
  }

  void Awake() override {}
  void Start() override {}
  void OnEnable() override {}
  void OnDisable() override {}

  virtual void Reset();
  virtual void Open();
  virtual void OnScreenOpenStart();
  virtual void OpenAnim();
  virtual void OnScreenOpenEnd();
  virtual void Close();
  virtual void OnScreenCloseStart();
  virtual void CloseAnim();
  virtual void OnScreenCloseEnd();
  // Debug controls; the running app is always playing, so they open and close.
  virtual void OpenDebug();
  virtual void CloseDebug();

  // The name the screen is registered and opened under: its class name
  // without namespace ("Screen_LevelCompleted").
  std::string ScreenName() const { return ClassNameOf(typeid(*this)); }
  static std::string ClassNameOf(const std::type_info& type);

  // The menu timings of the game configuration (their defaults when no asset is loaded).
  static const MenuVariablesEditor& MenuSettings();

 protected:
  // Hides the widget's object and shows it again after i_Seconds of real
  // time. The returned call is tied to the widget: it never runs on a widget
  // that is gone, and a game reset kills it like every untagged tween.
  static Engine::Tween HideThenShowAfter(Engine::Component* i_Widget, float i_Seconds);
};

}  // namespace BrevikSDKSlim
