/*
 * Sums the system time read once at construction, m_Offset and the runtime's elapsed real time;
 * Set solves that sum for m_Offset, which replaces any earlier Set or Advance.
 */
#include "engine/core/CalendarClock.h"

#include "engine/core/Runtime.h"

namespace Engine {

CalendarClock::CalendarClock(Runtime& runtime) : m_Runtime(runtime), m_Origin(std::chrono::system_clock::now()) {}

CalendarClock::Duration CalendarClock::RuntimeElapsed() const {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(m_Runtime.time().realtimeSinceStartup));
}

CalendarClock::TimePoint CalendarClock::Now() const { return m_Origin + m_Offset + RuntimeElapsed(); }

void CalendarClock::Set(TimePoint now) { m_Offset = now - m_Origin - RuntimeElapsed(); }

}  // namespace Engine
