#pragma once
// What a widget is told about a pointer (a finger, or the mouse's left button),
// and the interface of components that take pointer events.
//
// The event system (EventSystem.h) sends the events of one press to one
// receiver: the first component implementing PointerHandler on the widget hit
// by the press or on one of its ancestors. See EventSystem.h for the rules.
#include "engine/math/Math.h"

namespace Engine {

struct PointerEventData {
  static constexpr int k_MousePointerId = -1;  // the mouse's left button; fingers keep their ids

  int pointerId = 0;
  Vector2 position{0, 0};       // screen pixels, origin at the bottom left
  Vector2 delta{0, 0};          // since this pointer's previous event; zero at the press
  Vector2 pressPosition{0, 0};  // where the press began
  bool dragging = false;        // a drag began during this press
};

// Implemented by components that take pointer events (widgets, and game
// components that want raw presses or drags). Every call has an empty default.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
  virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
  // Down and up on the same receiver, without a cancel.
  virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
  virtual void OnBeginDrag(const PointerEventData& data) { (void)data; }
  virtual void OnDrag(const PointerEventData& data) { (void)data; }
  virtual void OnEndDrag(const PointerEventData& data) { (void)data; }

  // Whether a press may start on this handler, and a click end on it, now.
  // Selectables answer with their interactable state. A handler that says no
  // still takes the pointer: nothing behind it gets the press.
  virtual bool AcceptsPointer() const { return true; }
};

}  // namespace Engine
