/*
 * Works out one tint from a widget's state and puts it on the target graphic. Setters, pointer
 * calls and enable or disable store their part of the state first and then call UpdateTransition,
 * which reads it all afresh, so it keeps no memory of earlier tints.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

SelectableTransition Selectable::ReadTransition(const Json& value) {
  if (value == "None" || value == 0) return SelectableTransition::None;
  if (value == "ColorTint" || value == 1) return SelectableTransition::ColorTint;
  throw DataError("expected a transition: \"None\" or \"ColorTint\" (or 0, 1)");
}

void Selectable::setInteractable(bool interactable) {
  if (m_Interactable == interactable) return;
  m_Interactable = interactable;
  // Drops the press, so switching the widget back on doesn't bring back pressedColor.
  if (!interactable) m_Pressed = false;
  UpdateTransition();
}

bool Selectable::IsInteractable() const {
  // Without a game object there are no groups to ask, so the own switch alone decides.
  return m_Interactable && (gameObject() == nullptr || CanvasGroup::AllowsInteraction(*gameObject()));
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  m_TargetGraphic = graphic;
  UpdateTransition();
}

void Selectable::setTransition(SelectableTransition transition) {
  m_Transition = transition;
  UpdateTransition();
}

void Selectable::setNormalColor(const Color& color) {
  m_NormalColor = color;
  UpdateTransition();
}

void Selectable::setPressedColor(const Color& color) {
  m_PressedColor = color;
  UpdateTransition();
}

void Selectable::setDisabledColor(const Color& color) {
  m_DisabledColor = color;
  UpdateTransition();
}

RectTransform* Selectable::rectTransform() const { return &RectTransform::On(*gameObject()); }

void Selectable::UpdateTransition() {
  Graphic* graphic = m_TargetGraphic.get();
  // After a change to None the graphic keeps the tint it was last given.
  if (graphic == nullptr || m_Transition != SelectableTransition::ColorTint) return;
  // Disabled wins over pressed: a held widget whose canvas group stops interaction gets
  // disabledColor, although m_Pressed stays true.
  const Color tint = !IsInteractable() ? m_DisabledColor : (m_Pressed ? m_PressedColor : m_NormalColor);
  graphic->CrossFadeColor(tint);
}

bool Selectable::AcceptsPointer() const { return isActiveAndEnabled() && IsInteractable(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  m_Pressed = true;
  UpdateTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  m_Pressed = false;
  UpdateTransition();
}

void Selectable::Awake() {
  RectTransform::On(*gameObject());
  // Only fills a gap; a graphic from scene data or an earlier setter stays.
  if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
  UpdateTransition();
}

void Selectable::OnEnable() {
  RectTransform::On(*gameObject()).Sync();
  UpdateTransition();
}

void Selectable::OnDisable() {
  m_Pressed = false;
  UpdateTransition();
}

}  // namespace Engine
