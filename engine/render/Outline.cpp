#include "engine/render/Outline.h"

namespace Engine {

// Data may carry any number; a negative width would mean nothing to a renderer.
void Outline::setWidth(float width) { m_Width = width < 0 ? 0 : width; }

}  // namespace Engine
