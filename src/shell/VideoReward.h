#pragma once
// A stand-alone rewarded-video button. While no rewarded video is loaded it is
// greyed (disableAlphaValue, not interactable, not blocking input) and checks
// once a second; once one is loaded it is usable. A press shows the video
// (placement "None"); a video that pays starts the cool-down overlay of this
// very button, which empties over coolDownSeconds of game time and then hides.
//
// Each button keeps its own state: the video it asked for reports back to it
// alone, a press that has used the video greys it again until the next one
// loads (so it never claims a video it no longer has), and no check runs while
// the button is cooling down or once a video has been found.
//
// Scene data:
//   {"type": "BrevikSDKSlim.VideoReward", "diamondReward": 0, "cbButton": "path to a CanvasGroup",
//    "disableAlphaValue": 0.5, "coolDownTimer": true, "coolDownSeconds": 30,
//    "coolDownImage": "path to an Image", "coolDownName": ""}
// The button's press binds OnButtonPress.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace BrevikSDKSlim {

class VideoReward : public Engine::MonoBehaviour {
 public:
  static constexpr float k_AvailabilityCheckSeconds = 1.0f;
  static constexpr float k_CoolDownStepSeconds = 0.1f;
  static constexpr float k_CoolDownDoneFill = 0.001f;

  int diamondReward = 0;  // carried; what a video pays is the caller's
  Engine::Ref<Engine::CanvasGroup> cbButton;
  float disableAlphaValue = 0.5f;
  bool rewardedVideoState = false;  // a loaded video was found and not used yet
  bool coolDownTimer = false;       // the button has a cool-down overlay
  int coolDownSeconds = 30;
  Engine::Ref<Engine::Image> coolDownImage;
  std::string coolDownName;  // a stored key: when present at enable, the cool-down runs
  float remainingtime = 0;   // seconds of cool-down left

  template <class S>
  static void Describe(S& s) {
    s.Field("diamondReward", &VideoReward::diamondReward);
    s.Field("cbButton", &VideoReward::cbButton);
    s.Field("disableAlphaValue", &VideoReward::disableAlphaValue);
    s.Field("coolDownTimer", &VideoReward::coolDownTimer);
    s.Field("coolDownSeconds", &VideoReward::coolDownSeconds);
    s.Field("coolDownImage", &VideoReward::coolDownImage);
    s.Field("coolDownName", &VideoReward::coolDownName);
    s.Method("OnButtonPress", &VideoReward::OnButtonPress);
    s.Method("StartTime", &VideoReward::StartTime);
  }

  void OnEnable() override;

  void OnButtonPress();
  // Starts this button's cool-down.
  void StartTime();
  // The success of the video this button asked for.
  void DiamondVideoReward();

  bool isCoolingDown() const { return m_CoolingDown; }
  bool isCheckingAvailability() const { return m_Checking; }

 private:
  Engine::Routine ActivationRoutine();
  Engine::Routine CoolDownRoutine();
  void StartActivation();
  void SetUsable(bool i_Usable);
  static bool IsRewardVideoLoaded();

  bool m_Checking = false;
  bool m_CoolingDown = false;
  Engine::Coroutine m_CoolDown;
};

}  // namespace BrevikSDKSlim
