/*
 * Holds an on/off state whose changes through Set update the graphic's alpha before listeners hear
 * of them.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::Set(bool on, bool notify) {
  if (on == m_IsOn) return;
  m_IsOn = on;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(m_IsOn);
}

void Toggle::setGraphic(Graphic* graphic) {
  m_Graphic = graphic;
  UpdateVisuals();
}

void Toggle::UpdateVisuals() {
  if (Graphic* g = m_Graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) setIsOn(!m_IsOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  // Scene data writes m_IsOn directly, bypassing Set, so the graphic is matched to it here.
  UpdateVisuals();
}

}  // namespace Engine
