#pragma once
// Stand-in for a mobile ads SDK: initialisation with a completion; per format
// (banner, interstitial, rewarded, app-open) a load by ad-unit identifier, a
// can-show test, show, hide and destroy where the format has them; paid and
// impression events; the reward; errors with a code and a message; the consent
// module; the mediated networks' consent calls; and the app-state notifier.
//
// It is a runtime service: Runtime::Current().Service<MobileAds>(). Calls are
// made on the main thread and are written to the service journal. Callbacks
// come from the service's worker threads, after the scripted delay, never
// inside the call; an app must hand them to its main thread itself. Outcomes
// follow content/services/mobile-ads.json and whatever a test scripts (see
// MobileAdsOutcomes.h). Destroying the service joins its threads; callbacks
// that had not run by then are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/MobileAdsConsent.h"
#include "engine/services/MobileAdsFormats.h"
#include "engine/services/MobileAdsOutcomes.h"
#include "engine/services/MobileAdsTypes.h"

namespace Engine {
class Runtime;
}

namespace Engine::Services {

namespace detail {
struct MobileAdsCore;
}

template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::optional<AdError>& error)>;

class MobileAds {
 public:
  using ShowListener = std::function<void(AdFormat format, const std::string& adUnitId)>;
  using AppStateListener = std::function<void(AppState)>;

  static constexpr const char* k_SettingsFile = "services/mobile-ads.json";  // under the content folder

  explicit MobileAds(Runtime& runtime);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // Starts the SDK; the completion runs once per call when it is ready.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  void SetiOSAppPauseOnBackground(bool pause);
  // The mediated networks' consent: one network's consent metadata under a key,
  // another network's has-user-consent flag.
  void SetMediationConsentMetaData(const std::string& key, bool value);
  void SetMediatedNetworkUserConsent(bool value);

  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<InterstitialAd> done);
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<RewardedAd> done);
  void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<AppOpenAd> done);
  // A new banner view; it holds no ad until its first LoadAd.
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);

  ConsentModule& consent() { return *m_Consent; }

  // The app-state notifier: listeners hear the app going to the background
  // and coming back, on a worker thread.
  int AddAppStateListener(AppStateListener listener);
  void RemoveAppStateListener(int id);
  void NotifyAppState(AppState state);

  // Instrumentation for the runner: told on the main thread, at the call, each
  // time an ad goes on screen (a full-screen show that opens, a banner load
  // that fills while visible).
  int AddShowListener(ShowListener listener);
  void RemoveShowListener(int id);
  // Told on the main thread each time a full-screen ad leaves the screen:
  // in the frame its close is delivered, or at once when it is destroyed
  // while showing.
  int AddCloseListener(ShowListener listener);
  void RemoveCloseListener(int id);
  // Full-screen ads on the screen now. While any is, it covers the game: the
  // game's input system passes no touch (see InputSystem).
  int fullScreenAdsOnScreen() const;

  // ---- scripting and tests
  const MobileAdsSettings& settings() const;
  // Starts over with other settings: new workers, new scripts, consent as stored.
  // Callbacks still pending are dropped, and ads made before answer nothing.
  void Reset(const MobileAdsSettings& settings);
  void ScriptLoads(AdFormat format, const std::vector<LoadOutcome>& outcomes);
  void ScriptShows(AdFormat format, const std::vector<ShowOutcome>& outcomes);
  void ScriptInitialization(double delaySeconds, bool completes);
  FormatBehaviour& behaviour(AdFormat format);
  // Hands over every callback that is due and blocks until each has run on
  // its worker. A runner that calls it once per frame (a frame system) gets
  // the same ad traffic for the same seed.
  void WaitForIdle();
  // The same, under the name tests use: callbacks with a delay become due in
  // the first frame (or flush) past their time.
  void FlushCallbacksForTest() { WaitForIdle(); }
  std::size_t delayedCallbackCount() const;
  int initializeCalls() const { return m_InitializeCalls; }
  bool initialized() const { return m_Initialized; }

 private:
  template <class Ad>
  void Load(AdFormat format, const char* call, const std::string& adUnitId, const AdRequest& request,
            AdLoadCallback<Ad> done);
  void Build(const MobileAdsSettings& settings);

  Runtime& m_Runtime;
  std::shared_ptr<detail::MobileAdsCore> m_Core;
  std::unique_ptr<ConsentModule> m_Consent;
  int m_InitializeCalls = 0;
  bool m_Initialized = false;  // main thread: an initialisation was scheduled to complete

  struct AppStateListeners {
    std::mutex lock;
    std::vector<std::pair<int, AppStateListener>> listeners;
    int nextId = 1;
  };
  std::shared_ptr<AppStateListeners> m_AppState = std::make_shared<AppStateListeners>();
};

}  // namespace Engine::Services
