/*
 * Runs the ads service on top of a core that holds the settings, scripted outcomes, callback
 * delivery and the count of full-screen ads. A load settles its outcome and writes the journal
 * during the call, then posts the callback to a lane with a delay; a frame system releases it once
 * due, and a worker runs it. Build replaces the core and the consent module together, and Reset
 * carries the screen listeners across. Screen state and screen listeners belong to the main thread
 * and have no lock, while app-state listeners are read by workers and do.
 */
#include "engine/services/MobileAds.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/services/MobileAdsCore.h"
#include "engine/services/ServiceJournal.h"

namespace Engine::Services {

// ---------------------------------------------------------------- core

namespace detail {

MobileAdsCore::MobileAdsCore(Runtime& rt, const MobileAdsSettings& s)
    : runtime(rt), settings(s), delivery(s.workerThreads), outcomes(s) {}

// The same clock as the time the frame system passes to ReleaseDue, so both ways of releasing
// callbacks agree on what is due.
double MobileAdsCore::Now() const { return runtime.time().realtimeSinceStartup; }

void MobileAdsCore::Record(const std::string& call, nlohmann::json arguments) {
  ServiceJournal::Get().Record("mobileAds", call, std::move(arguments));
}

namespace {

// Exceptions are caught per listener, so one that throws does not keep the rest from hearing the
// event. Because the copy is walked, a listener removed by an earlier one in the same round is
// still called.
void Notify(const std::vector<std::pair<int, MobileAdsCore::ShowListener>>& list, AdFormat format,
            const std::string& adUnitId) {
  // A copy: a listener may remove itself.
  const auto listeners = list;
  for (const auto& [id, listener] : listeners) {
    try {
      listener(format, adUnitId);
    } catch (...) {
      ReportCallbackException("ads screen listener");
    }
  }
}

}  // namespace

// Leaves the count and the input cover alone, for an ad that appears without covering the game;
// EnterScreen adds both.
void MobileAdsCore::NotifyShown(AdFormat format, const std::string& adUnitId) { Notify(showListeners, format, adUnitId); }

void MobileAdsCore::EnterScreen(AdFormat format, const std::string& adUnitId) {
  // The count and the cover change before listeners run, so a listener that asks for
  // fullScreenAdsOnScreen already sees this ad included.
  ++onScreen;
  runtime.Service<InputSystem>().Cover();
  NotifyShown(format, adUnitId);
}

void MobileAdsCore::LeaveScreen(AdFormat format, const std::string& adUnitId) {
  // Without a counted ad there is no Cover to undo; going on would take the count below zero and
  // unbalance the input system.
  if (onScreen == 0) return;
  --onScreen;
  runtime.Service<InputSystem>().Uncover();
  Notify(closeListeners, format, adUnitId);
}

void MobileAdsCore::ClearScreen() {
  // Undoes one Cover per counted ad: a count of 2 gives two Uncover calls and ends at 0.
  for (; onScreen > 0; --onScreen) runtime.Service<InputSystem>().Uncover();
}

}  // namespace detail

// ---------------------------------------------------------------- service

MobileAds::MobileAds(Runtime& runtime) : m_Runtime(runtime) {
  // The assignment below happens only if Load returns, so a file that fails leaves these defaults
  // whole.
  MobileAdsSettings settings = MobileAdsSettings::Defaults();
  try {
    settings = MobileAdsSettings::Load(runtime.contentDir() / k_SettingsFile);
  } catch (const std::exception& e) {
    // A broken settings file must not take the game down; the session runs on
    // the documented defaults and says why, whatever the log switch says.
    Logger::Default().LogErrorAlways(std::string("mobile ads service: ") + e.what() + "; using the default outcomes");
  }
  Build(settings);
  // Delayed callbacks become due as frames pass; the service outlives no frame
  // of its runtime (frame systems are dropped before services).
  runtime.AddFrameSystem(
      [this](const TimeState& t) {
        // Looks up m_Core in each frame, so after a Reset the same frame system serves the new
        // core without being registered again.
        if (m_Core) m_Core->delivery.ReleaseDue(t.realtimeSinceStartup);
      },
      FramePhase::AdsDelivery, "ads service delivery");
  runtime.AddWorkerWait([this] { WaitForIdle(); }, FramePhase::AdsDelivery, "ads service worker wait");
}

MobileAds::~MobileAds() {
  // Workers stop before the consent module and the core they call into go.
  if (m_Core) m_Core->delivery.Shutdown();
}

// Order matters here. The old workers stop first so that no callback runs during the swap, and the
// consent module goes before the core it was built on. Clearing m_Initialized makes the next
// Initialize wait its full delay again.
void MobileAds::Build(const MobileAdsSettings& settings) {
  if (m_Core) {
    m_Core->delivery.Shutdown();
    m_Core->ClearScreen();  // the old ads answer nothing more, so none will close
  }
  m_Consent.reset();
  m_Core = std::make_shared<detail::MobileAdsCore>(m_Runtime, settings);
  m_Consent = std::make_unique<ConsentModule>(m_Core, settings.consent);
  m_Initialized = false;
  m_InitializeCalls = 0;
}

void MobileAds::Reset(const MobileAdsSettings& settings) {
  // The screen listeners live in the core and would be lost with it. The id counter moves too, or
  // a new listener could get an id still in use and removing one would remove both. App-state
  // listeners sit outside the core and need no care.
  auto shown = std::move(m_Core->showListeners);
  auto closed = std::move(m_Core->closeListeners);
  const int nextId = m_Core->nextListenerId;
  Build(settings);
  m_Core->showListeners = std::move(shown);
  m_Core->closeListeners = std::move(closed);
  m_Core->nextListenerId = nextId;
}

const MobileAdsSettings& MobileAds::settings() const { return m_Core->settings; }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  ++m_InitializeCalls;
  detail::MobileAdsCore::Record("Initialize", {{"call", m_InitializeCalls}});
  // The call is still counted and journalled, but its completion never runs and initialized() is
  // not set by it.
  if (!m_Core->settings.initCompletes) return;
  // Later calls complete as soon as the first one has.
  const double delay = m_Initialized ? 0 : m_Core->settings.initDelaySeconds;
  m_Initialized = true;
  // Completions share one lane: a second call posted with delay 0 relies on it to stay behind a
  // first one still waiting.
  m_Core->Post(detail::k_InitializationLane, delay, [done = std::move(onComplete)] {
    if (done) done(InitializationStatus{true});
  });
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  detail::MobileAdsCore::Record("SetiOSAppPauseOnBackground", {{"pause", pause}});
}

void MobileAds::SetMediationConsentMetaData(const std::string& key, bool value) {
  detail::MobileAdsCore::Record("SetMediationConsentMetaData", {{"key", key}, {"value", value}});
}

void MobileAds::SetMediatedNetworkUserConsent(bool value) {
  detail::MobileAdsCore::Record("SetMediatedNetworkUserConsent", {{"value", value}});
}

template <class Ad>
void MobileAds::Load(AdFormat format, const char* call, const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<Ad> done) {
  // Drawn before the identifier is checked, so a load with an empty id also uses up a scripted
  // outcome and takes its delay.
  const LoadOutcome outcome = m_Core->outcomes.NextLoad(format);
  // The lane number doubles as the ad's identity: the journal shows it as "ad", and the ad object
  // receives it as well.
  const std::uint64_t lane = m_Core->NewLane();
  detail::MobileAdsCore::Record(call, {{"adUnitId", adUnitId},
                                       {"keywords", request.keywords},
                                       {"ad", lane},
                                       {"fill", outcome.fill && !adUnitId.empty()}});
  // An empty id wins over the script: even an outcome that fills ends in InvalidRequest, and the
  // journal's "fill" above says false.
  if (adUnitId.empty() || !outcome.fill) {
    const AdError error = adUnitId.empty()
                              ? AdError{static_cast<int>(AdErrorCode::InvalidRequest), "Invalid ad unit id."}
                              : AdError{outcome.errorCode, outcome.message};
    m_Core->Post(lane, outcome.delaySeconds, [done = std::move(done), error] {
      if (done) done(nullptr, error);
    });
    return;
  }
  auto ad = std::make_shared<Ad>(m_Core, adUnitId, lane);
  // The pending callback owns the ad, so dropping the callback drops the ad too. The lambda is
  // mutable so that it can move the ad out to the receiver and keep no reference itself.
  m_Core->Post(lane, outcome.delaySeconds, [done = std::move(done), ad = std::move(ad)]() mutable {
    if (done) done(std::move(ad), std::nullopt);
  });
}

void MobileAds::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                 AdLoadCallback<InterstitialAd> done) {
  // The template argument picks the class to build and the AdFormat picks the script to draw from,
  // so the two must name the same format.
  Load<InterstitialAd>(AdFormat::Interstitial, "LoadInterstitial", adUnitId, request, std::move(done));
}

void MobileAds::LoadRewarded(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<RewardedAd> done) {
  Load<RewardedAd>(AdFormat::Rewarded, "LoadRewarded", adUnitId, request, std::move(done));
}

void MobileAds::LoadAppOpen(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<AppOpenAd> done) {
  Load<AppOpenAd>(AdFormat::AppOpen, "LoadAppOpen", adUnitId, request, std::move(done));
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) {
  // Banners and loaded ads take numbers from the same counter, so "banner" and "ad" values in the
  // journal do not collide within one core.
  const std::uint64_t lane = m_Core->NewLane();
  detail::MobileAdsCore::Record("CreateBannerView", {{"adUnitId", adUnitId},
                                                     {"width", size.width},
                                                     {"height", size.height},
                                                     {"position", static_cast<int>(position)},
                                                     {"banner", lane}});
  return std::make_shared<BannerView>(m_Core, adUnitId, size, position, lane);
}

// ---------------------------------------------------------------- notifications

int MobileAds::AddAppStateListener(AppStateListener listener) {
  std::lock_guard guard(m_AppState->lock);
  const int id = m_AppState->nextId++;
  m_AppState->listeners.emplace_back(id, std::move(listener));
  return id;
}

void MobileAds::RemoveAppStateListener(int id) {
  std::lock_guard guard(m_AppState->lock);
  // An unknown id removes nothing. A worker that copied the list just before may still call the
  // listener after this returns.
  std::erase_if(m_AppState->listeners, [id](const auto& entry) { return entry.first == id; });
}

void MobileAds::NotifyAppState(AppState state) {
  detail::MobileAdsCore::Record("AppStateChanged", {{"state", state == AppState::Foreground ? "foreground" : "background"}});
  // Captures the shared listener block, not this. The list is read at delivery, so a listener
  // added after the call but before delivery hears this state.
  m_Core->Post(detail::k_InitializationLane, 0, [listeners = m_AppState, state] {
    std::vector<AppStateListener> copy;
    {
      // Held only while copying: a listener that adds or removes listeners takes this same lock,
      // and would deadlock if it were still held during the calls.
      std::lock_guard guard(listeners->lock);
      for (const auto& entry : listeners->listeners) copy.push_back(entry.second);
    }
    for (const auto& listener : copy)
      if (listener) listener(state);
  });
}

int MobileAds::AddShowListener(ShowListener listener) {
  // Show and close listeners share this counter but not a list: if a show listener gets 1 and a
  // close listener 2, RemoveShowListener(2) does nothing.
  const int id = m_Core->nextListenerId++;
  m_Core->showListeners.emplace_back(id, std::move(listener));
  return id;
}

void MobileAds::RemoveShowListener(int id) {
  std::erase_if(m_Core->showListeners, [id](const auto& entry) { return entry.first == id; });
}

int MobileAds::AddCloseListener(ShowListener listener) {
  const int id = m_Core->nextListenerId++;
  m_Core->closeListeners.emplace_back(id, std::move(listener));
  return id;
}

void MobileAds::RemoveCloseListener(int id) {
  std::erase_if(m_Core->closeListeners, [id](const auto& entry) { return entry.first == id; });
}

int MobileAds::fullScreenAdsOnScreen() const { return m_Core->onScreen; }

// ---------------------------------------------------------------- scripting

void MobileAds::ScriptLoads(AdFormat format, const std::vector<LoadOutcome>& outcomes) {
  m_Core->outcomes.ScriptLoads(format, outcomes);
}

void MobileAds::ScriptShows(AdFormat format, const std::vector<ShowOutcome>& outcomes) {
  m_Core->outcomes.ScriptShows(format, outcomes);
}

void MobileAds::ScriptInitialization(double delaySeconds, bool completes) {
  // Initialize reads both values when called, so a change affects later calls and not a completion
  // already posted.
  m_Core->settings.initDelaySeconds = delaySeconds;
  m_Core->settings.initCompletes = completes;
}

// Changes made through the reference apply to the current core; after Reset, fetch it again.
FormatBehaviour& MobileAds::behaviour(AdFormat format) { return m_Core->outcomes.behaviour(format); }

void MobileAds::WaitForIdle() {
  // Releasing comes first so that the flush includes callbacks that have just become due; one due
  // at 5.0 seconds stays waiting if this runs at 4.9. Do not call this from inside a callback, as
  // it blocks until callbacks have run.
  m_Core->delivery.ReleaseDue(m_Core->Now());
  m_Core->delivery.Flush();
}

std::size_t MobileAds::delayedCallbackCount() const { return m_Core->delivery.delayedCount(); }

}  // namespace Engine::Services
