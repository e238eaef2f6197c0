#pragma once
// The base of widgets the player uses (buttons, sliders, toggles): an
// interactable switch, and a colour transition that tints its target graphic
// for its state: disabledColor while it cannot be used (its own switch or a
// canvas group above), pressedColor while a pointer holds it, else
// normalColor. The tint goes over the graphic's own colour (Graphic.h), which
// is left as it is.
//
// A selectable that is not interactable gets no press and no click, but still
// takes the pointer: a press on it reaches nothing behind it.
//
// The target graphic defaults to the Graphic on the same object. A subclass
// overriding Awake, OnEnable, OnDisable or a pointer call calls the base.
//
// Scene data (defaults shown; colours as [r, g, b] or [r, g, b, a]):
//   {"interactable": true, "targetGraphic": "path/to/object", "transition": "ColorTint",
//    "normalColor": [1, 1, 1, 1], "pressedColor": [0.784, 0.784, 0.784, 1],
//    "disabledColor": [0.784, 0.784, 0.784, 0.502]}
//   transition: "None" or "ColorTint" (0, 1)
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public MonoBehaviour, public PointerHandler {
 public:
  bool interactable() const { return m_Interactable; }
  void setInteractable(bool interactable);
  // The own switch and every canvas group above allow use.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
  void setTargetGraphic(Graphic* graphic);
  SelectableTransition transition() const { return m_Transition; }
  void setTransition(SelectableTransition transition);
  Color normalColor() const { return m_NormalColor; }
  void setNormalColor(const Color& color);
  Color pressedColor() const { return m_PressedColor; }
  void setPressedColor(const Color& color);
  Color disabledColor() const { return m_DisabledColor; }
  void setDisabledColor(const Color& color);

  // A pointer holds the widget down.
  bool isPressed() const { return m_Pressed; }
  RectTransform* rectTransform() const;

  // Puts the tint for the current state on the target graphic.
  void UpdateTransition();

  bool AcceptsPointer() const override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class S>
  static void Describe(S& s) {
    s.template Property<bool>("interactable", [](Selectable& x, bool v) { x.setInteractable(v); });
    s.Field("targetGraphic", &Selectable::m_TargetGraphic);
    s.template Property<Json>("transition", [](Selectable& x, Json v) { x.setTransition(ReadTransition(v)); });
    s.template Property<Color>("normalColor", [](Selectable& x, Color v) { x.setNormalColor(v); });
    s.template Property<Color>("pressedColor", [](Selectable& x, Color v) { x.setPressedColor(v); });
    s.template Property<Color>("disabledColor", [](Selectable& x, Color v) { x.setDisabledColor(v); });
  }

 private:
  static SelectableTransition ReadTransition(const Json& value);

  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  SelectableTransition m_Transition = SelectableTransition::ColorTint;
  Color m_NormalColor = Color::white();
  Color m_PressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color m_DisabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  bool m_Pressed = false;
};

}  // namespace Engine
