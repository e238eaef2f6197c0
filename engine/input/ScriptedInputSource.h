#pragma once
// Input from a script: tests and the headless player queue what fingers and
// the mouse do, and each action is applied in the frame it was queued for.
//
//   auto& script = Engine::Input::UseSource<Engine::ScriptedInputSource>();
//   script.Down(3, {540, 960});   // next frame: finger 3 Began
//   runtime.Step();
//   script.MoveTo(3, {600, 900}); // next frame: Moved; the frame after: Stationary
//   runtime.Step();
//   script.Lift(3);               // next frame: Ended; the frame after: gone
//
// By default actions go to the next frame that samples input; At(frame) sends
// the actions after it to the frame with that number (Time::frameCount), or the
// first one sampled after it. Actions for one frame are applied in the order they
// were queued. An action that would make a pointer skip a phase (a lift in the
// frame its finger went down, a press in the frame its button came up) moves to
// the next frame, and so do the later actions of the same pointer. A nonsensical
// action (lifting a finger that is not down, pressing one that is) is reported
// as an error in the log and dropped.
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/PointerTracking.h"

namespace Engine {

class ScriptedInputSource : public InputSource {
 public:
  static constexpr std::int64_t k_NextFrame = -1;

  // The frame the following actions are for; k_NextFrame for the next one sampled.
  ScriptedInputSource& At(std::int64_t frame);

  ScriptedInputSource& Down(int fingerId, Vector2 position);
  ScriptedInputSource& MoveTo(int fingerId, Vector2 position);
  ScriptedInputSource& Lift(int fingerId);
  ScriptedInputSource& Cancel(int fingerId);
  // Down in the action's frame, lifted in the frame after.
  ScriptedInputSource& Tap(int fingerId, Vector2 position);

  ScriptedInputSource& MouseMoveTo(Vector2 position);
  ScriptedInputSource& MouseDown(int button = 0);
  ScriptedInputSource& MouseUp(int button = 0);
  // Moves there and presses in the action's frame, releases in the frame after.
  ScriptedInputSource& Click(Vector2 position, int button = 0);

  // Actions not applied yet.
  std::size_t pendingCount() const { return m_Queue.size(); }
  bool IsFingerDown(int fingerId) const { return m_Touches.IsDown(fingerId); }

  void Sample(const TimeState& time, InputFrame& frame) override;

 private:
  enum class Kind { Down, Move, Lift, Cancel, MouseMove, MouseDown, MouseUp };
  struct Action {
    std::int64_t frame;
    Kind kind;
    int id;  // finger id, or mouse button
    Vector2 position;
  };
  static constexpr int k_MouseKey = -0x7fffffff;  // the mouse's entry among blocked pointers

  ScriptedInputSource& Queue(Kind kind, int id, Vector2 position);
  PointerEvent Apply(const Action& action);
  bool IsBlocked(int key) const;

  std::vector<Action> m_Queue;
  std::vector<int> m_Blocked;  // pointers with an action moved to the next frame, during Sample
  std::int64_t m_Target = k_NextFrame;
  TouchTracker m_Touches;
  MouseTracker m_Mouse;
};

}  // namespace Engine
