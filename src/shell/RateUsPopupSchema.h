#pragma once
// A look for the rate-us star popup (a settings asset). The running app reads
// only the two star sprites; the rest styles the popup when it is authored.
//
// Asset data: {"type": "BrevikSDKSlim.RateUsPopupSchema", "StarOn": "star_on", "StarOff": "star_off", ...}
#include <string>

#include "engine/core/ScriptableObject.h"
#include "engine/math/Math.h"

namespace BrevikSDKSlim {

class RateUsPopupSchema : public Engine::ScriptableObject {
 public:
  std::string PanelBg;
  std::string TitleBg;
  Engine::Color TitleTextColor;
  std::string StarOn;
  std::string StarOff;
  std::string YesButtonBg;
  Engine::Color YesButtonTextColor;

  template <class S>
  static void Describe(S& s) {
    using R = RateUsPopupSchema;
    s.Field("PanelBg", &R::PanelBg);
    s.Field("TitleBg", &R::TitleBg);
    s.Field("TitleTextColor", &R::TitleTextColor);
    s.Field("StarOn", &R::StarOn);
    s.Field("StarOff", &R::StarOff);
    s.Field("YesButtonBg", &R::YesButtonBg);
    s.Field("YesButtonTextColor", &R::YesButtonTextColor);
  }
};

}  // namespace BrevikSDKSlim
