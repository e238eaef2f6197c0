#include "src/ads/AdsScreensDummy.h"

#include "src/ads/AdsDebugAccess.h"
#include "src/ads/AdsManager.h"

namespace BrevikSDKSlim {

namespace {

using OpenHandler = Engine::Delegate<const std::string&>;

}  // namespace

bool AdsScreensDummy::m_IsAdsScreensDummyEnabled() const {
  return m_IsAdsScreensDummyEnabledEditor || AdsDebugAccess::UseDummyAdsOnDevice();
}

void AdsScreensDummy::Awake() {
  // Read before anything here can react to a change, so OnDestroy restores the value from before
  // the test.
  m_OriginalUseDummyAdsOnDeviceValue = AdsDebugAccess::UseDummyAdsOnDevice();
  AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent +=
      Engine::Delegate<bool>::Bind(this, &AdsScreensDummy::OnUseDummyAdsOnDeviceChanged);
  m_SwitchSubscribed = true;
  registerEvents();
}

// Does not check m_Registered: a second call without unRegisterEvents between would add the
// handlers again, and one ad opening would run them twice. Unassigned buttons are skipped, and the
// screens still open.
void AdsScreensDummy::registerEvents() {
  if (!m_IsAdsScreensDummyEnabled()) return;
  AdsManagerBase::InterstitialEventsGlobal.OpenEvent += OpenHandler::Bind(this, &AdsScreensDummy::OnInterstitialOpened);
  AdsManagerBase::RewardVideoEventsGlobal.OpenEvent += OpenHandler::Bind(this, &AdsScreensDummy::OnRewardVideoOpened);
  if (Engine::Button* b = InterstitialScreenCloseButton.get())
    b->onClick += Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnInterstitialCloseClicked);
  if (Engine::Button* b = RewardVideoScreenCloseButton.get())
    b->onClick += Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnRewardVideoCloseClicked);
  if (Engine::Button* b = RewardVideoScreenFailButton.get())
    b->onClick += Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnRewardVideoFailClicked);
  m_Registered = true;
}

// Each Bind builds a new delegate, so removal relies on matching the same object and method; keep
// these pairs in step with registerEvents. It also runs when nothing was registered.
void AdsScreensDummy::unRegisterEvents() {
  AdsManagerBase::InterstitialEventsGlobal.OpenEvent -= OpenHandler::Bind(this, &AdsScreensDummy::OnInterstitialOpened);
  AdsManagerBase::RewardVideoEventsGlobal.OpenEvent -= OpenHandler::Bind(this, &AdsScreensDummy::OnRewardVideoOpened);
  if (Engine::Button* b = InterstitialScreenCloseButton.get())
    b->onClick -= Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnInterstitialCloseClicked);
  if (Engine::Button* b = RewardVideoScreenCloseButton.get())
    b->onClick -= Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnRewardVideoCloseClicked);
  if (Engine::Button* b = RewardVideoScreenFailButton.get())
    b->onClick -= Engine::Delegate<>::Bind(this, &AdsScreensDummy::OnRewardVideoFailClicked);
  m_Registered = false;
}

// The argument false takes the screens off even if the editor flag is set. With true,
// registerEvents still reads the flag and the switch itself, so the argument alone does not
// register anything.
void AdsScreensDummy::OnUseDummyAdsOnDeviceChanged(bool i_IsDummyAds) {
  unRegisterEvents();
  if (i_IsDummyAds) registerEvents();
}

void AdsScreensDummy::OnDestroy() {
  // A component destroyed before its creation step remembered nothing to restore.
  if (!m_SwitchSubscribed) return;
  {
    // Must come before the switch is restored below. With a saved value of true, the event raised
    // by that write would otherwise reach OnUseDummyAdsOnDeviceChanged and register this component
    // again while it is being destroyed.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent -=
        Engine::Delegate<bool>::Bind(this, &AdsScreensDummy::OnUseDummyAdsOnDeviceChanged);
    m_SwitchSubscribed = false;
  }
  // The global channels outlive this component: its handlers leave with it, so
  // no later ad opening reaches a destroyed screen.
  unRegisterEvents();
  if (AdsMediation* switches = AdsDebugAccess::AdsMediation())
    switches->SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDeviceValue);
}

void AdsScreensDummy::OnInterstitialOpened(const std::string&) {
  if (Engine::GameObject* screen = InterstitialScreen.get()) screen->SetActive(true);
}

void AdsScreensDummy::OnRewardVideoOpened(const std::string&) {
  if (Engine::GameObject* screen = RewardVideoScreen.get()) screen->SetActive(true);
}

// Only reports the result to the adapter; without an interstitial the click does nothing.
void AdsScreensDummy::OnInterstitialCloseClicked() {
  if (IInterstitial* interstitial = AdsDebugAccess::Interstitial()) interstitial->SimulateShownSuccessAndClose();
}

void AdsScreensDummy::OnRewardVideoCloseClicked() {
  if (IRewardVideo* rewarded = AdsDebugAccess::RewardVideo()) rewarded->SimulateShownSuccessAndClose();
}

void AdsScreensDummy::OnRewardVideoFailClicked() {
  if (IRewardVideo* rewarded = AdsDebugAccess::RewardVideo()) rewarded->SimulateFailedRewardVideoLoad();
}

}  // namespace BrevikSDKSlim
