#pragma once
// The HUD hub of the game scene: the in-level panels the room loader shows and
// hides, the countdown display, the booster counts kept in the preferences
// store and the booster unlock display by star total.
//
// The booster buttons, their effects and refills, the freeze and silhouette
// timers and the booster message are added with the boosters; the fields they
// use are here already so scene data stays the same.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"
#include "levels/LevelRoom.h"

// One booster's lock look.
struct PowerObj {
  Engine::Ref<Engine::GameObject> lockObj;    // shown while locked
  Engine::Ref<Engine::GameObject> unlockObj;  // shown once unlocked

  template <class S>
  static void Describe(S& s) {
    s.Field("lockObj", &PowerObj::lockObj);
    s.Field("unlockObj", &PowerObj::unlockObj);
  }
};

// The star totals at which the boosters show as unlocked (same indexes).
struct UnlockPower {
  std::vector<int> unlockStars;
  std::vector<PowerObj> powerObjs;

  template <class S>
  static void Describe(S& s) {
    s.Field("unlockStars", &UnlockPower::unlockStars);
    s.Field("powerObjs", &UnlockPower::powerObjs);
  }
};

class PopUpManager : public BrevikSDKSlim::Singleton<PopUpManager> {
 public:
  // Booster count keys in the preferences store.
  static constexpr const char* k_HintKey = "Hint";
  static constexpr const char* k_TimerAddKey = "TimerAdd";
  static constexpr const char* k_FrozenKey = "FrozenAdd";
  static constexpr const char* k_ShadowKey = "ShadowAdd";

  Engine::Ref<Engine::Text> timerText;
  Engine::Ref<Engine::Slider> timerSlideImage;
  Engine::Ref<Engine::GameObject> timerObj;
  Engine::Ref<Engine::Text> hintText;
  int hints = 0;
  Engine::Ref<Engine::GameObject> adHint;
  Engine::Ref<Engine::GameObject> power;
  int timerAdd = 0;
  Engine::Ref<Engine::Text> timerAddText;
  Engine::Ref<Engine::GameObject> adTimer;
  int frozenAdd = 0;
  int timerFrozen = 10;
  Engine::Ref<Engine::Text> frozenAddTxt;
  Engine::Ref<Engine::Image> fillerFrozen;
  Engine::Ref<Engine::GameObject> adFrozen;
  bool isFrozenTimer = false;  // the countdown holds (freeze or pause toggle)
  std::vector<Engine::Ref<Engine::Image>> forzenImages;
  int shadowAdd = 0;
  int timerShadow = 5;
  Engine::Ref<Engine::Text> shadowAdTxt;
  Engine::Ref<Engine::Image> fillerShadow;
  Engine::Ref<Engine::GameObject> adShadow;
  UnlockPower unlockPower;
  std::vector<std::string> powerUseText;
  Engine::Ref<Engine::Text> powerUseDisplay;
  Engine::Ref<Engine::GameObject> levelStart;
  Engine::Ref<Engine::GameObject> levelSelection;
  Engine::Ref<Engine::GameObject> pauseObject;
  bool isMenu = false;
  bool isHome = false;
  bool isTimerSecond = false;
  Engine::Ref<LevelUnlockManager> unlockManagerRoom;

  template <class S>
  static void Describe(S& s) {
    Singleton<PopUpManager>::Describe(s);
    s.Field("timerText", &PopUpManager::timerText);
    s.Field("timerSlideImage", &PopUpManager::timerSlideImage);
    s.Field("timerObj", &PopUpManager::timerObj);
    s.Field("hintText", &PopUpManager::hintText);
    s.Field("hints", &PopUpManager::hints);
    s.Field("adHint", &PopUpManager::adHint);
    s.Field("power", &PopUpManager::power);
    s.Field("timerAdd", &PopUpManager::timerAdd);
    s.Field("timerAddText", &PopUpManager::timerAddText);
    s.Field("adTimer", &PopUpManager::adTimer);
    s.Field("frozenAdd", &PopUpManager::frozenAdd);
    s.Field("timerFrozen", &PopUpManager::timerFrozen);
    s.Field("frozenAddTxt", &PopUpManager::frozenAddTxt);
    s.Field("fillerFrozen", &PopUpManager::fillerFrozen);
    s.Field("adFrozen", &PopUpManager::adFrozen);
    s.Field("isFrozenTimer", &PopUpManager::isFrozenTimer);
    s.Field("forzenImages", &PopUpManager::forzenImages);
    s.Field("shadowAdd", &PopUpManager::shadowAdd);
    s.Field("timerShadow", &PopUpManager::timerShadow);
    s.Field("shadowAdTxt", &PopUpManager::shadowAdTxt);
    s.Field("fillerShadow", &PopUpManager::fillerShadow);
    s.Field("adShadow", &PopUpManager::adShadow);
    s.Field("unlockPower", &PopUpManager::unlockPower);
    s.Field("powerUseText", &PopUpManager::powerUseText);
    s.Field("powerUseDisplay", &PopUpManager::powerUseDisplay);
    s.Field("levelStart", &PopUpManager::levelStart);
    s.Field("levelSelection", &PopUpManager::levelSelection);
    s.Field("pauseObject", &PopUpManager::pauseObject);
    s.Field("isMenu", &PopUpManager::isMenu);
    s.Field("isHome", &PopUpManager::isHome);
    s.Field("isTimerSecond", &PopUpManager::isTimerSecond);
    s.Field("unlockManagerRoom", &PopUpManager::unlockManagerRoom);
    s.Method("TimerStop_Resume", &PopUpManager::TimerStop_Resume);
    s.Method("TimerStartBool", &PopUpManager::TimerStartBool);
    s.Method("LevelStart", &PopUpManager::LevelStart);
    s.Method("StarReqToOpenPower", &PopUpManager::StarReqToOpenPower);
  }

  // The room is ready: the start panel and the countdown show.
  void LevelStart();
  // Shows the boosters whose threshold the star total has reached as unlocked
  // (nothing is locked again), then hides the booster message.
  void StarReqToOpenPower();
  // The countdown as "MM:SS" (each part clamped to 0..61) and a slider at
  // timer / maxTimer clamped to 0..1.
  void TimerDisplay(float timer, float maxTimer);

  // Booster counts, loaded at each room start: the stored value, or 1 stored
  // on the first start without one.
  void HintSave();
  void TimerAddSave();
  void FrozenTimerSave();
  void ShadowTimerSave();

  // Bound to the pause control: the countdown holds or resumes, unless a
  // freeze or silhouette timer runs.
  void TimerStop_Resume();
  void TimerStartBool() { isFrozenTimer = false; }
  void HomeMove(bool enable) { isHome = enable; }
  void SettingScreen(bool enable) { isMenu = enable; }

  // "MM:SS" of a countdown value, as TimerDisplay writes it.
  static std::string FormatCountdown(float timer);

 private:
  static void LoadCount(const char* key, int& count, Engine::Text* label, Engine::GameObject* videoIcon);
};
