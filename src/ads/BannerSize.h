#pragma once
// The height of the banner ad at the bottom of the screen, in screen pixels,
// by the smart-banner rule: a banner is 32, 50 or 90 density-independent units
// tall depending on how many such units the screen is high (above 400 x s
// pixels 50, above 720 x s pixels 90), where s is the density over 160 dpi;
// the result is s times that height, rounded to the nearest pixel with halves
// going to the even neighbour.
//
// A screen that reports no density (0, or a value that is not a positive
// number) is taken at the density the screen metrics assume for it
// (ScreenData::k_DefaultDPI): with s = 0 every banner would come out 0 pixels
// tall, and a backdrop sized by it would leave the banner uncovered.
namespace BrevikSDKSlim {

// The density the rule uses for a reported one.
float BannerDensity(float reportedDpi);
// The banner height in pixels for a density and a screen height in pixels.
int SmartBannerHeightPixels(float dpi, int screenHeightPixels);
// The same for the engine's screen now (needs a running runtime).
int SmartBannerHeightPixels();

}  // namespace BrevikSDKSlim
