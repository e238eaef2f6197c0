#pragma once
// The date and time of day as game code reads it ("now", for ages of things
// such as a loaded ad). A runtime service: Runtime::Current().Service<CalendarClock>().
//
// It starts at the system's date and time when the runtime is made and then
// follows the runtime's own real time (realtimeSinceStartup), so a headless
// run on the virtual clock ages things by the time it simulates and plays the
// same way whatever the wall clock does. Tests set it or move it on.
#include <chrono>

namespace Engine {

class Runtime;

class CalendarClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  explicit CalendarClock(Runtime& runtime);

  TimePoint Now() const;
  // From here on Now() reads `now` plus the runtime time that passes after it.
  void Set(TimePoint now);
  void Advance(Duration by) { m_Offset += by; }

 private:
  Duration RuntimeElapsed() const;

  Runtime& m_Runtime;
  TimePoint m_Origin;
  Duration m_Offset{0};
};

}  // namespace Engine
