#pragma once
// A network adapter whose rewarded video the test finishes, and the shipped
// game scene with its ad network swapped for one. A show request either
// answers at once or puts the ad on screen (the app-wide full-screen flag)
// until the test finishes it.
#include <memory>

#include "src/ads/AppOpenAdController.h"
#include "src/ads/MediationInterfaces.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

namespace TestSupport {

class FakeVideoNetwork : public BrevikSDKSlim::MediationNetwork {
 public:
  enum class Answer { Later, RewardAtOnce, FailAtOnce };
  bool available = true;
  Answer answer = Answer::Later;
  int showRequests = 0;
  std::shared_ptr<BrevikSDKSlim::RewardVideoEvents> channel;

  bool IsInit() const override { return true; }
  void setIsInit(bool) override {}
  void Init(InitializedCallback cb) override {
    if (cb) cb();
  }
  void Validate() override {}
  void SetRefs() override {}
  bool IsInterstitialAvailable() override { return false; }
  bool IsRewardVideoAvailable() override { return available; }
  void ShowBanner(std::shared_ptr<BrevikSDKSlim::BannerEvents>) override {}
  void ShowInterstitial(std::shared_ptr<BrevikSDKSlim::InterstitialEvents>, bool) override {}
  void ShowRewardVideo(std::shared_ptr<BrevikSDKSlim::RewardVideoEvents> c, bool) override {
    ++showRequests;
    channel = c;
    if (answer == Answer::RewardAtOnce) c->OnClosed(true);
    else if (answer == Answer::FailAtOnce) c->OnClosed(false);
    else BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed = false;
  }
  // The ad leaves the screen; with a reward it says so, without one the live
  // network path says nothing.
  void Finish(bool rewarded) {
    BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed = true;
    if (rewarded && channel) channel->OnClosed(true);
  }
  // The simulated outcome of a failed video.
  void Fail() {
    BrevikSDKSlim::AppOpenAdController::IsOtherAdsClosed = true;
    if (channel) channel->OnClosed(false);
  }
  void HideBanner() override {}
  void DestroyBanner() override {}
  void LoadInterstitial() override {}
  void LoadRewardedVideo() override {}
  void ShowMediationDebugger() override {}
  void OnAppPause(bool) override {}
  Engine::Event<>& OnInterstitialAdReadyEvent() override { return m_Ready; }
  Engine::Event<>& OnInitializedCallback() override { return m_Initialized; }
  BrevikSDKSlim::IBanner* Banner() override { return nullptr; }
  BrevikSDKSlim::IInterstitial* Interstitial() override { return nullptr; }
  BrevikSDKSlim::IRewardVideo* RewardVideo() override { return nullptr; }

 private:
  Engine::Event<> m_Ready = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> m_Initialized = Engine::Event<>::WithEmptyHandler();
};

// The shipped game scene (content/scenes/Game.json) with its ad network
// replaced by a FakeVideoNetwork, as JSON to adjust before it is built. These
// two are defined by the game's test support only (the scene holds the game's
// components).
Engine::Json GameSceneJsonWithFakeAds();
// Builds that scene data as the active scene, runs one frame and marks the ads
// manager initialised; returns the fake network.
FakeVideoNetwork& BuildGameSceneWithFakeAds(Engine::Runtime& runtime, const Engine::Json& scene);

}  // namespace TestSupport
