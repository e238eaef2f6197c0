/*
 * Pixel, density and physical sizes are derived from one screen reading. The first overload passes
 * the live screen to the second, which fills the fields in order because later ones build on
 * earlier ones.
 */
#include "src/foundation/ScreenData.h"

#include "engine/core/Screen.h"

namespace BrevikSDKSlim {

void ScreenData::CalculateData(bool i_LogData) {
  CalculateData(i_LogData, Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi());
}

void ScreenData::CalculateData(bool, int i_Width, int i_Height, float i_DPI) {
  const float width = static_cast<float>(i_Width);
  const float height = static_cast<float>(i_Height);
  OriginalRes = Engine::Vector2(width, height);
  OriginalDPI = i_DPI;

  ScalingVector = Engine::Vector2(1.0f, 1.0f);
  Scaling = (ScalingVector.x + ScalingVector.y) * 0.5f;

  FinalRes = Engine::Vector2(ScalingVector.x * width, ScalingVector.y * height);

  // A density of 0 would break the divisions below. At 0, 1080 x 1920 pixels give 3.375 x 6
  // inches.
  const float density = i_DPI == 0.0f ? k_DefaultDPI : i_DPI * Scaling;
  FinalDPI = density;

  ScreenSizeInch = Engine::Vector2(FinalRes.x / density * ScalingVector.x, FinalRes.y / density * ScalingVector.y);
  ScreenSizeCm = Engine::Vector2(ScreenSizeInch.x * 2.54f, ScreenSizeInch.y * 2.54f);
}

}  // namespace BrevikSDKSlim
