#pragma once
// The engine's logger. Messages go to a sink (standard error by default) while
// logEnabled is set; tests and the runner may install their own sink.
//
// Each runtime owns one (Runtime::logger()), so two runtimes never see each
// other's sink or switch. Code that runs with no runtime around (events raised by
// a tool or a test, a tween store of its own) logs to a Logger its caller owns:
// given to it, or made current for a while with a Logger::Scope.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

class Logger {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  // The current runtime's logger; with no runtime running, the logger of the
  // innermost Scope. Throws std::logic_error when there is neither: no
  // process-wide logger stands in.
  static Logger& Default();

  // Makes a caller-owned logger the one Default() answers while no runtime is
  // running, for as long as the scope lives. It never stands in for a running
  // runtime's logger, so runtimes never share it. Scopes nest; main thread only.
  //   Engine::Logger logger;
  //   Engine::Logger::Scope scope(logger);  // events raised here report to `logger`
  class Scope {
   public:
    explicit Scope(Logger& logger);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Logger* m_Previous;
  };

  bool logEnabled() const { return m_Enabled; }
  void setLogEnabled(bool enabled) { m_Enabled = enabled; }

  void Log(std::string_view message) { Write(LogType::Log, message); }
  void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  void LogError(std::string_view message) { Write(LogType::Error, message); }
  void LogException(const std::exception& error, std::string_view where);
  // Written whatever logEnabled says: a failure that loses the player's data
  // (a store write that did not reach the file) must reach someone even in a
  // build that ships with logging off.
  void LogErrorAlways(std::string_view message) { Emit(LogType::Error, message); }

  // Replaces the sink; an empty sink restores the default (standard error).
  void SetSink(Sink sink);

 private:
  void Write(LogType type, std::string_view message);
  void Emit(LogType type, std::string_view message);

  bool m_Enabled = true;
  Sink m_Sink;
};

// An exception escaping a callback (a component step, an event handler, a routine)
// is reported here and the engine goes on with the next callback, as engines do.
// Call it from a catch block; the first form reports to Logger::Default().
void ReportCallbackException(std::string_view where);
void ReportCallbackException(Logger& logger, std::string_view where);

}  // namespace Engine
