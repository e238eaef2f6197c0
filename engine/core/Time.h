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
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static float fixedDeltaTime();
};

}  // namespace Engine
