/*
 * Fills the engine registry with the advertising components in one pass, binding each class to a
 * string name. The debug types are added through a function of their own, called with the same
 * registry. Nothing is kept here between calls; the registry passed in holds the whole result.
 */
#include "src/ads/AdsTypes.h"

#include "src/ads/AdmobBanner.h"
#include "src/ads/AdsBannerBgPanel.h"
#include "src/ads/AppOpenAdController.h"
#include "src/ads/BannerHelpManager.h"
#include "src/ads/ForcedAd.h"
#include "src/ads/MaxAppOpen.h"
#include "src/ads/AdmobInterstitial.h"
#include "src/ads/AdmobMediation.h"
#include "src/ads/AdmobRewardVideo.h"
#include "src/ads/AdsInterstitialPreview.h"
#include "src/ads/AdsDebugTypes.h"
#include "src/ads/AdsManager.h"
#include "src/ads/ConsentButton.h"
#include "src/ads/ConsentManager.h"
#include "src/crosspromo/VideoInterstitial.h"
#include "engine/core/Registry.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

// The string is what scene data refers to, and it is a literal separate from the C++ class name.
// Renaming a class leaves existing scenes working as long as its string stays the same, while
// changing a string breaks the scenes that still use the old one. A new component needs its own
// line here before a scene can name it.
void RegisterAdsTypes(Engine::Registry& r) {
  r.Component<MainThreadDispatcher>("BrevikSDKSlim.MainThreadDispatcher");
  r.Component<AdmobMediation>("BrevikSDKSlim.AdmobMediation");
  r.Component<AdmobBanner>("BrevikSDKSlim.AdmobBanner");
  r.Component<AdmobInterstitial>("BrevikSDKSlim.AdmobInterstitial");
  r.Component<AdmobRewardVideo>("BrevikSDKSlim.AdmobRewardVideo");
  r.Component<ConsentManager>("BrevikSDKSlim.ConsentManager");
  r.Component<ConsentButton>("BrevikSDKSlim.ConsentButton");
  r.Component<AdsInterstitialPreview>("BrevikSDKSlim.AdsInterstitialPreview");
  r.Component<VideoInterstitial>("BrevikSDKSlim.VideoInterstitial");
  RegisterAdsDebugTypes(r);
  r.Component<AdsBannerBgPanel>("BrevikSDKSlim.AdsBannerBgPanel");
  r.Component<BannerHelpManager>("BrevikSDKSlim.BannerHelpManager");
  r.Component<ForcedAd>("BrevikSDKSlim.ForcedAd");
  r.Component<AppOpenAdController>("BrevikSDKSlim.AppOpenAdController");
  r.Component<MAXAppOpen>("BrevikSDKSlim.MAXAppOpen");
  r.Component<MAXDebugger>("BrevikSDKSlim.MAXDebugger");
  r.Component<MaxConsentButton>("BrevikSDKSlim.MaxConsentButton");
}

}  // namespace BrevikSDKSlim
