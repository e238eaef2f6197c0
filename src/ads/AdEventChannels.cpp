/*
 * Raises the events of the three ad formats and builds the handler lists that each request's
 * channel carries. A request's channel starts from the global channel's handlers, gets the
 * caller's own added behind them, and takes the requested placement unless that is "None". The
 * adapter then calls the On... methods, which pass the placement first and any error or flag after
 * it. The three formats follow one pattern and share the helpers below, so a change to one usually
 * belongs in all three.
 */
#include "src/ads/AdEventChannels.h"

namespace BrevikSDKSlim {
namespace {

// Handlers get the placement as it was when the raise began, even if one of
// them starts a new request.
template <class Event, class... A>
void RaiseWith(const std::string& placement, const Event& event, const A&... args) {
  // AdEvent hands arguments on by reference. Without this copy, a handler that changed PlacementId
  // from "Shop" to "Home" would make the handlers after it see "Home" for an event that began as
  // "Shop".
  const std::string copy = placement;
  event.Raise(copy, args...);
}

// With a channel holding [C] and a source holding [A, B], appending gives [C, A, B] and copying
// gives [A, B]. An empty source changes nothing when appended but clears the channel when copied.
template <class Event>
void Inject(Event& into, const Event& from, bool append) {
  if (append) into.AppendFrom(from);
  else into.CopyFrom(from);
}

// "None" means keep the name already there: a channel at "Shop" stays at "Shop".
// NextRequestChannel carries the previous name over for this purpose. The comparison is exact, so
// "none" would be stored as a new placement.
void SetPlacement(std::string& placement, const std::string& requested) {
  if (requested != k_NoPlacement) placement = requested;
}

}  // namespace

// ---------------------------------------------------------------- banner

void BannerEvents::OnShown() const { RaiseWith(PlacementId, ShownEvent); }
void BannerEvents::OnHidden() const { RaiseWith(PlacementId, HiddenEvent); }
void BannerEvents::OnDestroyed() const { RaiseWith(PlacementId, DestroyedEvent); }
// The error travels by reference and is not copied here, so it is only sure to be valid while the
// raise runs.
void BannerEvents::OnFailed(const IAdNetworkError& i_AdNetworkError) const {
  RaiseWith(PlacementId, FailedEvent, i_AdNetworkError);
}

// Moves handlers only; PlacementId stays as it was. Use append on a channel whose own handlers
// must survive.
void BannerEvents::InjectCallBacks(const BannerEvents& i_BannerEvents, bool i_Append) {
  Inject(DestroyedEvent, i_BannerEvents.DestroyedEvent, i_Append);
  Inject(ShownEvent, i_BannerEvents.ShownEvent, i_Append);
  Inject(HiddenEvent, i_BannerEvents.HiddenEvent, i_Append);
  Inject(FailedEvent, i_BannerEvents.FailedEvent, i_Append);
}

void BannerEvents::ResetCallbacks(const BannerEvents& i_GlobalEvents, const BannerShown& i_ShownEvent,
                                  const BannerHidden& i_HiddenEvent, const BannerFailed& i_FailedEvent,
                                  const BannerDestroyed& i_BannerDestroyed, const std::string& i_PlacementId) {
  // Has to come first, because copying replaces the lists and would wipe out callbacks added
  // before it. It also keeps repeated resets from piling up: global [G] with caller C gives [G,
  // C], and a later reset with D gives [G, D].
  InjectCallBacks(i_GlobalEvents, false);
  // A null callback is ignored by +=, so a caller may leave out the ones it does not need.
  ShownEvent += i_ShownEvent;
  HiddenEvent += i_HiddenEvent;
  FailedEvent += i_FailedEvent;
  DestroyedEvent += i_BannerDestroyed;
  SetPlacement(PlacementId, i_PlacementId);
}

// ---------------------------------------------------------------- interstitial

void InterstitialEvents::OnOpened() const { RaiseWith(PlacementId, OpenEvent); }
void InterstitialEvents::OnClosed() const { RaiseWith(PlacementId, CloseEvent); }
void InterstitialEvents::OnShownSuccess() const { RaiseWith(PlacementId, ShownEvent); }
void InterstitialEvents::OnShownFailed(const IAdNetworkError& i_AdNetworkError) const {
  RaiseWith(PlacementId, ShownFailEvent, i_AdNetworkError);
}

void InterstitialEvents::InjectCallBacks(const InterstitialEvents& i_InterstitialEventsCallbacks, bool i_Append) {
  Inject(OpenEvent, i_InterstitialEventsCallbacks.OpenEvent, i_Append);
  Inject(CloseEvent, i_InterstitialEventsCallbacks.CloseEvent, i_Append);
  Inject(ShownEvent, i_InterstitialEventsCallbacks.ShownEvent, i_Append);
  Inject(ShownFailEvent, i_InterstitialEventsCallbacks.ShownFailEvent, i_Append);
}

// The first three callbacks share one delegate type, so the compiler accepts them in the wrong
// order. Callers must keep to shown, open, close, which differs from the order in which they are
// added below.
void InterstitialEvents::ResetCallbacks(const InterstitialEvents& i_GlobalEvents,
                                        const InterstitialShown& i_InterstitialShown,
                                        const InterstitialOpen& i_InterstitialOpen,
                                        const InterstitialClose& i_InterstitialClose,
                                        const InterstitialShownFail& i_InterstitialShownFail,
                                        const std::string& i_PlacementId) {
  // The global lists are taken as they stand now; a listener added to the global channel later
  // does not reach this request.
  InjectCallBacks(i_GlobalEvents, false);
  OpenEvent += i_InterstitialOpen;
  CloseEvent += i_InterstitialClose;
  ShownEvent += i_InterstitialShown;
  ShownFailEvent += i_InterstitialShownFail;
  SetPlacement(PlacementId, i_PlacementId);
}

// ---------------------------------------------------------------- rewarded video

void RewardVideoEvents::OnSuccess() const { RaiseWith(PlacementId, SuccessEvent); }
void RewardVideoEvents::OnOpened() const { RaiseWith(PlacementId, OpenEvent); }
// The flag is passed on as given, after the placement. Nothing here checks it against an earlier
// OnSuccess, so the adapter has to keep the two consistent.
void RewardVideoEvents::OnClosed(bool i_IsRVSuccess) const { RaiseWith(PlacementId, CloseEvent, i_IsRVSuccess); }
void RewardVideoEvents::OnFailed(const IAdNetworkError& i_AdNetworkError) const {
  RaiseWith(PlacementId, FailEvent, i_AdNetworkError);
}

void RewardVideoEvents::InjectCallBacks(const RewardVideoEvents& i_RewardVideoCallbacks, bool i_Append) {
  Inject(SuccessEvent, i_RewardVideoCallbacks.SuccessEvent, i_Append);
  Inject(OpenEvent, i_RewardVideoCallbacks.OpenEvent, i_Append);
  Inject(CloseEvent, i_RewardVideoCallbacks.CloseEvent, i_Append);
  Inject(FailEvent, i_RewardVideoCallbacks.FailEvent, i_Append);
}

void RewardVideoEvents::ResetCallbacks(const RewardVideoEvents& i_GlobalEvents,
                                       const RewardVideoSuccess& i_RewardVideoSuccess,
                                       const RewardVideoOpen& i_RewardVideoOpen,
                                       const RewardVideoClose& i_RewardVideoClose,
                                       const RewardVideoFail& i_RewardVideoFail, const std::string& i_PlacementId) {
  // Global handlers therefore run before the caller's for each of the four events.
  InjectCallBacks(i_GlobalEvents, false);
  SuccessEvent += i_RewardVideoSuccess;
  OpenEvent += i_RewardVideoOpen;
  CloseEvent += i_RewardVideoClose;
  FailEvent += i_RewardVideoFail;
  SetPlacement(PlacementId, i_PlacementId);
}

}  // namespace BrevikSDKSlim
