#pragma once
// An image widget: a sprite, named (nothing is loaded or drawn), and how it
// fills its rect. fillAmount (0..1) is the part shown of a Filled image, along
// the fill method; the game drives countdown circles and fill bars with it.
//
// Scene data (defaults shown; enumerations by name or number):
//   {"type": "Image", "sprite": "", "color": [1, 1, 1, 1], "raycastTarget": true,
//    "imageType": "Simple", "fillMethod": "Radial360", "fillAmount": 1,
//    "fillOrigin": 0, "fillClockwise": true, "preserveAspect": false}
//   imageType: Simple, Sliced, Tiled, Filled (0..3)
//   fillMethod: Horizontal, Vertical, Radial90, Radial180, Radial360 (0..4)
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  const std::string& sprite() const { return m_Sprite; }
  void setSprite(std::string sprite) { m_Sprite = std::move(sprite); }
  ImageType type() const { return m_Type; }
  void setType(ImageType type) { m_Type = type; }
  FillMethod fillMethod() const { return m_FillMethod; }
  void setFillMethod(FillMethod method) { m_FillMethod = method; }
  // Kept within 0..1 (a value that is not a number is ignored).
  float fillAmount() const { return m_FillAmount; }
  void setFillAmount(float amount);
  int fillOrigin() const { return m_FillOrigin; }
  void setFillOrigin(int origin) { m_FillOrigin = origin; }
  bool fillClockwise() const { return m_FillClockwise; }
  void setFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
  bool preserveAspect() const { return m_PreserveAspect; }
  void setPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

  template <class S>
  static void Describe(S& s) {
    Graphic::Describe(s);
    s.Field("sprite", &Image::m_Sprite);
    s.template Property<Json>("imageType", [](Image& i, Json v) { i.m_Type = ReadType(v); });
    s.template Property<Json>("fillMethod", [](Image& i, Json v) { i.m_FillMethod = ReadFillMethod(v); });
    s.template Property<float>("fillAmount", [](Image& i, float v) { i.setFillAmount(v); });
    s.Field("fillOrigin", &Image::m_FillOrigin);
    s.Field("fillClockwise", &Image::m_FillClockwise);
    s.Field("preserveAspect", &Image::m_PreserveAspect);
  }

 private:
  static ImageType ReadType(const Json& value);
  static FillMethod ReadFillMethod(const Json& value);

  std::string m_Sprite;
  ImageType m_Type = ImageType::Simple;
  FillMethod m_FillMethod = FillMethod::Radial360;
  float m_FillAmount = 1;
  int m_FillOrigin = 0;
  bool m_FillClockwise = true;
  bool m_PreserveAspect = false;
};

}  // namespace Engine
