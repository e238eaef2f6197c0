#pragma once
// The cross-promotion video interstitial: the ads manager's fallback when an
// interstitial is asked for and no network interstitial is loaded. It comes
// with the cross-promotion client (and moves to its folder then); for now the
// show does nothing, as it does whenever no creative is prepared.
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class VideoInterstitial : public Singleton<VideoInterstitial> {
 public:
  void ShowVideoInterstitial() { ++m_ShowRequests; }
  // Fallback requests received, for tests.
  int showRequests() const { return m_ShowRequests; }

 private:
  int m_ShowRequests = 0;
};

}  // namespace BrevikSDKSlim
