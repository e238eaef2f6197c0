#pragma once
// The base of every visible widget: a colour, and whether it takes the pointer
// (raycastTarget). Nothing is drawn; the colour a renderer would show is
// displayedColor(): the colour times the tint that a selectable's transition
// or a toggle put over it, with the alpha also times the canvas groups' alpha.
// Setting the colour never touches the tint, and the other way round.
//
// A graphic takes the pointer at a screen point when it is a raycast target,
// active and enabled, under an enabled Canvas, not below a canvas group that
// stops raycasts, and the point is inside its rect. Its alpha plays no part: a
// fully transparent image still takes the pointer.
//
// Every widget object has a RectTransform; one with default values is added
// when the data gives none, and the object is re-placed by its rect whenever
// the graphic becomes enabled. A subclass overriding Awake or OnEnable calls
// the base.
//
// Scene data: {"color": [1, 1, 1, 1], "raycastTarget": true}
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/ui/WidgetChain.h"

namespace Engine {

class Canvas;
class EventSystem;
class RectTransform;

class Graphic : public MonoBehaviour {
 public:
  Graphic();
  ~Graphic() override;

  Color color() const { return m_Color; }
  void setColor(const Color& color) { m_Color = color; }
  bool raycastTarget() const { return m_RaycastTarget; }
  void setRaycastTarget(bool target) { m_RaycastTarget = target; }

  // The tint over the colour (white when none); changes take effect at once.
  Color tintColor() const { return m_Tint; }
  void CrossFadeColor(const Color& tint) { m_Tint = tint; }
  void CrossFadeAlpha(float alpha) { m_Tint.a = alpha; }
  Color displayedColor() const;

  RectTransform* rectTransform() const;
  // The nearest Canvas at or above the object; null when none.
  Canvas* canvas() const;
  // The drawing order of the graphic's canvas (see Canvas::SortingOrderOf).
  int sortingOrder() const;

  // Whether the graphic can take the pointer at all, and at a screen point.
  bool IsRaycastable() const;
  bool Raycast(Vector2 screenPoint) const;

  void Awake() override;
  void OnEnable() override;

  template <class S>
  static void Describe(S& s) {
    s.Field("color", &Graphic::m_Color);
    s.Field("raycastTarget", &Graphic::m_RaycastTarget);
  }

 private:
  friend class EventSystem;
  Color m_Color = Color::white();
  Color m_Tint = Color::white();
  bool m_RaycastTarget = true;
  EventSystem* m_System = nullptr;  // null once the event system is gone
  mutable WidgetChain m_Chain;      // the raycast's canvases, groups and rect
};

}  // namespace Engine
