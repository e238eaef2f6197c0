#pragma once
// The event channels of the three ad formats. A channel is a placement name and
// four events; the adapter showing an ad raises them, and every handler gets
// the placement first. The ads manager keeps one static global channel per
// format (the system-wide listeners) and gives each request a channel of its
// own that carries the global handlers followed by the caller's.
#include <memory>
#include <string>

#include "src/ads/AdEvent.h"
#include "src/ads/AdNetworkError.h"

namespace BrevikSDKSlim {

inline constexpr const char* k_NoPlacement = "None";

class BannerEvents {
 public:
  using BannerShown = Engine::Delegate<const std::string&>;
  using BannerHidden = Engine::Delegate<const std::string&>;
  using BannerDestroyed = Engine::Delegate<const std::string&>;
  using BannerFailed = Engine::Delegate<const std::string&, const IAdNetworkError&>;

  std::string PlacementId = k_NoPlacement;
  AdEvent<const std::string&> DestroyedEvent;
  AdEvent<const std::string&> ShownEvent;
  AdEvent<const std::string&> HiddenEvent;
  AdEvent<const std::string&, const IAdNetworkError&> FailedEvent;

  void OnShown() const;
  void OnHidden() const;
  void OnDestroyed() const;
  void OnFailed(const IAdNetworkError& i_AdNetworkError) const;

  void InjectCallBacks(const BannerEvents& i_BannerEvents, bool i_Append);
  void ResetCallbacks(const BannerEvents& i_GlobalEvents, const BannerShown& i_ShownEvent,
                      const BannerHidden& i_HiddenEvent, const BannerFailed& i_FailedEvent,
                      const BannerDestroyed& i_BannerDestroyed, const std::string& i_PlacementId);
};

class InterstitialEvents {
 public:
  using InterstitialOpen = Engine::Delegate<const std::string&>;
  using InterstitialClose = Engine::Delegate<const std::string&>;
  using InterstitialShown = Engine::Delegate<const std::string&>;
  using InterstitialShownFail = Engine::Delegate<const std::string&, const IAdNetworkError&>;

  std::string PlacementId = k_NoPlacement;
  AdEvent<const std::string&> OpenEvent;
  AdEvent<const std::string&> CloseEvent;
  AdEvent<const std::string&> ShownEvent;
  AdEvent<const std::string&, const IAdNetworkError&> ShownFailEvent;

  void OnOpened() const;
  void OnClosed() const;
  void OnShownSuccess() const;
  void OnShownFailed(const IAdNetworkError& i_AdNetworkError) const;

  void InjectCallBacks(const InterstitialEvents& i_InterstitialEventsCallbacks, bool i_Append);
  // Callbacks are added as open, close, shown, shown-fail.
  void ResetCallbacks(const InterstitialEvents& i_GlobalEvents, const InterstitialShown& i_InterstitialShown,
                      const InterstitialOpen& i_InterstitialOpen, const InterstitialClose& i_InterstitialClose,
                      const InterstitialShownFail& i_InterstitialShownFail, const std::string& i_PlacementId);
};

class RewardVideoEvents {
 public:
  using RewardVideoSuccess = Engine::Delegate<const std::string&>;
  using RewardVideoOpen = Engine::Delegate<const std::string&>;
  using RewardVideoClose = Engine::Delegate<const std::string&, bool>;
  using RewardVideoFail = Engine::Delegate<const std::string&, const IAdNetworkError&>;

  std::string PlacementId = k_NoPlacement;
  AdEvent<const std::string&> SuccessEvent;
  AdEvent<const std::string&> OpenEvent;
  AdEvent<const std::string&, bool> CloseEvent;
  AdEvent<const std::string&, const IAdNetworkError&> FailEvent;

  void OnSuccess() const;
  void OnOpened() const;
  void OnClosed(bool i_IsRVSuccess) const;
  void OnFailed(const IAdNetworkError& i_AdNetworkError) const;

  void InjectCallBacks(const RewardVideoEvents& i_RewardVideoCallbacks, bool i_Append);
  void ResetCallbacks(const RewardVideoEvents& i_GlobalEvents, const RewardVideoSuccess& i_RewardVideoSuccess,
                      const RewardVideoOpen& i_RewardVideoOpen, const RewardVideoClose& i_RewardVideoClose,
                      const RewardVideoFail& i_RewardVideoFail, const std::string& i_PlacementId);
};

// A channel for one request: the previous request's placement (the rule for
// "None"), then ResetCallbacks. Each request gets a channel of its own, so an
// ad still on screen keeps reporting to the caller who asked for it.
template <class Channel>
std::shared_ptr<Channel> NextRequestChannel(const std::shared_ptr<Channel>& previous) {
  auto next = std::make_shared<Channel>();
  if (previous) next->PlacementId = previous->PlacementId;
  return next;
}

// The channel a format component uses when an outcome is simulated before any
// request: a new one carrying the global handlers, placement "None".
template <class Channel>
std::shared_ptr<Channel> ChannelWithGlobalHandlers(const Channel& global) {
  auto channel = std::make_shared<Channel>();
  channel->InjectCallBacks(global, true);
  return channel;
}

}  // namespace BrevikSDKSlim
