/*
 * Forwards to the engine's default logger and its build flag, keeping no state.
 */
#include "src/foundation/Debug.h"

#include "engine/core/Application.h"

Engine::Logger& Debug::engineLogger() { return Engine::Logger::Default(); }

bool Debug::isDebugBuild() { return Engine::Application::isDebugBuild(); }
