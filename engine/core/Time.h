#pragma once
#include <cstdint>

namespace Engine {

// Frame timing of the running engine. Scaled values follow timeScale; unscaled
// ones do not. During a physics step deltaTime is the fixed step.
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedStep = false;
};

// Static access to the current runtime's timing, as game code expects it.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  // Time stamps are doubles: a float's 24 bits lose a 60 Hz frame's precision
  // within hours, and comparisons of stamps (throttles, deadlines) go wrong
  // by rounding long before that.
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static float fixedDeltaTime();
};

}  // namespace Engine
