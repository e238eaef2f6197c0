#pragma once
// One frame's pointer input: the touches on the screen and the mouse. Positions
// are screen pixels with the origin at the bottom left.
#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since this finger's report in the previous frame; zero when it began
  float deltaTime = 0;          // seconds since that report; zero when it began
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

struct MouseState {
  static constexpr int k_ButtonCount = 3;  // left, right, middle
  Vector2 position{0, 0};
  std::array<bool, k_ButtonCount> held{};      // down during this frame
  std::array<bool, k_ButtonCount> pressed{};   // went down since the previous frame
  std::array<bool, k_ButtonCount> released{};  // came up since the previous frame
};

struct InputFrame {
  std::vector<Touch> touches;  // the order fingers went down in
  MouseState mouse;
};

}  // namespace Engine
