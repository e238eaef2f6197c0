/*
 * Registers each graphic with the current runtime's event system for its lifetime and answers hit
 * tests. Raycast settles eligibility through IsRaycastable, which also refreshes the cached chain,
 * then tests the point against the chain's rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Without a current runtime, m_System stays null and the destructor has nothing to unregister.
Graphic::Graphic() {
  if (Runtime::HasCurrent()) {
    m_System = &Runtime::Current().Service<EventSystem>();
    m_System->AddGraphic(this);
  }
}

Graphic::~Graphic() {
  if (m_System != nullptr) m_System->RemoveGraphic(this);
}

void Graphic::Awake() { RectTransform::On(*gameObject()); }
void Graphic::OnEnable() { RectTransform::On(*gameObject()).Sync(); }

Color Graphic::displayedColor() const {
  // Channels multiply: alpha 0.8 with tint alpha 0.5 gives 0.4, and a group alpha of 0.5 then
  // makes it 0.2.
  Color c{m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b, m_Color.a * m_Tint.a};
  if (gameObject() != nullptr) c.a *= CanvasGroup::AlphaOf(*gameObject());
  return c;
}

RectTransform* Graphic::rectTransform() const { return &RectTransform::On(*gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

int Graphic::sortingOrder() const { return Canvas::SortingOrderOf(*gameObject()); }

// The canvas and group tests read the chain kept for the object (WidgetChain.h),
// without walking and casting every ancestor's components at each raycast.
bool Graphic::IsRaycastable() const {
  const GameObject* go = gameObject();
  if (!m_RaycastTarget || go == nullptr || IsDestroyPending() || !isActiveAndEnabled()) return false;
  m_Chain.Refresh(*go);
  return m_Chain.UnderEnabledCanvas() && m_Chain.GroupsAllowRaycasts();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!IsRaycastable()) return false;
  // This rect is current only because IsRaycastable has just refreshed the chain; without one,
  // rectTransform() finds or adds it.
  const RectTransform* rect = m_Chain.rect();
  return (rect != nullptr ? rect : rectTransform())->Contains(screenPoint);
}

}  // namespace Engine
