#pragma once
// Screen metrics of the input manager: resolution, density and physical size.
// A record stored with the input manager (field "m_ScreenData").
#include "engine/math/Math.h"

namespace BrevikSDKSlim {

struct ScreenData {
  Engine::Vector2 OriginalRes{0, 0};    // width, height in pixels
  float OriginalDPI = 0;                // reported density, 0 when the device reports none
  Engine::Vector2 FinalRes{0, 0};       // OriginalRes scaled by ScalingVector
  float FinalDPI = 0;                   // density used for physical sizes
  Engine::Vector2 ScreenSizeInch{0, 0};
  Engine::Vector2 ScreenSizeCm{0, 0};
  Engine::Vector2 ScalingVector{1, 1};  // always (1, 1)
  float Scaling = 1;                    // mean of ScalingVector, always 1

  // Density assumed when the device reports none.
  static constexpr float k_DefaultDPI = 320.0f;

  // Fills the record from the engine's screen (Engine::Screen, needs a running
  // runtime). i_LogData changes nothing.
  void CalculateData(bool i_LogData);
  // Fills the record from the given metrics.
  void CalculateData(bool i_LogData, int i_Width, int i_Height, float i_DPI);

  template <class S>
  static void Describe(S& s) {
    s.Field("OriginalRes", &ScreenData::OriginalRes);
    s.Field("OriginalDPI", &ScreenData::OriginalDPI);
    s.Field("FinalRes", &ScreenData::FinalRes);
    s.Field("FinalDPI", &ScreenData::FinalDPI);
    s.Field("ScreenSizeInch", &ScreenData::ScreenSizeInch);
    s.Field("ScreenSizeCm", &ScreenData::ScreenSizeCm);
    s.Field("ScalingVector", &ScreenData::ScalingVector);
    s.Field("Scaling", &ScreenData::Scaling);
  }
};

}  // namespace BrevikSDKSlim
