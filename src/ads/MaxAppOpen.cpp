/*
 * Schedules the first app-open check once the ads manager's adapter reports that it is
 * initialised, and opens the mediation debug panel after a set number of presses.
 */
#include "src/ads/MaxAppOpen.h"

#include "src/ads/AdsManager.h"

namespace BrevikSDKSlim {

void MAXAppOpen::InitAds() {
  if (AdsManager::IsInstanceNull() || isMediationInit) return;
  const IMediationNetwork* adapter = AdsManager::Instance().network();
  if (adapter == nullptr || !adapter->IsInit()) return;
  // Set before scheduling, so a further call returns early and does not schedule a second check.
  isMediationInit = true;
  CancelInvoke("InitAds");
  Invoke("ForceShowAd", k_FirstCheckSeconds);
}

void MAXDebugger::TryToShowDebbuger() {
  ++counter;
  if (counter < k_PressesToOpen) return;
  AdsManager::Instance().ShowMediationDebugPanel();
  counter = 0;
}

}  // namespace BrevikSDKSlim
