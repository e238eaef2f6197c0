/*
 * Copies ad-unit identifiers from the cross-promotion client into the preferences and passes
 * requests from views and controls on to that client. Start either copies at once or leaves it to
 * LoadData; both go through GetRemoteSettings, which raises OnTrovaInit only after a copy was
 * made. The methods that need the client fetch it through client() and cope with null.
 */
#include "src/crosspromo/TrovaAdsBridge.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/crosspromo/NativeVideoCard.h"
#include "src/crosspromo/StoreLinks.h"
#include "src/crosspromo/VideoInterstitial.h"

namespace BrevikSDKSlim {
namespace {

constexpr float k_ConsentPollSeconds = 0.1f;

}  // namespace

const std::vector<Trova_Ads::IdentifierCopy>& Trova_Ads::IdentifierCopies() {
  using R = Trova::RemoteSettings_Trova;
  // The keys are stored data, so their uneven spelling has to stay: a respelled key would no
  // longer match what earlier runs stored. The app-open keys take their values from the
  // mediatedAds fields.
  static const std::vector<IdentifierCopy> copies = {
      {"AndriodAppId", &R::admobGPAppID},
      {"AndriodBanner", &R::admobGPBanner},
      {"AndriodInterstitialHigh", &R::admobGPInterstitialHigh},
      {"AndroidRewardedHigh", &R::admobGPRewardedHigh},
      {"AndriodAppOpenHigh", &R::mediatedAdsGP},
      {"AndriodInterstitial", &R::admobGPInterstitial},
      {"AndroidRewarded", &R::admobGPRewarded},
      {"IosAppId", &R::admobIOSAppID},
      {"IosBanner", &R::admobIOSBanner},
      {"IOSInterstitialHigh", &R::admobIOSInterstitialHigh},
      {"IOSRewardedHigh", &R::admobIOSRewardedHigh},
      {"IOSAppOpenHigh", &R::mediatedAdsIOS},
      {"IosInterstitial", &R::admobIOSInterstitial},
      {"IosRewarded", &R::admobIOSRewarded},
  };
  return copies;
}

Trova::Trova_Settings* Trova_Ads::client() {
  if (!Trova_Settings_instance) Trova_Settings_instance = m_ClientSearch.Find();
  return Trova_Settings_instance.get();
}

void Trova_Ads::Start() {
  Singleton::Start();
  Trova::Trova_Settings* trova = client();
  const std::string version = trova != nullptr ? trova->GetVersion() : std::string(Trova::Constants::version_);
  // Must come before the test of k_InitialisedKey below: storing 0 here is what sends the first
  // run of a new version into LoadData.
  if (Engine::PlayerPrefs::GetString(k_VersionKey, "") != version) {
    Engine::PlayerPrefs::SetInt(k_InitialisedKey, 0);
    Engine::PlayerPrefs::SetString(k_VersionKey, version);
  }
  if (Engine::PlayerPrefs::GetInt(k_InitialisedKey, 0) != 0 && trova != nullptr && trova->GetRemoteSettings() != nullptr) {
    GetRemoteSettings();
    return;
  }
  // First launch, a new version, or "Initiilzed" 1 with nothing cached to copy
  // from: the copy waits for this run's chain.
  StartCoroutine(LoadData());
}

Engine::Routine Trova_Ads::LoadData() {
  while (true) {
    const Trova::Trova_Settings* trova = client();
    // Kept as a bool so that the client pointer is not used after the suspension, when the
    // component may be gone. The loop goes on for as long as no initialised client is found.
    const bool initialised = trova != nullptr && trova->isInitialized;
    co_await Engine::WaitForEndOfFrame();
    if (initialised) break;
  }
  co_await Engine::WaitForEndOfFrame();
  GetRemoteSettings();
  while (Engine::PlayerPrefs::GetInt(k_ConsentKey, 0) <= 0) co_await Engine::WaitForSeconds(k_ConsentPollSeconds);
  // Stored only after consent, though the copy is already done. A first run that ends while
  // polling leaves the key at 0, and the next launch waits for its chain again.
  Engine::PlayerPrefs::SetInt(k_InitialisedKey, 1);
}

void Trova_Ads::GetRemoteSettings() {
  if (GetRemoteValues()) OnTrovaInit.Raise();
}

bool Trova_Ads::GetRemoteValues() {
  Trova::Trova_Settings* trova = client();
  const Trova::RemoteSettings_Trova* remote = trova != nullptr ? trova->GetRemoteSettings() : nullptr;
  if (remote == nullptr) {
    // Nothing to copy: the stored identifiers (or the settings defaults) stay.
    Engine::Logger::Default().Log("Trova_Ads: no remote settings to copy the ad-unit identifiers from");
    return false;
  }
  remote_set_ = *remote;
  // Each key is written, even from an empty field, which then replaces the identifier stored
  // before.
  for (const IdentifierCopy& copy : IdentifierCopies()) Engine::PlayerPrefs::SetString(copy.key, remote_set_.*copy.field);
  ++m_Copies;
  return true;
}

void Trova_Ads::GetAdDetails(Trova::CreativeType creativeType, VideoInterstitial& vidoeInterstitial) {
  Trova::Trova_Settings* trova = client();
  if (trova == nullptr) return;
  // The answer may come after the view is destroyed, so the callback holds a Ref and checks it
  // then. Without a client the view gets no answer at all.
  Engine::Ref<VideoInterstitial> target(&vidoeInterstitial);
  trova->GetAdDetails(creativeType, [target](const Trova::AdDetailsPtr& ad) {
    if (VideoInterstitial* view = target.get()) view->OnAdCashed_(ad);
  });
}

void Trova_Ads::GetAdDetails(Trova::CreativeType creativeType, SetNativeAd& native) {
  Trova::Trova_Settings* trova = client();
  if (trova == nullptr) return;
  Engine::Ref<SetNativeAd> target(&native);
  trova->GetAdDetails(creativeType, [target](const Trova::AdDetailsPtr& ad) {
    if (SetNativeAd* card = target.get()) card->OnAdCached_(ad);
  });
}

std::string Trova_Ads::NewGameLink() {
  Trova::Trova_Settings* trova = client();
  return trova != nullptr ? trova->GetNewGameAdLink() : "";
}

void Trova_Ads::ShowNewGameAd() {
  Trova::Trova_Settings* trova = client();
  if (trova != nullptr && trova->isInitialized) trova->ShowNewGameAd();
}

std::string Trova_Ads::GetRateGameLink() {
  Trova::Trova_Settings* trova = client();
  return trova != nullptr ? trova->GetRateGameLink() : "";
}

void Trova_Ads::OpenByFunction() {
  const std::string link = GetRateGameLink();
  if (link.empty()) return;
  // The event stands for links that were opened: a refused one returns before it. Without an
  // AnalyticsManager the link still opens and nothing is logged.
  if (!OpenStoreLink(link)) return;
  if (AnalyticsManager* analytics = Engine::Runtime::Current().FindObjectOfType<AnalyticsManager>())
    analytics->LogEvent("RatePopup", std::string("OpenLink"), std::string("None"), 0);
}

}  // namespace BrevikSDKSlim
