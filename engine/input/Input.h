#pragma once
// Static access to the current runtime's input, as game code reads it. Every
// call in one frame gives the same answers: the input is sampled once, at the
// frame's start (see InputSystem).
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input {
 public:
  static int touchCount();
  // Throws std::out_of_range outside 0..touchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Pixels, z = 0 (so it can go straight into Camera::ScreenPointToRay).
  static Vector3 mousePosition();
  // Button 0 is the left button; buttons outside 0..2 are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);

  static InputSystem& system();
  // Installs a new source on the current runtime's input system.
  template <class T, class... A>
  static T& UseSource(A&&... args) {
    return system().UseSource<T>(std::forward<A>(args)...);
  }
};

}  // namespace Engine
