#pragma once
// Knows whether a banner is on screen (it follows the ads manager's banner
// shown and hidden events while enabled) and how tall it is in the units of a
// canvas, for layouts that keep clear of it. The height follows the same rule
// as the banner backdrop's (BannerSize.h). Main thread only.
#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace Engine {
class RectTransform;
}

namespace BrevikSDKSlim {

class BannerHelpManager : public Singleton<BannerHelpManager> {
 public:
  bool m_IsHaveBanner = false;

  template <class S>
  static void Describe(S& s) {
    Singleton<BannerHelpManager>::Describe(s);
  }

  // 0 while no banner is reported; else the banner's pixel height divided by
  // the canvas's vertical local scale. 0 too without a canvas or when that
  // scale is 0 (or not a number): there are no units to give the height in.
  float GetBannerSize(const Engine::RectTransform* i_Canvas) const;
  // The banner height in pixels now.
  static int getBannerSize();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBannerShown() { m_IsHaveBanner = true; }
  void OnBannerHidden() { m_IsHaveBanner = false; }
};

}  // namespace BrevikSDKSlim
