#pragma once
// A progress line on standard error for a long run: once a run has taken a few
// seconds of wall time, and only when standard error is a terminal, one line
// rewritten in place about once a second ("snug: level 12 of 100000, 340 s
// simulated"), cleared at the end. Nothing on standard output changes.
#include <chrono>

class ProgressLine {
 public:
  static constexpr double k_QuietSeconds = 3;  // wall time before the first line

  ProgressLine();
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  void Update(int levelsPlayed, int levels, double simulatedSeconds);
  void Clear();

 private:
  bool m_Terminal;
  bool m_Shown = false;
  int m_Calls = 0;
  std::chrono::steady_clock::time_point m_Start;
  std::chrono::steady_clock::time_point m_Next;
};
