#pragma once
// Where frame times come from. The virtual clock makes every frame last a fixed
// time (deterministic tests, the fast headless runner); the wall clock measures
// real time and waits out the target frame rate.
#include <chrono>

namespace Engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame, for a target frame rate (<= 0: none set).
  virtual double NextFrame(int targetFrameRate) = 0;
};

class VirtualClock final : public Clock {
 public:
  // frameSeconds <= 0 follows the target frame rate (60 when none is set).
  explicit VirtualClock(double frameSeconds = 0) : m_FrameSeconds(frameSeconds) {}
  double NextFrame(int targetFrameRate) override {
    if (m_FrameSeconds > 0) return m_FrameSeconds;
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
  }

 private:
  double m_FrameSeconds;
};

class WallClock final : public Clock {
 public:
  WallClock() : m_Last(std::chrono::steady_clock::now()) {}
  double NextFrame(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point m_Last;
};

}  // namespace Engine
