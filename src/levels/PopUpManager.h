#pragma once
// The HUD hub of the game scene: the in-level panels the room loader shows and
// hides, the countdown display, the pause and menu holds, and the four
// boosters: hint (places the current item), add time, freeze (holds the
// countdown for timerFrozen s) and silhouettes (shows every remaining
// silhouette for timerShadow s).
//
// Each booster has a count in the preferences store ("Hint", "TimerAdd",
// "FrozenAdd", "ShadowAdd"); a use spends one, and at zero the button offers a
// rewarded video whose reward adds one (the charge, not the effect). The
// buttons act while the room's level runs and is not complete, whatever the
// star total; the star total only shows them as unlocked.
//
// The freeze and silhouette timers run as routines on this component, one of
// each at a time: a second use while one runs spends its charge and starts
// that timer's time again. A room's start ends both timers and the pause hold,
// so every room starts with its countdown running. isTimerSecond is true while
// either timer runs and blocks the pause toggle.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/foundation/Singleton.h"
#include "src/levels/LevelRoom.h"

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

  // Booster indexes, as in powerUseText and unlockPower.
  enum Booster : int { k_Hint = 0, k_AddTime = 1, k_Freeze = 2, k_Shadow = 3 };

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
    s.Method("HintObject", &PopUpManager::HintObject);
    s.Method("TimerAdd", &PopUpManager::TimerAdd);
    s.Method("FrozenTime", &PopUpManager::FrozenTime);
    s.Method("ShadowObj", &PopUpManager::ShadowObj);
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

  // ---- booster buttons (bound in the scene)
  // Each acts only while the room's level runs and is not complete (the
  // silhouettes also need the box open with items left). At a count of 0 it
  // shows a rewarded video, when one is loaded, whose reward is one charge.
  void HintObject();  // places the current item once its throw has begun
  void TimerAdd();    // the room's timerAdd seconds, up to its totalTime
  void FrozenTime();  // holds the countdown for timerFrozen s
  void ShadowObj();   // shows the remaining silhouettes for timerShadow s

  // ---- refills: one charge each (the rewarded videos' rewards)
  void AfterRewardAd();
  void AfterRewardTimer();
  void AFterRewardFrozen();
  void AFterRewardShadow();

  // The booster message: the label's animator restarts, the label shows
  // powerUseText[index] from scale zero.
  void PowerUseShow(int index);

  // ---- freeze and silhouettes
  // Holds the countdown, shows the frost and runs the freeze timer.
  void TimerStart();
  Engine::Routine TimerFrozen();
  // Shows every silhouette still to be filled, each growing from zero.
  void ShadowShow();
  Engine::Routine TimerShadow();
  // fill = current / max(total, 1), clamped to 0..1.
  static void FillerImage(float current, float total, Engine::Image* filler);
  // The frost's alpha = current / total, clamped to 0..1 (colour kept).
  void FrozenMelt(float current, float total);
  // A room starts: both timers end (frost and fillers cleared), the pause
  // hold is released. Called by the room before it loads the counts.
  void EndBoosterTimers();

  // Bound to the pause control: the countdown holds or resumes, unless a
  // freeze or silhouette timer runs.
  void TimerStop_Resume();
  void TimerStartBool() { isFrozenTimer = false; }
  void HomeMove(bool enable) { isHome = enable; }
  void SettingScreen(bool enable) { isMenu = enable; }

  void OnDisable() override;

  // Seconds left on the freeze and silhouette timers (0 when not running).
  float freezeTimeLeft() const { return m_FreezeLeft; }
  float shadowTimeLeft() const { return m_ShadowLeft; }

  // "MM:SS" of a countdown value, as TimerDisplay writes it.
  static std::string FormatCountdown(float timer);

 private:
  // One booster's count, its labels and what its button does.
  struct BoosterSlot {
    const char* key;
    int PopUpManager::*count;
    Engine::Ref<Engine::Text> PopUpManager::*label;
    Engine::Ref<Engine::GameObject> PopUpManager::*videoIcon;
    void (PopUpManager::*refill)();
  };
  static const BoosterSlot& Slot(Booster booster);

  // The count loader of a booster: the stored count, or a first charge stored.
  void LoadCount(Booster booster);
  // The button of a booster: gates, video at 0, else the effect (which may
  // refuse, spending nothing), the sound, the message and the spent charge.
  void PressBooster(Booster booster, bool (PopUpManager::*effect)());
  void Refill(Booster booster);
  void ShowCount(Booster booster);
  // The booster's count badge (the parent of its count label) and video icon.
  Engine::GameObject* Badge(Booster booster) const;
  Engine::GameObject* VideoIcon(Booster booster) const;
  // No charge left: the video icon in place of the count badge.
  void ShowVideoIcon(Booster booster);

  bool PlaceHint();
  bool AddTime();
  bool Freeze();
  bool ShowSilhouettes();

  Engine::GameObject* FrostPanel() const;
  void UpdateTimerSecond() { isTimerSecond = m_FreezeRunning || m_ShadowRunning; }
  void EndFreeze();
  void EndShadow();

  float m_FreezeLeft = 0;
  float m_ShadowLeft = 0;
  bool m_FreezeRunning = false;
  bool m_ShadowRunning = false;
  Engine::Coroutine m_FreezeRoutine;
  Engine::Coroutine m_ShadowRoutine;
};
