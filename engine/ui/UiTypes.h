#pragma once
// The widget layer in one include, and its registration for scene data.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// Registers "RectTransform", "Canvas", "CanvasGroup", "Image", "Text",
// "TextPro", "Button", "Slider" and "Toggle" for scene data. Called once from
// the engine's type registration (calling it again is harmless).
void RegisterUiTypes();

}  // namespace Engine
