#pragma once
// Turns pointer events (a finger or button goes down, moves, comes up) into the
// per-frame phases game code reads. Sources that receive events feed these and
// emit once per frame.
//
// No phase is ever skipped: a finger that goes down and up between two frames is
// reported Began in one frame and Ended in the next, and a click inside one frame
// is reported pressed, then released. An event that would skip a phase is
// answered Wait and should be given again after the next Emit.
#include <array>
#include <vector>

#include "engine/input/Touch.h"

namespace Engine {

enum class PointerEvent {
  Applied,
  Wait,      // try again after the next Emit
  Rejected,  // makes no sense in the pointer's state (a second press, a lift of a finger that is not down)
};

class TouchTracker {
 public:
  PointerEvent Press(int fingerId, Vector2 position);
  PointerEvent Move(int fingerId, Vector2 position);
  PointerEvent Release(int fingerId, bool canceled);

  // This frame's touches, in the order the fingers went down: Began once, then
  // Moved when the position changed since the previous report, else Stationary,
  // and Ended or Canceled once, after which the finger is forgotten.
  void Emit(float deltaTime, std::vector<Touch>& out);

  bool IsDown(int fingerId) const;

 private:
  enum class Stage { New, Down, Ending };
  struct Finger {
    int id;
    Vector2 position;
    Vector2 reported;  // position in the last report
    Stage stage;
    TouchPhase endPhase;
  };
  Finger* Find(int fingerId);

  std::vector<Finger> m_Fingers;
};

class MouseTracker {
 public:
  void MoveTo(Vector2 position) { m_Position = position; }
  PointerEvent Press(int button);
  PointerEvent Release(int button);
  void Emit(MouseState& out);

 private:
  using Flags = std::array<bool, MouseState::k_ButtonCount>;
  static bool Valid(int button) { return button >= 0 && button < MouseState::k_ButtonCount; }

  Vector2 m_Position{0, 0};
  Flags m_Down{};
  Flags m_Pressed{};   // since the last Emit
  Flags m_Released{};  // since the last Emit
};

}  // namespace Engine
