#pragma once
// A button that also announces its press, release and drags, and greys its
// extra images and labels when it is made non-interactable.
//
// Press: the button's own press handling (its tint, onPointerDown), then
// OnDownEvent with the pointer data, then onDown. Release: the same order with
// onPointerUp, OnUpEvent, onUp. Drag begin, drag and drag end raise
// OnBeginDragEvent, OnDragEvent and OnEndDragEvent. Every one of the seven
// starts with a handler that does nothing, so raising never needs a listener.
//
// Greying (SetInteractable) always starts from the colours captured with the
// scene, never from the widgets' current colours, so greying twice is greying
// once. The button's own image (m_OriginalImage) is left to the button's colour
// transition, even when it is also listed in m_Images.
//
// Scene data: the Button fields, plus
//   {"type": "BrevikSDKSlim.ExtendedButton", "m_OriginalImage": "path",
//    "m_Images": ["path", ...], "m_ImagesOriginalColors": [[r, g, b, a], ...],
//    "m_Texts": [...], "m_TextsOriginalColors": [...],
//    "m_TextsTMP": [...], "m_TextsTMPOriginalColors": [...], "m_TextsTMPOutlineOriginalColors": [...]}
// Each colour list is meant to be at least as long as its widget list; a
// widget without a captured colour, or an absent widget, is left alone.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrevikSDKSlim {

class ExtendedButton : public Engine::Button {
 public:
  using PointerEvent = Engine::Event<const Engine::PointerEventData&>;

  Engine::Event<> onDown = Engine::Event<>::WithEmptyHandler();
  Engine::Event<> onUp = Engine::Event<>::WithEmptyHandler();
  PointerEvent OnDownEvent = PointerEvent::WithEmptyHandler();
  PointerEvent OnUpEvent = PointerEvent::WithEmptyHandler();
  PointerEvent OnBeginDragEvent = PointerEvent::WithEmptyHandler();
  PointerEvent OnDragEvent = PointerEvent::WithEmptyHandler();
  PointerEvent OnEndDragEvent = PointerEvent::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    Engine::Button::Describe(s);
    s.Field("m_OriginalImage", &ExtendedButton::m_OriginalImage);
    s.Field("m_Images", &ExtendedButton::m_Images);
    s.Field("m_ImagesOriginalColors", &ExtendedButton::m_ImagesOriginalColors);
    s.Field("m_Texts", &ExtendedButton::m_Texts);
    s.Field("m_TextsOriginalColors", &ExtendedButton::m_TextsOriginalColors);
    s.Field("m_TextsTMP", &ExtendedButton::m_TextsTMP);
    s.Field("m_TextsTMPOriginalColors", &ExtendedButton::m_TextsTMPOriginalColors);
    s.Field("m_TextsTMPOutlineOriginalColors", &ExtendedButton::m_TextsTMPOutlineOriginalColors);
  }

  // Sets the button's interactable switch (its transition recolours its own
  // image) and colours the listed images and labels: their captured colours
  // when interactable, else those colours times the button's disabled colour.
  void SetInteractable(bool i_Value);

  Engine::Image* originalImage() const { return m_OriginalImage.get(); }

  void OnPointerDown(const Engine::PointerEventData& data) override;
  void OnPointerUp(const Engine::PointerEventData& data) override;
  void OnBeginDrag(const Engine::PointerEventData& data) override;
  void OnDrag(const Engine::PointerEventData& data) override;
  void OnEndDrag(const Engine::PointerEventData& data) override;

 private:
  Engine::Ref<Engine::Image> m_OriginalImage;
  std::vector<Engine::Ref<Engine::Image>> m_Images;
  std::vector<Engine::Color> m_ImagesOriginalColors;
  std::vector<Engine::Ref<Engine::Text>> m_Texts;
  std::vector<Engine::Color> m_TextsOriginalColors;
  std::vector<Engine::Ref<Engine::TextPro>> m_TextsTMP;
  std::vector<Engine::Color> m_TextsTMPOriginalColors;
  std::vector<Engine::Color> m_TextsTMPOutlineOriginalColors;
};

}  // namespace BrevikSDKSlim
