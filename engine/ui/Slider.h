#pragma once
// A slider: a value between minValue and maxValue (rounded to whole numbers
// with wholeNumbers). Every value given to it is clamped to the range; a change
// of the stored value raises onValueChanged with the new value, once. A press
// on the slider, and dragging it, set the value from the pointer's place along
// the slider's rect in its direction.
//
// fillRect and handleRect, when set, follow the value: along the slider's axis
// the fill's anchors span from the start to the value, and the handle's anchors
// sit at the value (the other axis keeps its data).
//
// Scene data (defaults shown):
//   {"type": "Slider", "minValue": 0, "maxValue": 1, "wholeNumbers": false, "value": 0,
//    "direction": "LeftToRight", "fillRect": "path", "handleRect": "path"}
//   direction: LeftToRight, RightToLeft, BottomToTop, TopToBottom (0..3)
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float minValue() const { return m_MinValue; }
  void setMinValue(float value);
  float maxValue() const { return m_MaxValue; }
  void setMaxValue(float value);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void setWholeNumbers(bool whole);
  SliderDirection direction() const { return m_Direction; }
  void setDirection(SliderDirection direction);

  float value() const { return m_Value; }
  void setValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  RectTransform* fillRect() const { return m_FillRect.get(); }
  void setFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return m_HandleRect.get(); }
  void setHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void Awake() override;

  template <class S>
  static void Describe(S& s) {
    Selectable::Describe(s);
    // The range goes straight in as the data is read; the value is set once all
    // of the object's data is in, so it is clamped to the range from data.
    s.Field("minValue", &Slider::m_MinValue);
    s.Field("maxValue", &Slider::m_MaxValue);
    s.Field("wholeNumbers", &Slider::m_WholeNumbers);
    s.template Property<float>("value", [](Slider& x, float v) { x.Set(v, false); });
    s.template Property<Json>("direction", [](Slider& x, Json v) { x.setDirection(ReadDirection(v)); });
    s.Field("fillRect", &Slider::m_FillRect);
    s.Field("handleRect", &Slider::m_HandleRect);
  }

 private:
  static SliderDirection ReadDirection(const Json& value);
  float ClampValue(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  SliderDirection m_Direction = SliderDirection::LeftToRight;
  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
};

}  // namespace Engine
