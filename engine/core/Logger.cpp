/*
 * Picks the logger for code that was given none and sends messages to its sink or standard error.
 * Ordinary messages pass the enabled switch in Write; Emit lies behind it and does the output.
 */
#include "engine/core/Logger.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// The innermost Scope's logger; null when no scope is open.
Logger* g_Scoped = nullptr;

}  // namespace

Logger& Logger::Default() {
  if (Runtime::HasCurrent()) return Runtime::Current().logger();
  if (g_Scoped != nullptr) return *g_Scoped;
  throw std::logic_error(
      "Logger::Default: no engine runtime is running (each runtime owns its logger) and no Logger::Scope is open");
}

// Each scope remembers the one it covers, so scopes must close in reverse order of opening, or a
// closed scope's logger becomes current again.
Logger::Scope::Scope(Logger& logger) : m_Previous(g_Scoped) { g_Scoped = &logger; }

Logger::Scope::~Scope() { g_Scoped = m_Previous; }

void Logger::SetSink(Sink sink) { m_Sink = std::move(sink); }

void Logger::Write(LogType type, std::string_view message) {
  if (m_Enabled) Emit(type, message);
}

void Logger::Emit(LogType type, std::string_view message) {
  if (m_Sink) {
    m_Sink(type, message);
    return;
  }
  const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Logger::LogException(const std::exception& error, std::string_view where) {
  std::string text = "exception in ";
  text += where;
  text += ": ";
  text += error.what();
  Write(LogType::Exception, text);
}

void ReportCallbackException(std::string_view where) { ReportCallbackException(Logger::Default(), where); }

void ReportCallbackException(Logger& logger, std::string_view where) {
  try {
    // Rethrows the exception being handled to learn its type; with none in flight, this would end
    // the program through std::terminate.
    throw;
  } catch (const std::exception& error) {
    logger.LogException(error, where);
  } catch (...) {
    std::string text = "unknown exception in ";
    text += where;
    logger.LogError(text);
  }
}

}  // namespace Engine
