/*
 * Plays back a queue of pointer actions against frame numbers. The builder calls append actions
 * and return the source for chaining; Sample feeds the due ones to the touch and mouse trackers,
 * then emits one frame from them. An action the tracker answers with Wait stays queued and holds
 * back the later ones of the same pointer.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <string>

#include "engine/core/Logger.h"

namespace Engine {
namespace {

const char* KindName(int kind) {
  static const char* const names[] = {"Down", "MoveTo", "Lift", "Cancel", "MouseMoveTo", "MouseDown", "MouseUp"};
  // Indexed by the value of Kind, so the names must keep the order of that enum.
  return names[kind];
}

}  // namespace

ScriptedInputSource& ScriptedInputSource::At(std::int64_t frame) {
  // Holds for all actions queued from here until the next At.
  m_Target = frame;
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Queue(Kind kind, int id, Vector2 position) {
  // Appended without sorting: among due actions the order of the calls decides, not the frame
  // number.
  m_Queue.push_back(Action{m_Target, kind, id, position});
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Down(int fingerId, Vector2 position) {
  return Queue(Kind::Down, fingerId, position);
}
ScriptedInputSource& ScriptedInputSource::MoveTo(int fingerId, Vector2 position) {
  return Queue(Kind::Move, fingerId, position);
}
ScriptedInputSource& ScriptedInputSource::Lift(int fingerId) { return Queue(Kind::Lift, fingerId, {}); }
ScriptedInputSource& ScriptedInputSource::Cancel(int fingerId) { return Queue(Kind::Cancel, fingerId, {}); }
ScriptedInputSource& ScriptedInputSource::Tap(int fingerId, Vector2 position) {
  // Both carry the same frame, but the lift has to wait for Began to be seen. At(5).Tap(...) gives
  // Began in frame 5 and Ended in frame 6.
  return Down(fingerId, position).Lift(fingerId);
}

ScriptedInputSource& ScriptedInputSource::MouseMoveTo(Vector2 position) {
  return Queue(Kind::MouseMove, 0, position);
}
ScriptedInputSource& ScriptedInputSource::MouseDown(int button) { return Queue(Kind::MouseDown, button, {}); }
ScriptedInputSource& ScriptedInputSource::MouseUp(int button) { return Queue(Kind::MouseUp, button, {}); }
ScriptedInputSource& ScriptedInputSource::Click(Vector2 position, int button) {
  return MouseMoveTo(position).MouseDown(button).MouseUp(button);
}

PointerEvent ScriptedInputSource::Apply(const Action& a) {
  switch (a.kind) {
    case Kind::Down: return m_Touches.Press(a.id, a.position);
    case Kind::Move: return m_Touches.Move(a.id, a.position);
    case Kind::Lift: return m_Touches.Release(a.id, false);
    case Kind::Cancel: return m_Touches.Release(a.id, true);
    case Kind::MouseMove: m_Mouse.MoveTo(a.position); return PointerEvent::Applied;
    case Kind::MouseDown: return m_Mouse.Press(a.id);
    case Kind::MouseUp: return m_Mouse.Release(a.id);
  }
  // Reached only by a value outside the enum.
  return PointerEvent::Rejected;
}

bool ScriptedInputSource::IsBlocked(int key) const {
  return std::find(m_Blocked.begin(), m_Blocked.end(), key) != m_Blocked.end();
}

void ScriptedInputSource::Sample(const TimeState& time, InputFrame& frame) {
  // Applies the due actions in order and compacts the queue in place: what is
  // not due, or has to wait, stays in its order for later frames.
  m_Blocked.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_Queue.size(); ++i) {
    // A copy, because the compaction below writes into the same queue.
    const Action action = m_Queue[i];
    // Compared with <=, so an action whose frame has already passed is still played instead of
    // being stuck.
    const bool due = action.frame == k_NextFrame || action.frame <= time.frameCount;
    const bool mouse = action.kind == Kind::MouseMove || action.kind == Kind::MouseDown || action.kind == Kind::MouseUp;
    // All mouse actions share one key, so a move queued after a waiting MouseUp waits too and
    // cannot overtake it. Fingers are keyed by id and do not hold each other up.
    const int key = mouse ? k_MouseKey : action.id;
    PointerEvent result = PointerEvent::Wait;
    if (due && !IsBlocked(key)) result = Apply(action);
    if (result == PointerEvent::Rejected) {
      Logger::Default().LogError(std::string("scripted input: ") + KindName(static_cast<int>(action.kind)) +
                                 (mouse ? " of mouse button " : " of finger ") + std::to_string(action.id) +
                                 " does not fit the pointer's state; dropped");
    }
    // Applied and rejected actions both leave the queue here.
    if (result != PointerEvent::Wait) continue;
    // Only a due action blocks its pointer; one set for a later frame lets due actions queued
    // behind it pass.
    if (due && !IsBlocked(key)) m_Blocked.push_back(key);
    m_Queue[kept++] = action;
  }
  m_Queue.resize(kept);
  // Emitted even when nothing was due, since phases such as Began to Stationary advance here. The
  // unscaled time keeps touch timing independent of the game's time scale.
  m_Touches.Emit(time.unscaledDeltaTime, frame.touches);
  m_Mouse.Emit(frame.mouse);
}

}  // namespace Engine
