/*
 * Computes the banner height in pixels: the density is first made usable, then turned into a scale
 * that picks the height step, and the product is rounded. The overload without arguments feeds in
 * the engine's current screen values.
 */
#include "src/ads/BannerSize.h"

#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "src/foundation/ScreenData.h"

namespace BrevikSDKSlim {
namespace {

constexpr float k_BaseDpi = 160.0f;

// Halves to the even neighbour, whatever the floating-point rounding mode is.
int RoundHalfEven(float value) {
  // An absurd density must not overflow the cast.
  if (!(value < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  const float floor = std::floor(value);
  const float fraction = value - floor;
  int result = static_cast<int>(floor);
  // 62.5 has the even floor 62 and stays there, while 63.5 goes up to 64.
  if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) ++result;
  return result;
}

}  // namespace

float BannerDensity(float reportedDpi) {
  return std::isfinite(reportedDpi) && reportedDpi > 0 ? reportedDpi : ScreenData::k_DefaultDPI;
}

int SmartBannerHeightPixels(float dpi, int screenHeightPixels) {
  const float scale = BannerDensity(dpi) / k_BaseDpi;
  const float height = static_cast<float>(screenHeightPixels);
  float units = 32;
  // At 320 dpi the scale is 2, so the limits are 1440 and 800 pixels: a height of 1280 gives 50
  // units, or 100 pixels. Exactly 800 still gives 32 units, as the comparisons are strict.
  if (height > 720 * scale) units = 90;
  else if (height > 400 * scale) units = 50;
  return RoundHalfEven(scale * units);
}

int SmartBannerHeightPixels() { return SmartBannerHeightPixels(Engine::Screen::dpi(), Engine::Screen::height()); }

}  // namespace BrevikSDKSlim
