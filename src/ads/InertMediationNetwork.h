#pragma once
// The common part of the network adapters that have no ad network behind them
// (IronSource, MAX): they never initialise, never have an ad, and keep their
// format components only so the debug widgets and dummy ad screens can run
// the simulated outcomes through them.
//
// Nothing here reports an ad it could not show: availability is always false,
// and asking for a rewarded-video load gives the result "not available"
// (recorded, and written to the engine's log) instead of failing the caller.
// Main thread only.
#include <string>

#include "src/ads/MediationInterfaces.h"
#include "engine/core/Event.h"

namespace BrevikSDKSlim {

// What a load request on an inert adapter comes to.
enum class InertLoadResult { NotRequested, NotAvailable };

class InertMediationNetwork : public MediationNetwork {
 public:
  static constexpr const char* k_NotAvailableMessage = "rewarded video not available: no ad network behind ";

  // A plain flag: the adapter never sets it.
  bool IsInit() const override { return m_IsInit; }
  void setIsInit(bool value) override { m_IsInit = value; }
  // Never starts anything, so the callback is never called.
  void Init(InitializedCallback) override {}
  void Validate() override { SetRefs(); }
  bool IsInterstitialAvailable() override;
  bool IsRewardVideoAvailable() override;
  void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
  void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents, bool i_IsDummyAd) override;
  void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) override;
  void HideBanner() override;
  void DestroyBanner() override;
  void LoadInterstitial() override;
  // Records InertLoadResult::NotAvailable; nothing is loaded and nothing is raised.
  void LoadRewardedVideo() override;
  void ShowMediationDebugger() override {}
  void OnAppPause(bool) override {}
  // Handlers can be added and removed; neither event is ever raised.
  Engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnInterstitialAdReadyEvent; }
  Engine::Event<>& OnInitializedCallback() override { return m_OnInitializedCallback; }

  InertLoadResult lastRewardedVideoLoad() const { return m_LastRewardedVideoLoad; }

 protected:
  // The adapter's class name, for the log line of a refused load.
  virtual const char* AdapterName() const = 0;

 private:
  bool m_IsInit = false;
  InertLoadResult m_LastRewardedVideoLoad = InertLoadResult::NotRequested;
  Engine::Event<> m_OnInterstitialAdReadyEvent = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> m_OnInitializedCallback = Engine::Event<>::WithEmptyHandler();
};

}  // namespace BrevikSDKSlim
