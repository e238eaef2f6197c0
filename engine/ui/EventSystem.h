#pragma once
// Pointer dispatch to widgets (a runtime service). Every Graphic and Canvas of
// the runtime is known to it; it reads the input system's frame once per frame
// and sends pointer events to widgets.
//
// Hit test. At a screen point, the graphics that take the pointer there (see
// Graphic::Raycast) are ranked: the higher canvas sorting order first, then the
// one later in hierarchy order (a child after its parent, a later sibling after
// an earlier one; roots by scene, then by their order in it). The first is the
// top-most graphic.
//
// Receiver. A press on a graphic goes to the first component, on the graphic's
// object or else on the nearest ancestor that has one, that implements
// PointerHandler (an enabled Behaviour on an active object). If that receiver
// does not accept the pointer (a selectable that is not interactable), the
// press is taken but goes nowhere; it does not look further up.
//
// Events of one pointer (a finger by its id, or the mouse's left button as
// pointer -1), in this order:
//   press      OnPointerDown, if the receiver accepts the pointer now;
//   move       after the pointer has moved pixelDragThreshold pixels (10 by
//              default) from where it went down: OnBeginDrag once, then OnDrag
//              in the same frame and in every later frame the pointer moves;
//   release    OnPointerUp; then OnPointerClick if the top-most graphic at the
//              release point (tested before OnPointerUp runs) leads to the
//              same receiver, it accepts the pointer, and the touch was not
//              cancelled; then OnEndDrag if a drag began.
// After a delivered press, every later event of that pointer goes to the same
// receiver while it exists and is active and enabled; only the press and the
// click also need it to accept the pointer. A press that delivered nothing
// (no receiver, or one that refused it) sends nothing more.
//
// The 3D scene. The service installs the input system's PointerOverUI: a tap
// over any graphic that takes the pointer is claimed by the widgets and reaches
// no collider, whether or not a widget does anything with it.
//
// Frame order. Both steps run in the frame's BeforeUpdate phase. The input
// system's step comes first (the service makes the input system before it adds
// its own step): it samples the frame and, for every press, asks PointerOverUI,
// which hit-tests the widget tree as it stands at that moment (nothing else has
// run in the frame since the fixed steps) and writes down the top-most graphic
// for that point. This service's step runs right after and starts each press of
// the frame on the graphic written down for it, so the UI and the room never
// both take one press, even when an OnMouseDown handler of the room changes
// the widgets in between. A press nobody asked about (PointerOverUI replaced)
// is hit-tested afresh. The step first re-lays out canvases whose screen size
// or scale changed.
//
// Handlers may change, destroy or create anything: targets are held by weak
// reference and tested before each call; an exception in a handler is reported
// and the dispatch goes on. The per-frame step does not allocate after warm-up.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputSystem;
class Runtime;

class EventSystem {
 public:
  static constexpr float k_DefaultDragThreshold = 10;

  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The current runtime's event system (made on first use).
  static EventSystem& current();

  float pixelDragThreshold() const { return m_DragThreshold; }
  void setPixelDragThreshold(float pixels) { m_DragThreshold = pixels < 0 ? 0 : pixels; }

  // The top-most graphic taking the pointer at a screen point; null when none.
  Graphic* RaycastTop(Vector2 screen) const;
  // Every graphic taking the pointer there, top-most first.
  void RaycastAll(Vector2 screen, std::vector<Graphic*>& out) const;
  bool IsPointerOverUI(Vector2 screen) const { return RaycastTop(screen) != nullptr; }
  // Whether a pointer of this frame (a finger id, or -1 for the mouse) is over a
  // graphic that takes the pointer.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::k_MousePointerId) const;

  // The component a press on the graphic would go to; null when none.
  static Component* ReceiverOf(const Graphic& graphic);
  // The receiver holding a pointer down now; null when none.
  Component* pressTarget(int pointerId) const;

  // The per-frame step (run by the runtime; public for tools that drive frames themselves).
  void Process(const TimeState& time);

  // Used by Graphic and Canvas.
  void AddGraphic(Graphic* graphic) { m_Graphics.push_back(graphic); }
  void RemoveGraphic(Graphic* graphic);

 private:
  friend class Canvas;
  using HandlerCall = void (PointerHandler::*)(const PointerEventData&);

  struct Pointer {
    bool mouse;
    int id;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Vector2 lastDelta;
    Ref<Component> target;
    bool dragging;
  };
  struct Claim {
    Vector2 position;
    Ref<Graphic> hit;
    bool used;
  };

  bool ClaimPointer(Vector2 screen);
  bool TakeClaim(Vector2 screen, Graphic*& hit);
  int FindPointer(bool mouse, int id) const;
  void Press(bool mouse, int id, Vector2 position);
  void Move(bool mouse, int id, Vector2 position);
  void Release(bool mouse, int id, Vector2 position, bool canceled);
  static PointerEventData DataOf(const Pointer& pointer, Vector2 position, Vector2 delta);
  static void Deliver(const Ref<Component>& target, HandlerCall call, const PointerEventData& data,
                      bool needsAccept);
  // Whether a is drawn over b at equal sorting order: later in hierarchy order.
  bool IsLater(const GameObject& a, const GameObject& b) const;
  bool IsAbove(const Graphic& a, const Graphic& b) const;

  Runtime& m_Runtime;
  InputSystem& m_Input;
  float m_DragThreshold = k_DefaultDragThreshold;
  std::vector<Graphic*> m_Graphics;
  std::vector<Canvas*> m_Canvases;
  std::vector<Pointer> m_Pointers;
  std::vector<Claim> m_Claims;
  std::int64_t m_ClaimFrame = -1;
  mutable std::vector<const GameObject*> m_ChainA;
  mutable std::vector<const GameObject*> m_ChainB;
};

}  // namespace Engine
