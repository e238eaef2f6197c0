#pragma once
// The app-open ad controller shows an app-open ad when the app comes back to
// the foreground, unless another full-screen ad is open. Only the flag that
// the interstitial and rewarded components keep up to date exists so far; the
// controller itself comes with the app-open ads.
namespace BrevikSDKSlim {

class AppOpenAdController {
 public:
  // False from the moment an interstitial or rewarded video is asked to show
  // until it closes or fails to open. Main thread only: the components hand
  // the ads service's callbacks to the main thread before touching it.
  static inline bool IsOtherAdsClosed = true;
};

}  // namespace BrevikSDKSlim
