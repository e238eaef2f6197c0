#pragma once
// Stand-in full-screen ad screens for testers, while dummy ads are on. When an
// interstitial or rewarded video reports opening on the global channels, the
// matching screen is activated; its buttons finish the simulated ad through
// the adapter (interstitial closed with success; rewarded closed with success,
// or failed). The scene's buttons close the screens; nothing here hides them.
//
// Its life bounds a test: the dummy-ads switch is remembered at creation and
// written back once on destruction (which raises the switch event once more).
// A switch change while it lives registers the screens again when dummy ads
// are on, and takes them off when they are off.
//
// Scene data:
//   {"type": "BrevikSDKSlim.AdsScreensDummy", "InterstitialScreen": "path", "RewardVideoScreen": "path",
//    "InterstitialScreenCloseButton": "path to a Button", "RewardVideoScreenCloseButton": "...",
//    "RewardVideoScreenFailButton": "...", "m_IsAdsScreensDummyEnabledEditor": false}
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Button.h"

namespace BrevikSDKSlim {

class AdsScreensDummy : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::GameObject> InterstitialScreen;
  Engine::Ref<Engine::GameObject> RewardVideoScreen;
  Engine::Ref<Engine::Button> InterstitialScreenCloseButton;
  Engine::Ref<Engine::Button> RewardVideoScreenCloseButton;
  Engine::Ref<Engine::Button> RewardVideoScreenFailButton;
  bool m_IsAdsScreensDummyEnabledEditor = false;
  bool m_OriginalUseDummyAdsOnDeviceValue = false;

  template <class S>
  static void Describe(S& s) {
    s.Field("InterstitialScreen", &AdsScreensDummy::InterstitialScreen);
    s.Field("RewardVideoScreen", &AdsScreensDummy::RewardVideoScreen);
    s.Field("InterstitialScreenCloseButton", &AdsScreensDummy::InterstitialScreenCloseButton);
    s.Field("RewardVideoScreenCloseButton", &AdsScreensDummy::RewardVideoScreenCloseButton);
    s.Field("RewardVideoScreenFailButton", &AdsScreensDummy::RewardVideoScreenFailButton);
    s.Field("m_IsAdsScreensDummyEnabledEditor", &AdsScreensDummy::m_IsAdsScreensDummyEnabledEditor);
  }

  bool m_IsAdsScreensDummyEnabled() const;

  void Awake() override;
  void OnDestroy() override;

  void OnInterstitialOpened(const std::string& i_Placement);
  void OnRewardVideoOpened(const std::string& i_Placement);
  void OnInterstitialCloseClicked();
  void OnRewardVideoCloseClicked();
  void OnRewardVideoFailClicked();

  // Whether the screens currently listen (tests and tools).
  bool isRegistered() const { return m_Registered; }

 private:
  void registerEvents();
  void unRegisterEvents();
  void OnUseDummyAdsOnDeviceChanged(bool i_IsDummyAds);

  bool m_Registered = false;
  bool m_SwitchSubscribed = false;
};

}  // namespace BrevikSDKSlim
