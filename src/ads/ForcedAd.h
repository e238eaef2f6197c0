#pragma once
// Overlays around a full-screen ad, each ending in a caller's action: a
// seconds countdown before an ad ("AD IN \n3 SEC" ... 0, then the action), a
// cover shown while an app-open ad comes up, and an ad-break cover that runs
// the action only if an interstitial is still loaded when it ends. One at a
// time: a start while a caller's action is pending is ignored. No code of the
// kit starts them; the scene may bind them.
//
// The app-open cover stays up until the app-open ad reports that it closed
// (isAppOpenClosed, set by AppOpenAdController) or, when no full-screen ad is
// on the screen at all, a short while after its action ran: an action that
// showed nothing must not leave the cover up for good.
//
// Main thread only.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

// One panel of the overlay.
struct AdHolder {
  Engine::Ref<Engine::Transform> holder;
  Engine::Ref<Engine::Text> txtCountDown;
  int totalTime = 0;  // seconds

  template <class S>
  static void Describe(S& s) {
    s.Field("holder", &AdHolder::holder);
    s.Field("txtCountDown", &AdHolder::txtCountDown);
    s.Field("totalTime", &AdHolder::totalTime);
  }
};

class ForcedAd : public Singleton<ForcedAd> {
 public:
  using AdReadyToShow = std::function<void()>;

  static constexpr const char* k_CountDownFormat = "AD IN \n{0} SEC";
  // Unscaled seconds the app-open cover waits, after its action, for an ad to
  // come on the screen before it gives up.
  static constexpr float k_AppOpenCoverGraceSeconds = 1.0f;
  static constexpr float k_AdBreakAfterShowSeconds = 1.5f;

  AdReadyToShow adReadyToShow;
  bool isAppOpenClosed = false;
  AdHolder CountDown;
  AdHolder AppOpen;
  AdHolder AdBreak;

  template <class S>
  static void Describe(S& s) {
    Singleton<ForcedAd>::Describe(s);
    s.Field("CountDown", &ForcedAd::CountDown);
    s.Field("AppOpen", &ForcedAd::AppOpen);
    s.Field("AdBreak", &ForcedAd::AdBreak);
  }

  void StartCounter(AdReadyToShow i_AdReadyToShow);
  void ShowAppOpenAd(AdReadyToShow i_AdReadyToShow);
  void ShowAdBreak(AdReadyToShow i_AdReadyToShow);
  bool IsBusy() const { return static_cast<bool>(adReadyToShow); }

  // The authoring step: the panels by child name and the countdown's label.
  void OnValidate();
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Routine CounterRoutine();
  Engine::Routine AppOpenRoutine();
  Engine::Routine AdBreakRoutine();
  void RunPendingAction();
  static void SetPanelActive(const AdHolder& panel, bool active);
  static bool IsInterstitialLoaded();
};

}  // namespace BrevikSDKSlim
