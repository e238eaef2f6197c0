/*
 * Ties the type names written in scene data to their widget classes, so renaming a string here
 * breaks data that uses it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Registry.h"

namespace Engine {

void RegisterUiTypes() {
  Registry& r = Registry::Get();
  r.Component<RectTransform>("RectTransform");
  r.Component<Canvas>("Canvas");
  r.Component<CanvasGroup>("CanvasGroup");
  r.Component<Image>("Image");
  r.Component<Text>("Text");
  r.Component<TextPro>("TextPro");
  r.Component<Button>("Button");
  r.Component<Slider>("Slider");
  r.Component<Toggle>("Toggle");
}

}  // namespace Engine
