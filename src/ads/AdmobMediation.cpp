/*
 * Takes the ad service through a one-time start-up, then passes questions and show requests on to
 * the format components. Start gathers missing components and subscribes to the bridge's event,
 * while Init reads the identifiers, asks the service to start and begins a repeating poll. Once
 * the poll sees the ready flag it starts the first loads and then calls the waiting callbacks.
 * Components read their ad-unit identifiers from this object at each request, so these must be
 * filled before the first load.
 */
#include "src/ads/AdmobMediation.h"

#include <utility>

#include "src/ads/AdmobBanner.h"
#include "src/ads/AdmobInterstitial.h"
#include "src/ads/AdmobRewardVideo.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/MobileAds.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/foundation/GameSettings.h"

namespace BrevikSDKSlim {
namespace {

using Settings = AdsMediationEditor;

// Each stored identifier's settings field and the adapter field it fills; the
// keys and their order come with the settings (AdIdentifierKeys).
struct FieldPair {
  std::string Settings::*settings;
  std::string AdmobMediation::*adapter;
};

// Rows are matched by their settings pointer, so their order is free. A settings field without a
// row is skipped silently and fills nothing in the adapter.
constexpr FieldPair k_Fields[] = {
    {&Settings::AdMobAppIdAndroid, &AdmobMediation::AdMobAppIdAndroid},
    {&Settings::AdmobBannerAdUnitIdAndroid, &AdmobMediation::AdmobBannerAdUnitIdAndroid},
    {&Settings::AdmobInterstitialAdUnitIdAndroidLow, &AdmobMediation::AdmobInterstitialAdUnitIdAndroidLow},
    {&Settings::AdmobRewardVideoAdUnitIdAndroidLow, &AdmobMediation::AdmobRewardVideoAdUnitIdAndroidLow},
    {&Settings::AdmobAppOpenAdUnitIdAndroidLow, &AdmobMediation::AdmobAppOpenAdUnitIdAndroidLow},
    {&Settings::AdmobInterstitialAdUnitIdAndroidHigh, &AdmobMediation::AdmobInterstitialAdUnitIdAndroidHigh},
    {&Settings::AdmobRewardVideoAdUnitIdAndroidHigh, &AdmobMediation::AdmobRewardVideoAdUnitIdAndroidHigh},
    {&Settings::AdmobAppOpenAdUnitIdAndroidHigh, &AdmobMediation::AdmobAppOpenAdUnitIdAndroidHigh},
    {&Settings::AdMobAppIdIos, &AdmobMediation::AdMobAppIdIos},
    {&Settings::AdmobBannerAdUnitIdIOS, &AdmobMediation::AdmobBannerAdUnitIdIOS},
    {&Settings::AdmobInterstitialAdUnitIdIOSLow, &AdmobMediation::AdmobInterstitialAdUnitIdIOSLow},
    {&Settings::AdmobRewardVideoAdUnitIdIOSLow, &AdmobMediation::AdmobRewardVideoAdUnitIdIOSLow},
    {&Settings::AdmobAppOpenAdUnitIdIOSLow, &AdmobMediation::AdmobAppOpenAdUnitIdIOSLow},
    {&Settings::AdmobInterstitialAdUnitIdIOSHigh, &AdmobMediation::AdmobInterstitialAdUnitIdIOSHigh},
    {&Settings::AdmobRewardVideoAdUnitIdIOSHigh, &AdmobMediation::AdmobRewardVideoAdUnitIdIOSHigh},
    {&Settings::AdmobAppOpenAdUnitIdIOSHigh, &AdmobMediation::AdmobAppOpenAdUnitIdIOSHigh},
};

// Fills a list only when it is empty, so a list set in the scene keeps its order, which is the
// order of preference.
template <class T>
void FillFrom(Engine::GameObject& root, std::vector<Engine::Ref<T>>& list) {
  if (!list.empty()) return;
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found, true);
  for (T* t : found) list.emplace_back(t);
}

}  // namespace

Engine::Services::MobileAds& AdmobMediation::Service() {
  return Engine::Runtime::Current().Service<Engine::Services::MobileAds>();
}

// ---------------------------------------------------------------- set-up

void AdmobMediation::Start() {
  // A scene that lists no components gets the ones on this object and below;
  // the walks and the shows then use the same list.
  if (!admobBanner || admobInterstitial.empty() || admobRewardVideo.empty()) SetRefs();
  Engine::Ref<AdmobMediation> self(this);
  m_TrovaInitHook = Engine::Delegate<>([self] {
    if (AdmobMediation* adapter = self.get()) adapter->GetRemoteValues();
  });
  Trova_Ads::OnTrovaInit += m_TrovaInitHook;
}

void AdmobMediation::OnDestroy() {
  if (m_TrovaInitHook) Trova_Ads::OnTrovaInit -= m_TrovaInitHook;
  m_TrovaInitHook = {};
}

void AdmobMediation::SetRefs() {
  Engine::GameObject& root = *gameObject();
  if (!admobBanner) admobBanner = root.GetComponentInChildren<AdmobBanner>(true);
  FillFrom(root, admobInterstitial);
  FillFrom(root, admobRewardVideo);
  // With this reference set, the component need not search its parents for the adapter that holds
  // its identifiers. Components listed in the scene get it too.
  if (AdmobBanner* banner = admobBanner.get()) banner->admobMediation = this;
  for (auto& c : admobInterstitial)
    if (AdmobInterstitial* i = c.get()) i->admobMediation = this;
  for (auto& c : admobRewardVideo)
    if (AdmobRewardVideo* r = c.get()) r->admobMediation = this;
}

void AdmobMediation::GetRemoteValues() {
  if (m_TrovaInitHook) {
    Trova_Ads::OnTrovaInit -= m_TrovaInitHook;
    m_TrovaInitHook = {};
  }
  const GameSettings* settings = GameSettings::Instance();
  // The subscription is already off here, so after this return the identifiers stay unread until
  // this method is called again, as each Init does.
  if (settings == nullptr) {
    Engine::Logger::Default().LogError("ads adapter: the GameSettings asset is missing; ad identifiers stay as they are");
    return;
  }
  const auto keys = AdsMediationEditor::AdIdentifierKeys();
  for (const auto& entry : keys) {
    for (const FieldPair& pair : k_Fields) {
      if (pair.settings != entry.field) continue;
      // A blank stored identifier could never load an ad; the default can.
      std::string stored = Engine::PlayerPrefs::HasKey(entry.key) ? Engine::PlayerPrefs::GetString(entry.key) : "";
      this->*pair.adapter = stored.empty() ? settings->AdsMediation.*pair.settings : std::move(stored);
      break;
    }
  }
}

// ---------------------------------------------------------------- start-up

void AdmobMediation::Init(InitializedCallback i_InitializedCallback) {
  GetRemoteValues();
  if (i_InitializedCallback) m_OnInitializedCallback += Engine::Delegate<>(std::move(i_InitializedCallback));
  // A second Init during the wait joins the running poll. One made after the poll has ended starts
  // a new one, so its callback runs about a second later and not inside Init.
  if (!IsInvoking("WaitForSdkInitializedEvent"))
    InvokeRepeating("WaitForSdkInitializedEvent", k_SdkPollSeconds, k_SdkPollSeconds);
  if (m_InitRequested) return;  // a second start only adds its callback
  m_InitRequested = true;
  // The worker's callback holds the shared state and not this adapter, so it can still set the
  // flag after the adapter is gone. The release store pairs with the acquire load in IsInit.
  Service().Initialize([sdk = m_Sdk](const Engine::Services::InitializationStatus&) {
    sdk->ready.store(true, std::memory_order_release);
  });
  Service().SetiOSAppPauseOnBackground(true);
}

void AdmobMediation::WaitForSdkInitializedEvent() {
  if (!IsInit()) return;
  // A later Init makes the poll run again, and this flag keeps that from initialising the formats
  // twice. An interstitial holding a loaded ad would destroy it and load another.
  if (!m_FormatsInitialized) {
    m_FormatsInitialized = true;
    if (AdmobBanner* banner = admobBanner.get()) banner->Initialize();
    LoadInterstitial();
    LoadRewardedVideo();
  }
  // Every handler runs once: they are taken off as they are called.
  Engine::Event<> handlers = std::exchange(m_OnInitializedCallback, Engine::Event<>::WithEmptyHandler());
  // The first loads have been requested by now but may not have finished, so being called here
  // does not mean that an ad is available.
  handlers.Raise();
  CancelInvoke("WaitForSdkInitializedEvent");
}

void AdmobMediation::Consent(bool value) {
  Service().SetMediationConsentMetaData("gdpr.consent", value);
  Service().SetMediatedNetworkUserConsent(value);
}

// ---------------------------------------------------------------- forwarding

bool AdmobMediation::IsInterstitialAvailable() {
  // Asking has a side effect: a component with nothing showable starts a load unless one is
  // already running. If the first has no ad and the second has one, the first begins loading, the
  // answer is true and a third is not asked.
  for (auto& c : admobInterstitial)
    if (AdmobInterstitial* i = c.get(); i != nullptr && i->IsInterstitialAvailable()) return true;
  return false;
}

bool AdmobMediation::IsRewardVideoAvailable() {
  for (auto& c : admobRewardVideo)
    if (AdmobRewardVideo* r = c.get(); r != nullptr && r->IsRewardVideoAvailable()) return true;
  return false;
}

void AdmobMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
  if (AdmobBanner* banner = admobBanner.get()) banner->ShowBanner(std::move(i_BannerEvents));
}

void AdmobMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) {
  for (auto& c : admobInterstitial) {
    AdmobInterstitial* i = c.get();
    if (i == nullptr || !i->IsInterstitialAvailable()) continue;
    // The return that follows keeps the moved channel from being used again. When no component has
    // an ad, no component receives the channel and nothing is raised on it.
    i->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
    return;
  }
}

void AdmobMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) {
  for (auto& c : admobRewardVideo) {
    AdmobRewardVideo* r = c.get();
    if (r == nullptr || !r->IsRewardVideoAvailable()) continue;
    r->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
    return;
  }
}

void AdmobMediation::HideBanner() {
  if (AdmobBanner* banner = admobBanner.get()) banner->HideBanner();
}

void AdmobMediation::DestroyBanner() {
  if (AdmobBanner* banner = admobBanner.get()) banner->DestroyBanner();
}

// Initialize is called because the component's own LoadInterstitial returns at once while it holds
// no ad, so it could not start the first load.
void AdmobMediation::LoadInterstitial() {
  for (auto& c : admobInterstitial)
    if (AdmobInterstitial* i = c.get()) i->Initialize();
}

void AdmobMediation::LoadRewardedVideo() {
  for (auto& c : admobRewardVideo)
    if (AdmobRewardVideo* r = c.get()) r->Initialize();
}

IBanner* AdmobMediation::Banner() { return admobBanner.get(); }

// Gives the first component that still exists, with or without an ad, so it may differ from the
// one ShowInterstitial picks.
IInterstitial* AdmobMediation::Interstitial() {
  for (auto& c : admobInterstitial)
    if (AdmobInterstitial* i = c.get()) return i;
  return nullptr;
}

IRewardVideo* AdmobMediation::RewardVideo() {
  for (auto& c : admobRewardVideo)
    if (AdmobRewardVideo* r = c.get()) return r;
  return nullptr;
}

}  // namespace BrevikSDKSlim
