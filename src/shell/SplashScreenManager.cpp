#include "src/shell/SplashScreenManager.h"

#include "engine/core/Application.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/foundation/TweenIDs.h"

namespace BrevikSDKSlim {

void SplashScreenManager::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  initRefs();
  const bool show = Engine::Application::isEditor() ? ShowSplashOnEditor : ShowSplash;
  if (show) showSplash();
}

void SplashScreenManager::initRefs() {
  if (!m_SplashCanvas) m_SplashCanvas = GetComponentInChildren<Engine::Canvas>(true);
  if (!m_SplashBackground)
    m_SplashBackground = ExtensionMethods::FindDeepChild<Engine::Image>(transform(), "SplashBackground");
  if (!m_SplashLogo) m_SplashLogo = ExtensionMethods::FindDeepChild<Engine::Image>(transform(), "SplashLogo");
}

void SplashScreenManager::showSplash() {
  IsFinished = false;
  m_EndStepDone = false;
  if (Engine::Image* background = m_SplashBackground.get()) background->gameObject()->SetActive(true);
  const Engine::Ref<SplashScreenManager> self(this);
  Engine::Sequence sequence = Engine::Tweens::CreateSequence();
  sequence.InsertCallback(0.025f, [self] {
    if (SplashScreenManager* m = self.get()) m->OnSplashScreenShownStart.Raise();
  });
  sequence.AppendInterval(LogoFadeDelay);
  // Once the logo is gone its image could be reclaimed; memory here is freed
  // when its owner goes, so there is nothing more to collect.
  if (Engine::Image* logo = m_SplashLogo.get()) sequence.Append(Engine::GraphicTweens::Fade(logo, 0.0f, LogoFadeDuration));
  sequence.AppendInterval(BackgroundFadeDelay);
  sequence.InsertCallback(LogoFadeDelay + LogoFadeDuration + BackgroundFadeDelay + BackgroundFadeDuration * 0.5f, [self] {
    if (SplashScreenManager* m = self.get()) m->IsFinished = true;
  });
  if (Engine::Image* background = m_SplashBackground.get())
    sequence.Append(Engine::GraphicTweens::Fade(background, 0.0f, BackgroundFadeDuration));
  // OnKill follows OnComplete when the sequence ends, and runs alone when it is
  // killed: the end step hangs there, and runs once.
  sequence.SetId(TweenIDsBase::NoKillOnReset).OnKill([self] {
    if (SplashScreenManager* m = self.get()) m->EndSplash();
  });
}

void SplashScreenManager::EndSplash() {
  if (m_EndStepDone) return;
  m_EndStepDone = true;
  if (Engine::Canvas* canvas = m_SplashCanvas.get()) canvas->gameObject()->SetActive(false);
  OnSplashScreenShownFinished.Raise();
}

}  // namespace BrevikSDKSlim
