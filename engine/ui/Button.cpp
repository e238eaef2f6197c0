#include "engine/ui/Button.h"

#include "engine/core/Logger.h"
#include "engine/core/Registry.h"

namespace Engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A bound call may destroy the button: its events are not raised then.
  const Ref<Button> self(this);
  RunBoundCalls();
  if (self && !IsDestroyPending()) onClick.Raise();
}

namespace {

// Runs a method registered by name; true when the object's type has it (a
// method that throws is reported, and counts as found).
bool InvokeOn(Component& component, const std::string& method) {
  try {
    return Registry::Get().InvokeMethod(component, method);
  } catch (...) {
    ReportCallbackException("button call");
    return true;
  }
}

}  // namespace

void Button::RunBoundCalls() {
  const Registry& registry = Registry::Get();
  // By index: a call may bind more calls; they run from the next click on.
  const std::size_t count = m_BoundCalls.size();
  for (std::size_t i = 0; i < count; ++i) {
    const BoundCall call = m_BoundCalls[i];
    GameObject* target = call.target.get();
    const TypeInfo* type = call.component.empty() ? nullptr : registry.Find(call.component);
    bool called = false;
    // By index too: the called method may add components (it runs last).
    for (std::size_t c = 0; target != nullptr && c < target->components().size() && !called; ++c) {
      Component& component = *target->components()[c];
      if (component.IsDestroyPending()) continue;
      if (type == nullptr && !call.component.empty()) break;  // an unknown type name
      if (type != nullptr) {
        if (!type->isInstance(component)) continue;
        called = InvokeOn(component, call.method);
        break;
      }
      called = InvokeOn(component, call.method);
    }
    if (!called)
      Logger::Default().LogError("Button \"" + gameObject()->name() + "\": no method \"" + call.method + "\"" +
                                 (call.component.empty() ? "" : " on " + call.component) + " of " +
                                 (target != nullptr ? "\"" + target->name() + "\"" : "a missing object"));
    if (IsDestroyPending()) return;
  }
}

void Button::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  onPointerDown.Raise(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
  Selectable::OnPointerUp(data);
  onPointerUp.Raise(data);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
void Button::OnBeginDrag(const PointerEventData& data) { onBeginDrag.Raise(data); }
void Button::OnDrag(const PointerEventData& data) { onDrag.Raise(data); }
void Button::OnEndDrag(const PointerEventData& data) { onEndDrag.Raise(data); }

}  // namespace Engine
