#pragma once
// The engine's logger. Messages go to a sink (standard error by default) while
// logEnabled is set; tests and the runner may install their own sink.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

class Logger {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static Logger& Default();

  bool logEnabled() const { return m_Enabled; }
  void setLogEnabled(bool enabled) { m_Enabled = enabled; }

  void Log(std::string_view message) { Write(LogType::Log, message); }
  void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  void LogError(std::string_view message) { Write(LogType::Error, message); }
  void LogException(const std::exception& error, std::string_view where);

  // Replaces the sink; an empty sink restores the default (standard error).
  void SetSink(Sink sink);

 private:
  void Write(LogType type, std::string_view message);

  bool m_Enabled = true;
  Sink m_Sink;
};

// An exception escaping a callback (a component step, an event handler, a routine)
// is reported here and the engine goes on with the next callback, as engines do.
void ReportCallbackException(std::string_view where);

}  // namespace Engine
