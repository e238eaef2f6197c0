/*
 * Tints a button's extra widgets from stored colours and passes pointer input on as events. Entry
 * i of a widget list belongs with entry i of its colour list, so the two must be kept in the same
 * order. The pointer handlers make no interactable check of their own before raising.
 */
#include "src/shell/ExtendedButton.h"

#include <cstddef>

namespace BrevikSDKSlim {
namespace {

// Alpha is multiplied too: (1, 0.5, 0, 1) times (0.5, 0.5, 0.5, 0.5) gives (0.5, 0.25, 0, 0.5), so
// a translucent disabled colour also fades the widget.
Engine::Color Multiply(const Engine::Color& a, const Engine::Color& b) {
  return Engine::Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The captured colour, greyed when the button cannot be used.
Engine::Color Shade(const Engine::Color& original, bool interactable, const Engine::Color& disabled) {
  return interactable ? original : Multiply(original, disabled);
}

}  // namespace

void ExtendedButton::SetInteractable(bool i_Value) {
  // Calling this base setter directly would leave the listed images and labels in their old
  // colours.
  setInteractable(i_Value);
  const Engine::Color disabled = disabledColor();
  const Engine::Image* own = m_OriginalImage.get();

  // Stops at the shorter list: with three images and two colours, the third image is not touched.
  for (std::size_t i = 0; i < m_Images.size() && i < m_ImagesOriginalColors.size(); ++i) {
    Engine::Image* image = m_Images[i].get();
    if (image == nullptr || (own != nullptr && image == own)) continue;
    image->setColor(Shade(m_ImagesOriginalColors[i], i_Value, disabled));
  }
  for (std::size_t i = 0; i < m_Texts.size() && i < m_TextsOriginalColors.size(); ++i) {
    if (Engine::Text* text = m_Texts[i].get()) text->setColor(Shade(m_TextsOriginalColors[i], i_Value, disabled));
  }
  // These labels have two colour lists that may differ in length, so each is checked inside the
  // loop; a label without an outline colour still gets its face colour.
  for (std::size_t i = 0; i < m_TextsTMP.size(); ++i) {
    Engine::TextPro* text = m_TextsTMP[i].get();
    if (text == nullptr) continue;
    if (i < m_TextsTMPOriginalColors.size()) text->setColor(Shade(m_TextsTMPOriginalColors[i], i_Value, disabled));
    if (i < m_TextsTMPOutlineOriginalColors.size())
      text->setOutlineColor(Shade(m_TextsTMPOutlineOriginalColors[i], i_Value, disabled));
  }
}

void ExtendedButton::OnPointerDown(const Engine::PointerEventData& data) {
  // The base runs first, so a listener that changes the button, say through
  // SetInteractable(false), is not overwritten by the press handling.
  Engine::Button::OnPointerDown(data);
  OnDownEvent.Raise(data);
  onDown.Raise();
}

void ExtendedButton::OnPointerUp(const Engine::PointerEventData& data) {
  Engine::Button::OnPointerUp(data);
  OnUpEvent.Raise(data);
  onUp.Raise();
}

// Unlike press and release, each drag handler raises a single event, so its listeners have to
// accept the pointer data.
void ExtendedButton::OnBeginDrag(const Engine::PointerEventData& data) {
  Engine::Button::OnBeginDrag(data);
  OnBeginDragEvent.Raise(data);
}

void ExtendedButton::OnDrag(const Engine::PointerEventData& data) {
  Engine::Button::OnDrag(data);
  OnDragEvent.Raise(data);
}

void ExtendedButton::OnEndDrag(const Engine::PointerEventData& data) {
  Engine::Button::OnEndDrag(data);
  OnEndDragEvent.Raise(data);
}

}  // namespace BrevikSDKSlim
