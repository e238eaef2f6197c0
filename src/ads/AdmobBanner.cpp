#include "src/ads/AdmobBanner.h"

#include "src/ads/AdsManager.h"
#include "src/ads/AdmobMediation.h"
#include "engine/core/Application.h"
#include "engine/services/MobileAds.h"

namespace BrevikSDKSlim {

using Engine::Services::AdRequest;
using Engine::Services::AdSize;

std::string AdmobBanner::BannerAdUnitId() const {
  const AdmobMediation* adapter = admobMediation.get();
  if (adapter == nullptr) adapter = GetComponentInParent<AdmobMediation>();
  if (adapter == nullptr) return {};
  return Engine::Application::platform() == Engine::RuntimePlatform::Android ? adapter->AdmobBannerAdUnitIdAndroid
                                                                              : adapter->AdmobBannerAdUnitIdIOS;
}

void AdmobBanner::RequestBanner() {
  const std::string unit = BannerAdUnitId();
  // A view destroyed by DestroyBanner is already gone; only a live one is destroyed here.
  if (m_BannerView) {
    m_BannerView->Destroy();
    m_BannerView.reset();
  }
  const AdSize size = AdSize::AnchoredAdaptivePortrait(AdSize::k_FullWidth);
  m_BannerView = AdmobMediation::Service().CreateBannerView(unit, size, adPosition);
  // The view's events need no answer: the channel is told from the calls below.
  m_IsBannerRequested = true;
}

void AdmobBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
  m_BannerEventsDummy = std::move(i_BannerEvents);
  if (!m_IsBannerRequested || !m_BannerView) RequestBanner();
  m_BannerView->LoadAd(AdRequest{});
  // After a hide the view stays hidden until it is shown again.
  m_BannerView->Show();
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnShown();
}

void AdmobBanner::HideBanner() {
  if (m_BannerView) m_BannerView->Hide();
  if (m_BannerEventsDummy) m_BannerEventsDummy->OnHidden();
}

void AdmobBanner::DestroyBanner() {
  if (m_BannerView) {
    m_BannerView->Destroy();
    m_BannerView.reset();
  }
  m_IsBannerRequested = false;
  if (m_BannerEventsDummy) {
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
  }
}

void AdmobBanner::SimulateFailedBannerLoad() {
  if (!m_BannerEventsDummy) m_BannerEventsDummy = ChannelWithGlobalHandlers(AdsManagerBase::BannerEventsGlobal);
  m_BannerEventsDummy->OnFailed(IAdNetworkError(k_SimulatedFailureCode, BannerAdUnitId()));
}

void AdmobBanner::OnDestroy() {
  if (m_BannerView) {
    m_BannerView->Destroy();
    m_BannerView.reset();
  }
}

}  // namespace BrevikSDKSlim
