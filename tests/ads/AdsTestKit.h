/*
 * Gives the advertising tests a controlled service and two ways to drive the ads code. With
 * AdapterTree, the real adapter talks to the service, whose callbacks come from workers and are
 * handed to the main thread in the next stepped frame, so such tests advance with Pump. With
 * FakeNetwork, the manager's requests are answered inside the call itself and no service is
 * involved. ChannelLog turns what is raised on the event channels into plain strings for
 * comparison, and GlobalListener ties such a log to a global channel for one scope. A log must
 * outlive every handler made from it.
 */
#pragma once
// Shared pieces of the advertising tests: a runtime whose ads service answers
// at once and fills every request (unless a test scripts otherwise), helpers
// that hand the service's callbacks over and step frames, a fake network
// adapter that records what the ads manager asks of it, and the adapter's
// object tree built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "src/ads/AdmobBanner.h"
#include "src/ads/AdmobInterstitial.h"
#include "src/ads/AdmobMediation.h"
#include "src/ads/AdmobRewardVideo.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AppOpenAdController.h"
#include "src/ads/ConsentManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/MobileAds.h"
#include "engine/services/ServiceJournal.h"
#include "src/foundation/MainThreadDispatcher.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/StorageManager.h"

namespace AdsTest {

using Engine::Services::AdFormat;
using Engine::Services::LoadOutcome;
using Engine::Services::MobileAds;
using Engine::Services::MobileAdsSettings;
using Engine::Services::ShowOutcome;

// Immediate, well-filled, one worker per lane pair; tests that want delays or
// failures script them.
inline MobileAdsSettings QuickSettings(int workers = 2) {
  MobileAdsSettings s = MobileAdsSettings::Defaults();
  // A fixed seed keeps runs alike; with the rates below at 0 or 1, the outcomes no longer hang on
  // chance anyway.
  s.seed = 7;
  s.workerThreads = workers;
  s.initDelaySeconds = 0;
  s.consent.delaySeconds = 0;
  for (auto& f : s.formats) {
    f.fillRate = 1;
    f.loadDelaySeconds = 0;
    f.showFailRate = 0;
    f.rewardRate = 1;
  }
  // Only these two formats get their own closing time; the others keep the one from Defaults(). A
  // test that waits for an ad to close must step past 1 s or 2 s.
  s.formats[static_cast<std::size_t>(AdFormat::Interstitial)].closeSeconds = 1;
  s.formats[static_cast<std::size_t>(AdFormat::Rewarded)].closeSeconds = 2;
  return s;
}

class AdsFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    // The base comes first because ads() reaches the service through its runtime.
    RuntimeFixture::SetUp();
    // The journal is reached through a global accessor, so entries from an earlier test would
    // otherwise be counted by JournalCount.
    Engine::Services::ServiceJournal::Get().Clear();
    ResetStatics();
    ads().Reset(QuickSettings());
  }
  void TearDown() override {
    // The runtime is taken down before the statics are reset, so anything written to them during
    // that teardown is wiped as well.
    RuntimeFixture::TearDown();
    ResetStatics();
  }
  static void ResetStatics() {
    // These are static members that outlive a test's objects, so they are set both before and
    // after each test.
    BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed = true;
    BrevikSDKSlim::ConsentManager::privacyState = false;
  }

  MobileAds& ads() { return runtime().Service<MobileAds>(); }

  // One frame after every due callback of the service has run on its worker:
  // the hand-offs they queued run in this frame.
  void Pump(int frames = 1, double frame = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
      // Flushing first lets the step below pick up what the callbacks queued. A hand-off that
      // starts a new service call needs another round, which is why some tests pump more than one
      // frame.
      ads().FlushCallbacksForTest();
      Step(frame);
    }
  }
  // Frames for `seconds` of time, flushing before each one.
  void PumpFor(double seconds, double frame = 1.0 / 60.0) {
    // Measured on unscaled time, so the wait also ends while the time scale is 0. The small margin
    // in the loop absorbs rounding: without it sixty frames of 1/60 s could add up to just under 1
    // and cost an extra frame. The frame length must be above zero or the loop would not end.
    const double until = runtime().time().unscaledTime + seconds;
    while (runtime().time().unscaledTime + 1e-9 < until) Pump(1, frame);
  }

  // The managers the ads code reaches through their accessors.
  BrevikSDKSlim::FirebaseRemoteConfig& remote() {
    return BrevikSDKSlim::RemoteSettingsManager::Instance().FirebaseRemoteConfig;
  }
  BrevikSDKSlim::StorageManager& storage() { return BrevikSDKSlim::StorageManager::Instance(); }

  static std::size_t JournalCount(const std::string& call) {
    std::size_t n = 0;
    // Both the service name and the call name must match exactly, so calls of the same name on
    // another service are not counted.
    for (const auto& c : Engine::Services::ServiceJournal::Get().calls())
      if (c.service == "mobileAds" && c.call == call) ++n;
    return n;
  }
};

// The network adapter's tree: adapter, banner, interstitial and rewarded
// components (High first), and the main-thread queue.
struct AdapterTree {
  // Plain pointers to objects created through GameObject::Create; the struct frees nothing, so it
  // can be returned and copied freely but is of no use once those objects are destroyed.
  Engine::GameObject* root = nullptr;
  BrevikSDKSlim::AdmobMediation* mediation = nullptr;
  BrevikSDKSlim::AdmobBanner* banner = nullptr;
  std::vector<BrevikSDKSlim::AdmobInterstitial*> interstitials;
  std::vector<BrevikSDKSlim::AdmobRewardVideo*> rewarded;

  static AdapterTree Build(int interstitialCount = 1, int rewardedCount = 1) {
    using namespace BrevikSDKSlim;
    AdapterTree t;
    t.root = Engine::GameObject::Create("Ads");
    t.root->AddComponent<MainThreadDispatcher>();
    t.mediation = t.root->AddComponent<AdmobMediation>();
    t.banner = Engine::GameObject::Create("Banner", t.root->transform())->AddComponent<AdmobBanner>();
    // The links are set by hand in both directions, component to adapter here and adapter to
    // component next, in place of a scene that would hold them.
    t.banner->admobMediation = t.mediation;
    t.mediation->admobBanner = t.banner;
    for (int i = 0; i < interstitialCount; ++i) {
      auto* c = Engine::GameObject::Create("Interstitial" + std::to_string(i), t.root->transform())
                    ->AddComponent<AdmobInterstitial>();
      c->admobMediation = t.mediation;
      // The first gets the high placement and every further one the low: a count of 3 gives High,
      // Low, Low. The adapter's list and the tree's list are filled in the same order, so an index
      // means the same component in both.
      c->interstitialPlacement = i == 0 ? InterstitialPlacement::InterstitialHigh : InterstitialPlacement::InterstitialLow;
      t.mediation->admobInterstitial.emplace_back(c);
      t.interstitials.push_back(c);
    }
    for (int i = 0; i < rewardedCount; ++i) {
      auto* c = Engine::GameObject::Create("Rewarded" + std::to_string(i), t.root->transform())
                    ->AddComponent<AdmobRewardVideo>();
      c->admobMediation = t.mediation;
      c->rewardedPlacement = i == 0 ? RewardedPlacement::RewardedHigh : RewardedPlacement::RewardedLow;
      t.mediation->admobRewardVideo.emplace_back(c);
      t.rewarded.push_back(c);
    }
    return t;
  }
};

// Records what the manager asks; raises on the channel what a network would.
class FakeNetwork : public BrevikSDKSlim::MediationNetwork {
 public:
  bool interstitialAvailable = true;
  bool rewardAvailable = true;
  // Changed only through setIsInit; neither Init nor running the callback touches it.
  bool ready = false;
  // Held back until the test runs it, so the time between the start and the adapter's answer can
  // be examined.
  InitializedCallback initCallback;
  std::vector<std::string> calls;
  // Shared ownership keeps the last channel alive after the request, so a test can raise further
  // events on it.
  std::shared_ptr<BrevikSDKSlim::RewardVideoEvents> lastRewardChannel;

  bool IsInit() const override { return ready; }
  void setIsInit(bool value) override { ready = value; }
  void Init(InitializedCallback cb) override {
    calls.push_back("Init");
    initCallback = std::move(cb);
  }
  void Validate() override {}
  void SetRefs() override {}
  bool IsInterstitialAvailable() override {
    // Questions are recorded like requests, so an empty list means the adapter was not even asked.
    calls.push_back("IsInterstitialAvailable");
    return interstitialAvailable;
  }
  bool IsRewardVideoAvailable() override {
    calls.push_back("IsRewardVideoAvailable");
    return rewardAvailable;
  }
  void ShowBanner(std::shared_ptr<BrevikSDKSlim::BannerEvents> c) override {
    calls.push_back("ShowBanner");
    c->OnShown();
  }
  void ShowInterstitial(std::shared_ptr<BrevikSDKSlim::InterstitialEvents> c, bool dummy) override {
    // A dummy request gets a name of its own, and Called matches whole strings, so
    // Called("ShowInterstitial") is false for it.
    calls.push_back(dummy ? "ShowInterstitial(dummy)" : "ShowInterstitial");
    // Opened is the only event raised; a test that needs Shown or a close raises it on the channel
    // itself.
    c->OnOpened();
  }
  void ShowRewardVideo(std::shared_ptr<BrevikSDKSlim::RewardVideoEvents> c, bool dummy) override {
    calls.push_back(dummy ? "ShowRewardVideo(dummy)" : "ShowRewardVideo");
    // Stored before the event is raised, so a handler that looks at the field already finds this
    // channel.
    lastRewardChannel = c;
    c->OnClosed(true);
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
  void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }
  void OnAppPause(bool) override { calls.push_back("OnAppPause"); }
  Engine::Event<>& OnInterstitialAdReadyEvent() override { return m_Ready; }
  Engine::Event<>& OnInitializedCallback() override { return m_Initialized; }
  // There are no format components behind the fake, so code under test that asks for one gets
  // null.
  BrevikSDKSlim::IBanner* Banner() override { return nullptr; }
  BrevikSDKSlim::IInterstitial* Interstitial() override { return nullptr; }
  BrevikSDKSlim::IRewardVideo* RewardVideo() override { return nullptr; }

  bool Called(const std::string& call) const { return Count(call) > 0; }
  long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

 private:
  Engine::Event<> m_Ready = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> m_Initialized = Engine::Event<>::WithEmptyHandler();
};

// Records what is raised on a channel, in order, as "event:placement".
struct ChannelLog {
  std::vector<std::string> lines;

  BrevikSDKSlim::BannerEvents::BannerShown Named(const std::string& name) {
    // The handler holds the address of this log, so the log must stay in place and alive as long
    // as the handler is subscribed. The same type also serves the other events that carry only a
    // placement, such as "opened" and "success".
    return BrevikSDKSlim::BannerEvents::BannerShown(
        [this, name](const std::string& placement) { lines.push_back(name + ":" + placement); });
  }
  BrevikSDKSlim::RewardVideoEvents::RewardVideoClose Closed(const std::string& name = "closed") {
    return BrevikSDKSlim::RewardVideoEvents::RewardVideoClose([this, name](const std::string& placement, bool ok) {
      // The flag goes into the name, for example "closed(true):None", so a rewarded close and an
      // unrewarded one differ in the log.
      lines.push_back(name + (ok ? "(true):" : "(false):") + placement);
    });
  }
  BrevikSDKSlim::BannerEvents::BannerFailed Failed(const std::string& name = "failed") {
    return BrevikSDKSlim::BannerEvents::BannerFailed(
        [this, name](const std::string& placement, const BrevikSDKSlim::IAdNetworkError& e) {
          // The error's own text follows the placement, as in "failed:None:100 : Dummy
          // Description".
          lines.push_back(name + ":" + placement + ":" + e.ToString());
        });
  }
};

// Subscribes a log to every event of a channel.
inline void Listen(BrevikSDKSlim::BannerEvents& c, ChannelLog& log) {
  c.ShownEvent += log.Named("shown");
  c.HiddenEvent += log.Named("hidden");
  c.DestroyedEvent += log.Named("destroyed");
  c.FailedEvent += log.Failed();
}
inline void Listen(BrevikSDKSlim::InterstitialEvents& c, ChannelLog& log) {
  c.OpenEvent += log.Named("opened");
  c.CloseEvent += log.Named("closed");
  c.ShownEvent += log.Named("shown");
  // Named differently from the plain "failed" of the other two channels, so the source stays
  // visible when one log listens to several.
  c.ShownFailEvent += log.Failed("shownFail");
}
inline void Listen(BrevikSDKSlim::RewardVideoEvents& c, ChannelLog& log) {
  c.SuccessEvent += log.Named("success");
  c.OpenEvent += log.Named("opened");
  c.CloseEvent += log.Closed();
  c.FailEvent += log.Failed();
}

// Takes a log's handlers off a global channel again when the test ends.
template <class Channel>
class GlobalListener {
 public:
  // The copy is taken in the initializer list, before Listen runs in the body. Taken later it
  // would contain the log's handlers, and the destructor would put them back instead of removing
  // them.
  GlobalListener(Channel& global, ChannelLog& log) : m_Global(global), m_Before(global) {
    Listen(global, log);
  }
  ~GlobalListener() { m_Global.InjectCallBacks(m_Before, false); }
  // A copy would have a destructor too, and would inject the saved handlers a second time at a
  // moment nobody expects.
  GlobalListener(const GlobalListener&) = delete;
  GlobalListener& operator=(const GlobalListener&) = delete;

 private:
  Channel& m_Global;
  Channel m_Before;
};

}  // namespace AdsTest
