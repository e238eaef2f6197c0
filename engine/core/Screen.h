#pragma once
// The device's screen as game code reads it: its size in pixels, its density
// and the area not covered by notches or system bars. The values belong to the
// current runtime (portrait 1080 x 1920 with no reported density by default);
// tests and the headless player set them.
#include <optional>

#include "engine/math/Rect.h"

namespace Engine {

class Runtime;

// The per-runtime values behind Screen (a runtime service).
struct ScreenState {
  static constexpr int k_DefaultWidth = 1080;
  static constexpr int k_DefaultHeight = 1920;

  explicit ScreenState(Runtime&) {}

  int width = k_DefaultWidth;
  int height = k_DefaultHeight;
  float dpi = 0;                   // 0: the device reports none
  std::optional<Rect> safeArea;    // unset: the whole screen
};

class Screen {
 public:
  static int width();
  static int height();
  // Dots per inch; 0 when the device does not report it.
  static float dpi();
  // In pixels, origin at the bottom left; the whole screen unless one was set.
  static Rect safeArea();

  // Sizes below 1 pixel are raised to 1, so a camera never divides by zero.
  static void SetResolution(int width, int height);
  static void setDpi(float dpi);
  static void setSafeArea(const Rect& area);
  // Makes the safe area follow the whole screen again.
  static void ResetSafeArea();
};

}  // namespace Engine
