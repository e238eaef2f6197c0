#pragma once
// The banner component of the network adapter: one banner view of the ads
// service. It reports to the request's channel at once from its own calls
// (Shown at every show request, Hidden at every hide, Destroyed then Hidden at
// every destroy) and listens to no event of the service.
#include <memory>
#include <string>

#include "src/ads/MediationInterfaces.h"
#include "engine/services/MobileAdsTypes.h"

namespace Engine::Services {
class BannerView;
}

namespace BrevikSDKSlim {

class AdmobMediation;

class AdmobBanner : public Engine::MonoBehaviour, public IBanner {
 public:
  Engine::Services::AdPosition adPosition = Engine::Services::AdPosition::Bottom;
  Engine::Ref<AdmobMediation> admobMediation;
  std::string AndroidPlacementId = "banner_android";
  std::string IOSPlacementId = "banner_ios";

  static constexpr int k_SimulatedFailureCode = 100;

  template <class S>
  static void Describe(S& s) {
    s.Field("adPosition", &AdmobBanner::adPosition);
    s.Field("admobMediation", &AdmobBanner::admobMediation);
    s.Field("AndroidPlacementId", &AdmobBanner::AndroidPlacementId);
    s.Field("IOSPlacementId", &AdmobBanner::IOSPlacementId);
  }

  void Initialize() override { RequestBanner(); }
  void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
  void HideBanner() override;
  void DestroyBanner() override;
  void SimulateFailedBannerLoad() override;
  void OnAppPause(bool) override {}
  void OnDestroy() override;

  // The unit identifier of the running platform, read from the adapter.
  std::string BannerAdUnitId() const;
  const std::shared_ptr<Engine::Services::BannerView>& bannerView() const { return m_BannerView; }
  const std::shared_ptr<BannerEvents>& channel() const { return m_BannerEventsDummy; }
  bool isBannerRequested() const { return m_IsBannerRequested; }

 private:
  void RequestBanner();

  std::shared_ptr<Engine::Services::BannerView> m_BannerView;
  std::shared_ptr<BannerEvents> m_BannerEventsDummy;
  bool m_IsBannerRequested = false;
};

}  // namespace BrevikSDKSlim
