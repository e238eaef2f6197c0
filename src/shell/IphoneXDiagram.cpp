/*
 * Each frame the cached canvas is switched on or off by comparing the screen's height over width
 * with the configured ratio.
 */
#include "src/shell/IphoneXDiagram.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace BrevikSDKSlim {

float IphoneXDiagram::RoundToHundredths(float value) { return std::nearbyint(value * 100.0f) / 100.0f; }

void IphoneXDiagram::Awake() { Canvas = gameObject()->GetComponentInChildren<Engine::Canvas>(true); }

void IphoneXDiagram::Update() {
  Engine::Canvas* canvas = Canvas.get();
  if (canvas == nullptr) return;
  const float ratio = static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
  // A 1125 by 2436 screen gives 2.16533, which rounds to 2.17, as the default ratio does.
  const bool show = RoundToHundredths(ratio) == RoundToHundredths(IphoneXAspectRatio);
  if (canvas->enabled() != show) canvas->setEnabled(show);
}

}  // namespace BrevikSDKSlim
