#include "engine/core/Logger.h"

#include <cstdio>

namespace Engine {

Logger& Logger::Default() {
  static Logger logger;
  return logger;
}

void Logger::SetSink(Sink sink) { m_Sink = std::move(sink); }

void Logger::Write(LogType type, std::string_view message) {
  if (!m_Enabled) return;
  if (m_Sink) {
    m_Sink(type, message);
    return;
  }
  const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Logger::LogException(const std::exception& error, std::string_view where) {
  std::string text = "exception in ";
  text += where;
  text += ": ";
  text += error.what();
  Write(LogType::Exception, text);
}

void ReportCallbackException(std::string_view where) {
  try {
    throw;
  } catch (const std::exception& error) {
    Logger::Default().LogException(error, where);
  } catch (...) {
    std::string text = "unknown exception in ";
    text += where;
    Logger::Default().LogError(text);
  }
}

}  // namespace Engine
