/*
 * Holds pointer events back until a frame has shown the previous step, so that game code sees each
 * phase. Press, Move and Release change the state between frames; Emit reports it and advances it,
 * which is what lets an event answered Wait succeed on a later try.
 */
#include "engine/input/PointerTracking.h"

#include <algorithm>

namespace Engine {

// The pointer goes into m_Fingers and is good only until a finger is added or erased.
TouchTracker::Finger* TouchTracker::Find(int fingerId) {
  for (Finger& f : m_Fingers)
    if (f.id == fingerId) return &f;
  return nullptr;
}

bool TouchTracker::IsDown(int fingerId) const {
  return std::any_of(m_Fingers.begin(), m_Fingers.end(),
                     [&](const Finger& f) { return f.id == fingerId && f.stage != Stage::Ending; });
}

PointerEvent TouchTracker::Press(int fingerId, Vector2 position) {
  // A finger whose end is not yet reported still holds its id, so pressing it again waits for the
  // next Emit; one that is still down is refused.
  if (Finger* f = Find(fingerId)) return f->stage == Stage::Ending ? PointerEvent::Wait : PointerEvent::Rejected;
  // The Ended here is a filler; Release sets the real end phase before Emit reads it.
  m_Fingers.push_back(Finger{fingerId, position, position, Stage::New, TouchPhase::Ended});
  return PointerEvent::Applied;
}

PointerEvent TouchTracker::Move(int fingerId, Vector2 position) {
  Finger* f = Find(fingerId);
  if (f == nullptr || f->stage == Stage::Ending) return PointerEvent::Rejected;
  f->position = position;
  if (f->stage == Stage::New) f->reported = position;  // it begins where it is at the frame's start
  return PointerEvent::Applied;
}

PointerEvent TouchTracker::Release(int fingerId, bool canceled) {
  Finger* f = Find(fingerId);
  if (f == nullptr || f->stage == Stage::Ending) return PointerEvent::Rejected;
  if (f->stage == Stage::New) return PointerEvent::Wait;  // Began must be seen first
  f->stage = Stage::Ending;
  f->endPhase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  return PointerEvent::Applied;
}

// A finger pressed at (10,10) is first reported Began. Moved to (10,14), it is next reported Moved
// with a delta of (0,4), and if it then rests, Stationary with a zero delta.
void TouchTracker::Emit(float deltaTime, std::vector<Touch>& out) {
  out.clear();
  for (Finger& f : m_Fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    switch (f.stage) {
      case Stage::New:
        t.phase = TouchPhase::Began;
        f.stage = Stage::Down;
        break;
      case Stage::Down:
        t.phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        t.deltaPosition = f.position - f.reported;
        t.deltaTime = deltaTime;
        break;
      case Stage::Ending:
        t.phase = f.endPhase;
        t.deltaPosition = f.position - f.reported;
        t.deltaTime = deltaTime;
        break;
    }
    // Set only after the delta was taken, as the base for the next report.
    f.reported = f.position;
    out.push_back(t);
  }
  // The loop has just reported these fingers, so their ids are free for a new Press.
  std::erase_if(m_Fingers, [](const Finger& f) { return f.stage == Stage::Ending; });
}

PointerEvent MouseTracker::Press(int button) {
  if (!Valid(button)) return PointerEvent::Rejected;
  const auto b = static_cast<std::size_t>(button);
  if (m_Down[b]) return PointerEvent::Rejected;
  if (m_Released[b]) return PointerEvent::Wait;  // the release must be seen first
  m_Down[b] = true;
  m_Pressed[b] = true;
  return PointerEvent::Applied;
}

PointerEvent MouseTracker::Release(int button) {
  if (!Valid(button)) return PointerEvent::Rejected;
  const auto b = static_cast<std::size_t>(button);
  if (!m_Down[b]) return PointerEvent::Rejected;
  if (m_Pressed[b]) return PointerEvent::Wait;  // the press must be seen first
  m_Down[b] = false;
  m_Released[b] = true;
  return PointerEvent::Applied;
}

// A click within one frame takes two calls: the first reports held and pressed, the retried
// Release then applies, and the second reports released. Only the two edge flags are cleared,
// since held lasts until the release.
void MouseTracker::Emit(MouseState& out) {
  out.position = m_Position;
  out.held = m_Down;
  out.pressed = m_Pressed;
  out.released = m_Released;
  m_Pressed = {};
  m_Released = {};
}

}  // namespace Engine
