/*
 * Keeps one clamped value and mirrors it in the anchors of the fill and the handle. Code and
 * pointer input end in Set, which stores the value and moves the visuals before it raises the
 * event, so listeners see a slider already in step. Awake instead corrects the value without an
 * event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace Engine {

SliderDirection Slider::ReadDirection(const Json& value) {
  static const char* const k_Names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  // The index is both the place in k_Names and the enum value, so the two orders must match:
  // "RightToLeft" and 1 both give i = 1. A float such as 1.0 is refused.
  for (int i = 0; i < 4; ++i)
    if (value == k_Names[i] || (value.is_number_integer() && value.get<int>() == i))
      return static_cast<SliderDirection>(i);
  throw DataError("expected a direction: LeftToRight, RightToLeft, BottomToTop or TopToBottom (or 0..3)");
}

float Slider::ClampValue(float value) const {
  float v = Mathf::Clamp(value, m_MinValue, m_MaxValue);
  if (m_WholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  // NaN equals nothing, itself included, so the equality test below could not stop it.
  if (std::isnan(value)) return;
  const float clamped = ClampValue(value);
  // Compares after clamping: at value 1 in the range 0 to 1, setting 5 changes nothing and raises
  // nothing.
  if (clamped == m_Value) return;
  m_Value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(m_Value);
}

void Slider::setMinValue(float value) {
  if (value == m_MinValue) return;
  m_MinValue = value;
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::setMaxValue(float value) {
  if (value == m_MaxValue) return;
  m_MaxValue = value;
  Set(m_Value, true);
  // Set returns early when the value still fits, yet its fraction has moved: 5 sits at 0.5 of 0 to
  // 10 but at 0.25 of 0 to 20.
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
  if (whole == m_WholeNumbers) return;
  m_WholeNumbers = whole;
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::setDirection(SliderDirection direction) {
  m_Direction = direction;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  const float range = m_MaxValue - m_MinValue;
  // An empty or inverted range gives 0 instead of a division by zero.
  return range > 0 ? (m_Value - m_MinValue) / range : 0;
}

void Slider::setNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  // For a range of 10 to 20, a fraction of 0.25 gives 12.5, which wholeNumbers rounds to 13.
  setValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(fraction));
}

void Slider::setFillRect(RectTransform* rect) {
  m_FillRect = rect;
  UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
  m_HandleRect = rect;
  UpdateVisuals();
}

// At n = 0.3 the fill spans 0 to 0.3 and the handle sits at 0.3; reversed, they are 0.7 to 1 and
// 0.7.
void Slider::UpdateVisuals() {
  const int axis = m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reversed = m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
  const float n = normalizedValue();
  if (RectTransform* fill = m_FillRect.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    lo[axis] = reversed ? 1 - n : 0;
    hi[axis] = reversed ? 1 : n;
    fill->setAnchorMin(lo);
    fill->setAnchorMax(hi);
  }
  if (RectTransform* handle = m_HandleRect.get()) {
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - n : n;
    handle->setAnchorMin(lo);
    handle->setAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  if (!IsInteractable()) return;
  const Rect r = rectTransform()->rect();
  const Vector2 local = rectTransform()->ScreenToLocal(screen);
  const bool horizontal = m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft;
  const float extent = horizontal ? r.width : r.height;
  if (extent <= 0) return;
  // Local points are measured from the pivot, so the lower edge is subtracted: with width 200 and
  // a centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed. A drag past the
  // end gives a fraction outside 0 to 1, which setNormalizedValue clamps.
  float t = horizontal ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
  if (m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

void Slider::Awake() {
  Selectable::Awake();
  // Range fields from data bypass Set: with minValue 5 and no value given, the default 0 becomes 5
  // here.
  m_Value = ClampValue(m_Value);
  UpdateVisuals();
}

}  // namespace Engine
