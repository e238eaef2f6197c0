/*
 * Starts the program with fork and execv, sends its output to two files and watches it by polling.
 * The waits compare a steady clock with a deadline, and the output is read back from the files
 * whenever it is asked for. Once a wait has reaped the child, m_Ended keeps later calls from
 * waiting on or killing that process id again.
 */
#include "RunnerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr auto k_Poll = std::chrono::milliseconds(5);

}  // namespace

RunnerProcess::RunnerProcess(const std::vector<std::string>& args, const std::filesystem::path& folder)
    : m_Out(folder / "runner.out"), m_Err(folder / "runner.err") {
  std::vector<std::string> argv = {SNUG_RUNNER};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // raw points into the strings of argv, so argv must not change from here until execv; the null
  // pointer added after the loop ends the list, as execv requires.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  // Made before the fork, so that the child allocates no memory between fork and execv.
  const std::string out = m_Out.string();
  const std::string err = m_Err.string();
  m_Pid = ::fork();
  if (m_Pid < 0) throw std::runtime_error("fork failed");
  if (m_Pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // _exit leaves without running the exit handlers or flushing the buffers copied from the
    // parent.
    if (o < 0 || e < 0 || in < 0) ::_exit(120);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::execv(raw[0], raw.data());
    ::_exit(121);
  }
}

RunnerProcess::~RunnerProcess() {
  // A reaped child's process id may already belong to another process, so it must not be
  // signalled.
  if (m_Ended || m_Pid <= 0) return;
  ::kill(m_Pid, SIGKILL);
  int status = 0;
  ::waitpid(m_Pid, &status, 0);
}

bool RunnerProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!m_Ended) {
    int status = 0;
    // With WNOHANG the call returns 0 at once while the child still runs.
    const pid_t done = ::waitpid(m_Pid, &status, WNOHANG);
    if (done == m_Pid) {
      m_Ended = true;
      m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    // Checked after the poll, so even a limit of zero looks at the child once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(k_Poll);
  }
  return true;
}

bool RunnerProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The whole file is read again each time, so text that arrives in two writes is still found.
  while (out().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(k_Poll);
  }
  return true;
}

void RunnerProcess::Signal(int signal) const { ::kill(m_Pid, signal); }

std::string RunnerProcess::out() const { return ReadAll(m_Out); }
std::string RunnerProcess::err() const { return ReadAll(m_Err); }

RunnerResult RunRunner(const std::vector<std::string>& args, const std::filesystem::path& folder,
                       std::chrono::milliseconds limit) {
  RunnerProcess runner(args, folder);
  // On -2 the child may still be running; the destructor of runner ends it on return.
  if (!runner.WaitForExit(limit)) return {-2, runner.out(), runner.err()};
  return {runner.exitCode(), runner.out(), runner.err()};
}
