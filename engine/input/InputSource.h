#pragma once
// Where pointer input comes from: a script (tests, the headless player), a bot
// or a window. The input system asks it once per frame, at the frame's start.
#include "engine/core/Time.h"
#include "engine/input/Touch.h"

namespace Engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Writes this frame's touches and mouse state over the previous frame's, which
  // `frame` still holds (its memory is reused from frame to frame). A touch that
  // ended or was cancelled is reported in one frame and left out of the next.
  virtual void Sample(const TimeState& time, InputFrame& frame) = 0;
};

}  // namespace Engine
