/*
 * Answers from the current runtime's ScreenState, so a runtime must be current for every call and
 * each runtime keeps its own values.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

ScreenState& State() { return Runtime::Current().Service<ScreenState>(); }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
  const ScreenState& s = State();
  // The fallback is worked out on each call, so an unset safe area follows later SetResolution
  // calls, while a set one stays as given.
  if (s.safeArea) return *s.safeArea;
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetResolution(int width, int height) {
  ScreenState& s = State();
  s.width = std::max(width, 1);
  s.height = std::max(height, 1);
}

void Screen::setDpi(float dpi) { State().dpi = std::max(dpi, 0.0f); }
void Screen::setSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::ResetSafeArea() { State().safeArea.reset(); }

}  // namespace Engine
