#pragma once
// The small app-open pieces kept for the second mediation network: an
// app-open component that only waits for mediation to start and then checks
// again every 5 s without ever showing anything (MAXAppOpen); a hidden button
// that opens the adapter's mediation debugger on every seventh press
// (MAXDebugger); and a holder of the privacy button with no behaviour of its
// own (MaxConsentButton).
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace BrevikSDKSlim {

class MAXAppOpen : public Engine::MonoBehaviour {
 public:
  static constexpr const char* ClassName = "MAXAppOpen";
  static constexpr float k_InitPollSeconds = 5.0f;
  static constexpr float k_FirstCheckSeconds = 2.0f;
  static constexpr float k_RecheckSeconds = 5.0f;

  bool isMediationInit = false;
  static inline bool IsOtherAdsClosed = true;
  std::string appOpenAdUnitId = "YOUR_APP_OPEN_AD_UNIT_ID";
  int m_RetryAttempt = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("appOpenAdUnitId", &MAXAppOpen::appOpenAdUnitId);
    s.Method("InitAds", &MAXAppOpen::InitAds);
    s.Method("ForceShowAd", &MAXAppOpen::ForceShowAd);
  }

  void Start() override { InvokeRepeating("InitAds", 0, k_InitPollSeconds); }
  void InitAds();
  void ForceShowAd() { Invoke("ForceShowAd", k_RecheckSeconds); }
  bool CanShowAd() const { return false; }
  void Initialize() {}
  void LoadAppOpen() {}
  void ShowAd() {}
};

class MAXDebugger : public Engine::MonoBehaviour {
 public:
  static constexpr int k_PressesToOpen = 7;
  int counter = 0;

  template <class S>
  static void Describe(S& s) {
    s.Method("TryToShowDebbuger", &MAXDebugger::TryToShowDebbuger);
  }

  // No time limit between presses.
  void TryToShowDebbuger();
};

class MaxConsentButton : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Button> _privacyButton;

  template <class S>
  static void Describe(S& s) {
    s.Field("_privacyButton", &MaxConsentButton::_privacyButton);
  }
};

}  // namespace BrevikSDKSlim
