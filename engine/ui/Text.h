#pragma once
// Text labels. The text is kept exactly as given, rich-text tags included
// ("<color=#FF0>X2</color>" reads back the same); nothing is laid out or drawn.
// TextPro is the kind with an outline from its font material; both carry the
// outline colour and width so game code can grey either kind the same way.
//
// Scene data:
//   {"type": "Text", "text": "", "color": [1, 1, 1, 1], "raycastTarget": true,
//    "fontSize": 14, "outlineColor": [0, 0, 0, 1], "outlineWidth": 0, "richText": true}
//   "TextPro" takes the same fields.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return m_Text; }
  void setText(std::string text) { m_Text = std::move(text); }
  float fontSize() const { return m_FontSize; }
  void setFontSize(float size) { m_FontSize = size; }
  Color outlineColor() const { return m_OutlineColor; }
  void setOutlineColor(const Color& color) { m_OutlineColor = color; }
  float outlineWidth() const { return m_OutlineWidth; }
  void setOutlineWidth(float width) { m_OutlineWidth = width; }
  bool richText() const { return m_RichText; }
  void setRichText(bool rich) { m_RichText = rich; }

  template <class S>
  static void Describe(S& s) {
    Graphic::Describe(s);
    s.Field("text", &Text::m_Text);
    s.Field("fontSize", &Text::m_FontSize);
    s.Field("outlineColor", &Text::m_OutlineColor);
    s.Field("outlineWidth", &Text::m_OutlineWidth);
    s.Field("richText", &Text::m_RichText);
  }

 private:
  std::string m_Text;
  float m_FontSize = 14;
  Color m_OutlineColor = Color::black();
  float m_OutlineWidth = 0;
  bool m_RichText = true;
};

// The rich-text label kind.
class TextPro : public Text {};

}  // namespace Engine
