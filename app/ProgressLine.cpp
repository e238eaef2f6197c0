/*
 * Update writes only after passing its terminal, call-count and deadline checks in turn, and Clear
 * erases only a line that is showing.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <cstdio>

// m_Next is computed from m_Start, so m_Start must stay declared before it.
ProgressLine::ProgressLine()
    : m_Terminal(::isatty(STDERR_FILENO) == 1),
      m_Start(std::chrono::steady_clock::now()),
      m_Next(m_Start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(k_QuietSeconds))) {}

void ProgressLine::Update(int levelsPlayed, int levels, double simulatedSeconds) {
  // The clock is read every 64th frame only: a frame takes microseconds.
  if (!m_Terminal || (++m_Calls & 63) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < m_Next) return;
  m_Next = now + std::chrono::seconds(1);
  // The escape erases what a longer previous line left.
  std::fprintf(stderr, "\rsnug: level %d of %d, %.0f s simulated\033[K", levelsPlayed, levels, simulatedSeconds);
  std::fflush(stderr);
  m_Shown = true;
}

void ProgressLine::Clear() {
  if (!m_Shown) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  m_Shown = false;
}
