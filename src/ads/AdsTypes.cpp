#include "ads/AdsTypes.h"

#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobMediation.h"
#include "ads/AdmobRewardVideo.h"
#include "ads/AdsInterstitialPreview.h"
#include "ads/AdsManager.h"
#include "ads/ConsentButton.h"
#include "ads/ConsentManager.h"
#include "ads/VideoInterstitial.h"
#include "engine/core/Registry.h"
#include "foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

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
}

}  // namespace BrevikSDKSlim
