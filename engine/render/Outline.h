#pragma once
// An outline highlight as data: an enabled switch, a colour and a width. Nothing
// is drawn; game code turns it on and off and tests read it.
//
// Scene data: {"type": "Outline", "enabled": false, "color": [1, 0.8, 0, 1], "width": 4}
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Outline final : public Behaviour {
 public:
  Outline() = default;

  Color color() const { return m_Color; }
  void setColor(const Color& color) { m_Color = color; }
  // In pixels, never negative.
  float width() const { return m_Width; }
  void setWidth(float width);

  template <class S>
  static void Describe(S& s) {
    s.Field("color", &Outline::m_Color);
    s.template Property<float>("width", [](Outline& o, float width) { o.setWidth(width); });
  }

 private:
  Color m_Color = Color::white();
  float m_Width = 2;
};

}  // namespace Engine
