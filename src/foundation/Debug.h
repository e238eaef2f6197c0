#pragma once
// The logging front of the kit's and the game's own code. It sits in the global
// namespace so that `Debug::Log(...)` in game code reaches it. Every logging
// member accepts its arguments and does nothing: none of these messages is
// written, whatever the debug switch says (the arguments are still evaluated by
// the caller). Only messages written to the engine's logger directly (engine,
// platform packages, cross-promotion client) are governed by its enabled flag,
// which the manager hub sets through engineLogger().
#include "engine/core/Logger.h"

class Debug {
 public:
  Debug() = delete;

  // The engine's logger, whose enabled flag the manager hub switches at start.
  static Engine::Logger& engineLogger();
  // Whether the app was built as a development build (needs a running runtime).
  static bool isDebugBuild();

  template <class... A> static void Log(A&&...) {}
  template <class... A> static void LogFormat(A&&...) {}
  template <class... A> static void LogWarning(A&&...) {}
  template <class... A> static void LogWarningFormat(A&&...) {}
  template <class... A> static void LogError(A&&...) {}
  template <class... A> static void LogErrorFormat(A&&...) {}
  template <class... A> static void LogException(A&&...) {}
  template <class... A> static void LogAssertion(A&&...) {}
  template <class... A> static void LogAssertionFormat(A&&...) {}
  template <class... A> static void LogInfo(A&&...) {}
  template <class... A> static void Assert(A&&...) {}
  template <class... A> static void AssertFormat(A&&...) {}
  static void Break() {}
  static void DebugBreak() {}
  static void ClearDeveloperConsole() {}
  template <class... A> static void DrawLine(A&&...) {}
  template <class... A> static void DrawRay(A&&...) {}
};
