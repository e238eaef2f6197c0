/*
 * Forwards static calls to the InputSystem of the current runtime, looked up anew on each call,
 * and reads the frame that system last sampled. Nothing is cached here, so switching runtimes
 * switches the input too.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

const InputFrame& Frame() { return Input::system().frame(); }

bool ButtonFlag(const std::array<bool, MouseState::k_ButtonCount>& flags, int button) {
  // The range test comes first, so an unknown button reads as false instead of indexing past the
  // array.
  return button >= 0 && button < MouseState::k_ButtonCount && flags[static_cast<std::size_t>(button)];
}

}  // namespace

InputSystem& Input::system() { return Runtime::Current().Service<InputSystem>(); }

int Input::touchCount() { return static_cast<int>(Frame().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = Frame().touches;
  if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
    throw std::out_of_range("touch index " + std::to_string(index) + " is out of range");
  return touches[static_cast<std::size_t>(index)];
}

// Refers to the system's own list, which the next BeginFrame rewrites; copy it to keep touches
// across frames.
const std::vector<Touch>& Input::touches() { return Frame().touches; }

Vector3 Input::mousePosition() { return Vector3(Frame().mouse.position, 0); }

bool Input::GetMouseButtonDown(int button) { return ButtonFlag(Frame().mouse.pressed, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonFlag(Frame().mouse.released, button); }
bool Input::GetMouseButton(int button) { return ButtonFlag(Frame().mouse.held, button); }

}  // namespace Engine
