#pragma once
// A push button. A click (a press and a release on the same button, see
// EventSystem.h) or Press() runs, while the button is active, enabled and
// interactable: first the calls bound in scene data, in their order, then
// onClick. The pointer events of its presses are also raised as events, after
// the selectable's own handling: onPointerDown, onPointerUp, onBeginDrag,
// onDrag and onEndDrag.
//
// Scene data: the Selectable fields, plus calls bound to the click:
//   {"type": "Button", "onClick": [{"target": "HUD/PopUps", "component": "Game.PopUpManager",
//                                   "method": "TimerStop_Resume"}]}
// Each call runs a method registered by name (Registry's Method) on the target
// object's first component of the named type; with no "component", on its first
// component that has such a method. A call that finds no method logs an error.
// onClick.Clear() leaves the calls bound in data in place.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A method bound to a click in scene data.
struct BoundCall {
  Ref<GameObject> target;
  std::string component;  // a registered type name; empty: any component with the method
  std::string method;

  template <class S>
  static void Describe(S& s) {
    s.Field("target", &BoundCall::target);
    s.Field("component", &BoundCall::component);
    s.Field("method", &BoundCall::method);
  }
};

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onBeginDrag;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onEndDrag;

  // A click without a pointer (tests, tools): nothing unless active, enabled and interactable.
  void Press();

  const std::vector<BoundCall>& boundCalls() const { return m_BoundCalls; }
  void AddBoundCall(BoundCall call) { m_BoundCalls.push_back(std::move(call)); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  template <class S>
  static void Describe(S& s) {
    Selectable::Describe(s);
    s.Field("onClick", &Button::m_BoundCalls);
  }

 private:
  void RunBoundCalls();

  std::vector<BoundCall> m_BoundCalls;
};

}  // namespace Engine
