/*
 * Keeps a canvas registered with the event system, lays out its widget tree and answers which
 * canvas governs an object's drawing order. Layout records the screen size and scale it worked
 * with, and LayoutIfScreenChanged compares against that record to skip needless work. Walks up the
 * parents tell root canvases from nested ones.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Canvas::Canvas() {
  // A canvas made without a runtime stays unregistered: m_System remains null, and the destructor
  // then has nothing to undo.
  if (Runtime::HasCurrent()) {
    m_System = &Runtime::Current().Service<EventSystem>();
    m_System->m_Canvases.push_back(this);
  }
}

Canvas::~Canvas() {
  // The event system nulls m_System in its own destructor, so either of the two may be destroyed
  // first.
  if (m_System != nullptr) std::erase(m_System->m_Canvases, this);
}

RenderMode Canvas::ReadRenderMode(const Json& value) {
  if ((value.is_string() && value.get<std::string>() == "ScreenSpaceOverlay") ||
      (value.is_number_integer() && value.get<int>() == 0))
    return RenderMode::ScreenSpaceOverlay;
  if ((value.is_string() && value.get<std::string>() == "ScreenSpaceCamera") ||
      (value.is_number_integer() && value.get<int>() == 1))
    return RenderMode::ScreenSpaceCamera;
  throw DataError("only the \"ScreenSpaceOverlay\" (0) and \"ScreenSpaceCamera\" (1) render modes are supported");
}

void Canvas::setScaleFactor(float scale) {
  // NaN needs its own test because it compares false with everything and would pass the scale <= 0
  // check.
  if (std::isnan(scale) || scale <= 0 || scale == m_ScaleFactor) return;
  m_ScaleFactor = scale;
  // Without an object there is nothing to lay out yet; Awake does the first layout with the stored
  // scale.
  if (gameObject() != nullptr) Layout();
}

bool Canvas::isRootCanvas() const {
  // Asked by layout and the event system every frame: the walk up the
  // hierarchy runs again only after the object structure changed.
  const std::uint64_t now = StructureVersion::Current();
  if (m_RootFoundAt == now) return m_IsRoot;
  m_IsRoot = true;
  for (const GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent())
    if (go->GetComponent<Canvas>() != nullptr) {
      m_IsRoot = false;
      break;
    }
  m_RootFoundAt = now;
  return m_IsRoot;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  // The walk goes on past the first canvas found, so the last one assigned is the top-most.
  for (const GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent())
    if (Canvas* c = go->GetComponent<Canvas>()) top = c;
  return top;
}

Vector2 Canvas::screenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int Canvas::SortingOrderOf(const GameObject& object) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    const Canvas* c = go->GetComponent<Canvas>();
    // A nested canvas without overrideSorting is passed over. With order 5 below a root of order
    // 2, its widgets get 2, or 5 once it overrides.
    if (c != nullptr && (c->m_OverrideSorting || c->isRootCanvas())) return c->m_SortingOrder;
  }
  return 0;
}

void Canvas::Layout() {
  RectTransform::On(*gameObject()).Relayout();
  m_LaidOutScreen = screenSize();
  m_LaidOutScale = m_ScaleFactor;
}

void Canvas::LayoutIfScreenChanged() { LayoutIfScreenChanged(screenSize()); }

void Canvas::LayoutIfScreenChanged(Vector2 screen) {
  if (gameObject() == nullptr) return;
  // The recorded size starts at -1, -1, which no real screen matches, so a canvas not yet laid out
  // passes this test.
  if (screen == m_LaidOutScreen && m_ScaleFactor == m_LaidOutScale) return;
  if (isRootCanvas()) Layout();
}

void Canvas::Awake() { Layout(); }

}  // namespace Engine
