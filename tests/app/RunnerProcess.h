#pragma once
// Runs the real `snug` binary (SNUG_RUNNER, the build's) as a child process,
// its standard output and error going to files, with bounded waits only.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

class RunnerProcess {
 public:
  // Starts `snug <args>`; output files go into `folder`.
  RunnerProcess(const std::vector<std::string>& args, const std::filesystem::path& folder);
  ~RunnerProcess();  // a child still running is killed and reaped
  RunnerProcess(const RunnerProcess&) = delete;
  RunnerProcess& operator=(const RunnerProcess&) = delete;

  // Waits at most `limit` for the child to end; false when it is still running.
  bool WaitForExit(std::chrono::milliseconds limit);
  // Waits at most `limit` until standard output holds `text`.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const;
  void Signal(int signal) const;

  // Valid once WaitForExit returned true: the exit code, or -1 when a signal killed it.
  int exitCode() const { return m_ExitCode; }
  std::string out() const;
  std::string err() const;

 private:
  pid_t m_Pid = -1;
  bool m_Ended = false;
  int m_ExitCode = -1;
  std::filesystem::path m_Out;
  std::filesystem::path m_Err;
};

// Runs snug to its end (at most `limit`) and returns its exit code, or -2 when it did not end.
struct RunnerResult {
  int exitCode;
  std::string out;
  std::string err;
};
RunnerResult RunRunner(const std::vector<std::string>& args, const std::filesystem::path& folder,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));
