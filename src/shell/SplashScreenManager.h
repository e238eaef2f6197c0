#pragma once
// The splash screen of the game scene: a background and a logo over the game
// that fade out in one tween sequence, after which the canvas is hidden and the
// end is announced. Nothing in the app waits for it.
//
// Timeline with the construction values: the start event at 0.025 s, the logo
// fades from 1 s to 2.75 s, IsFinished turns true at 3.375 s (halfway through
// the background's fade), the background fades from 2.75 s to 4 s, and at 4 s
// the canvas is hidden and the finished event raised, once.
//
// The sequence carries the identifier that game resets never kill
// (TweenIDsBase::NoKillOnReset), so the game manager's kill of every tween at
// its creation and at each reset cannot cut the splash short, whichever of the
// two is created first. Its end step runs once: when the sequence ends (the
// tweening library kills a completed sequence) or is killed otherwise.
//
// Scene data: {"type": "BrevikSDKSlim.SplashScreenManager", "ShowSplash": true,
//   "m_SplashCanvas": "path", "m_SplashBackground": "path", "m_SplashLogo": "path"}
// (missing references are found below the manager: its first canvas and the
// images named "SplashBackground" and "SplashLogo").
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class SplashScreenManager : public Singleton<SplashScreenManager> {
 public:
  Engine::Event<> OnSplashScreenShownStart = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> OnSplashScreenShownFinished = Engine::Event<>::WithEmptyHandler();
  bool ShowSplash = false;
  bool ShowSplashOnEditor = false;
  bool IsFinished = true;
  float LogoFadeDuration = 1.75f;
  float LogoFadeDelay = 1.0f;
  float BackgroundFadeDuration = 1.25f;
  float BackgroundFadeDelay = 0.0f;
  Engine::Ref<Engine::Canvas> m_SplashCanvas;
  Engine::Ref<Engine::Image> m_SplashBackground;
  Engine::Ref<Engine::Image> m_SplashLogo;

  template <class S>
  static void Describe(S& s) {
    Singleton::Describe(s);
    using M = SplashScreenManager;
    s.Field("ShowSplash", &M::ShowSplash);
    s.Field("ShowSplashOnEditor", &M::ShowSplashOnEditor);
    s.Field("IsFinished", &M::IsFinished);
    s.Field("LogoFadeDuration", &M::LogoFadeDuration);
    s.Field("LogoFadeDelay", &M::LogoFadeDelay);
    s.Field("BackgroundFadeDuration", &M::BackgroundFadeDuration);
    s.Field("BackgroundFadeDelay", &M::BackgroundFadeDelay);
    s.Field("m_SplashCanvas", &M::m_SplashCanvas);
    s.Field("m_SplashBackground", &M::m_SplashBackground);
    s.Field("m_SplashLogo", &M::m_SplashLogo);
  }

  void OnAwakeEvent() override;
  // Fills each reference that is unset.
  void initRefs();
  void showSplash();

 private:
  void EndSplash();
  bool m_EndStepDone = true;
};

}  // namespace BrevikSDKSlim
