#pragma once
// The ads manager: the app's single entry point to advertising. Callers ask it
// for a banner, an interstitial or a rewarded video with a placement and
// callbacks; it checks its gates (remote switches, mediation started, ad
// loaded), gives the request a channel of its own carrying the global handlers
// and then the caller's, and hands it to the network adapter. A request whose
// gates are closed does nothing and calls no callback.
//
// It starts the adapter once consent allows, shows the first banner shortly
// after, counts watched ads and restarts the interstitial cool-down from the
// global channels, polls rewarded-video availability every 2 s, and turns the
// game loop's level hooks into interstitial chances under the pacing rules.
//
// One full-screen ad at a time: while an interstitial or rewarded video is
// starting (its countdown preview runs) or on screen, interstitial and
// rewarded requests do nothing and the loaded properties read false, so a
// caller that tests them first never waits for an answer that cannot come.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "src/ads/AdEventChannels.h"
#include "src/ads/AdsInterstitialPreview.h"
#include "src/ads/InterstitialHandler.h"
#include "src/ads/MediationInterfaces.h"
#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager>, private InterstitialHandler::Host {
 public:
  using Action = std::function<void()>;

  // ---- authored (scene data)
  bool AdsAlwaysAvailableInEditor = false;
  bool AutoShowBanner = true;
  float BannerDelayStart = 1;
  int RemoteConfigTimeoutSeconds = 0;
  bool ShowInterstitialPreview = true;
  Engine::Ref<AdsInterstitialPreview> m_InterstitialPreview;  // "AdsInterstitialPreview"
  Engine::Ref<MediationNetwork> m_MediationNetwork;           // "IMediationNetwork"

  bool IsInit = false;

  // The system-wide listeners of each format, attached to every request.
  static inline BannerEvents BannerEventsGlobal;
  static inline InterstitialEvents InterstitialEventsGlobal;
  static inline RewardVideoEvents RewardVideoEventsGlobal;
  static inline Engine::Event<> OnAdsMediationInitialized = Engine::Event<>::WithEmptyHandler();
  static inline Engine::Event<> OnBannerShown = Engine::Event<>::WithEmptyHandler();
  static inline Engine::Event<> OnBannerHidden = Engine::Event<>::WithEmptyHandler();
  static inline Engine::Event<bool> OnRewardVideoAvailabilityChange = Engine::Event<bool>::WithEmptyHandler();
  static constexpr float k_RVAvailbilityCounterCheckerTimer = 2.0f;

  AdsManagerBase();
  ~AdsManagerBase() override;

  template <class S>
  static void Describe(S& s) {
    Singleton<AdsManager>::Describe(s);
    s.Field("AdsAlwaysAvailableInEditor", &AdsManagerBase::AdsAlwaysAvailableInEditor);
    s.Field("AutoShowBanner", &AdsManagerBase::AutoShowBanner);
    s.Field("BannerDelayStart", &AdsManagerBase::BannerDelayStart);
    s.Field("RemoteConfigTimeoutSeconds", &AdsManagerBase::RemoteConfigTimeoutSeconds);
    s.Field("ShowInterstitialPreview", &AdsManagerBase::ShowInterstitialPreview);
    s.Field("AdsInterstitialPreview", &AdsManagerBase::m_InterstitialPreview);
    s.Field("IMediationNetwork", &AdsManagerBase::m_MediationNetwork);
    s.Method("RemoteConfigTimeout", &AdsManagerBase::RemoteConfigTimeout);
    s.Method("DelayedStart", &AdsManagerBase::DelayedStart);
    s.Method("ShowInterstitialTimedBased_Debug", &AdsManagerBase::ShowInterstitialTimedBased_Debug);
    s.Method("ShowInterstitialNormal_Debug", &AdsManagerBase::ShowInterstitialNormal_Debug);
    s.Method("ShowRewardVideo_Debug", &AdsManagerBase::ShowRewardVideo_Debug);
    s.Method("InvokeInterstitialShown", &AdsManagerBase::InvokeInterstitialShown);
    s.Method("InvokeBannerShown", &AdsManagerBase::InvokeBannerShown);
    s.Method("InvokeBannerHidden", &AdsManagerBase::InvokeBannerHidden);
    s.Method("InvokeDestroyBanner", &AdsManagerBase::InvokeDestroyBanner);
  }

  // ---- gates, read at every use
  bool IsAdsMediationRemotelyEnabled() const;
  bool IsBannerRemotelyEnabled() const;
  bool IsInterstitialRemotelyEnabled() const;
  bool IsRewardVideoRemotelyEnabled() const;
  // These do not test the per-format switch; asking may start a load. Both
  // read false while a full-screen ad is open.
  bool IsInterstitialLoaded() override;
  bool IsRewardVideoLoaded();
  // An interstitial or rewarded video is starting or on screen.
  bool IsFullScreenAdOpen() const;

  // ---- requests; none reports a refusal
  void ShowBanner(const BannerEvents::BannerShown& i_ShownCallback, const std::string& i_PlacementId,
                  const BannerEvents::BannerHidden& i_HiddenCallback = {},
                  const BannerEvents::BannerFailed& i_FailedCallback = {},
                  const BannerEvents::BannerDestroyed& i_DestroyedCallback = {});
  void HideBanner();
  void DestroyBanner();
  void LoadInterstitial();
  void ShowInterstitial(const InterstitialEvents::InterstitialShown& i_InterstitialShown,
                        const std::string& i_PlacementId,
                        const InterstitialEvents::InterstitialOpen& i_InterstitialOpen = {},
                        const InterstitialEvents::InterstitialClose& i_InterstitialClose = {},
                        const InterstitialEvents::InterstitialShownFail& i_InterstitialShownFail = {});
  void ShowRewardVideo(const RewardVideoEvents::RewardVideoSuccess& i_SuccessCallback,
                       const std::string& i_PlacementName, const RewardVideoEvents::RewardVideoOpen& i_OpenCallback,
                       const RewardVideoEvents::RewardVideoClose& i_CloseCallback,
                       const RewardVideoEvents::RewardVideoFail& i_FailCallback);
  // The game's form: on close runs the success action when the video closed
  // with success and the fail action otherwise (each only if given).
  void ShowRewardVideo(Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                       const std::string& i_PlacementName);
  void LoadRewardedVideo();
  void ShowMediationDebugPanel();
  // Mediation start, called by the consent step; later calls do nothing.
  void InitMediation();

  // ---- level hooks of the game loop and pacing
  virtual void LevelLoaded();
  virtual void LevelCompleted();
  virtual void LevelFailed();
  virtual void TryShowInterstitial(bool i_IsLevelCompleted);
  virtual void ShowInterstitialOnLaunch();

  // ---- debug controls
  void ShowInterstitialTimedBased_Debug();
  void ShowInterstitialNormal_Debug();
  void ShowRewardVideo_Debug();
  void InvokeInterstitialShown();
  void InvokeBannerShown();
  void InvokeBannerHidden();
  void InvokeDestroyBanner();

  void RemoteConfigTimeout() {}
  void DelayedStart();

  // ---- engine steps
  void OnAwakeEvent() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  IMediationNetwork* network() const { return m_MediationNetwork.get(); }
  InterstitialHandler& interstitialHandler() { return m_InterstitialHandler; }
  // The channels of the last request of each format (null before the first).
  const std::shared_ptr<BannerEvents>& lastBannerChannel() const { return m_BannerEventsDummy; }
  const std::shared_ptr<InterstitialEvents>& lastInterstitialChannel() const { return m_InterstitialEventsDummy; }
  const std::shared_ptr<RewardVideoEvents>& lastRewardVideoChannel() const { return m_RewardVideoCallbacksDummy; }
  bool wasInitMediationCalled() const { return m_WasInitMediationCalled; }
  bool isRewardVideoShownOnThisLevel() const { return m_IsRewardVideoShownOnThisLevel; }

 private:
  void RequestPacedInterstitial() override;
  void ShowInterstitialThroughAdapter(const std::shared_ptr<InterstitialEvents>& channel);
  void Subscribe();
  void Unsubscribe();
  void OnInitialized();
  // Hooks on the global channels.
  void onBannerShown(const std::string& i_Placement);
  void onBannerHidden(const std::string& i_Placement);
  void onInterstitialShown(const std::string& i_Placement);
  void onRewardVideoClosed(const std::string& i_PlacementName, bool i_IsRVSuccess);

  InterstitialHandler m_InterstitialHandler{*this};
  std::shared_ptr<BannerEvents> m_BannerEventsDummy;
  std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
  std::shared_ptr<RewardVideoEvents> m_RewardVideoCallbacksDummy;
  float m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
  bool m_RVAvailabilityState = false;
  bool m_WasInitMediationCalled = false;
  bool m_IsLevelCompleted = false;
  bool m_IsRewardVideoShownOnThisLevel = false;
  bool m_Subscribed = false;

  // Handlers this manager put on static events, kept to take them off again.
  // Each checks that the manager is still alive before calling it, so a copy
  // taken into a request channel never runs on a destroyed manager.
  BannerEvents::BannerShown m_BannerShownHook;
  BannerEvents::BannerHidden m_BannerHiddenHook;
  InterstitialEvents::InterstitialShown m_InterstitialShownHook;
  RewardVideoEvents::RewardVideoClose m_RewardVideoClosedHook;
  Engine::Delegate<bool> m_AvailabilityHook;
  Engine::Delegate<bool> m_RemoteConfigHook;
  Engine::Delegate<> m_LaunchInterstitialHook;
};

class AdsManager : public AdsManagerBase {};

}  // namespace BrevikSDKSlim
