/*
 * Turns layer names into a mask by OR-ing one bit per known name, so repeats change nothing;
 * layers 0 and 2 give 5.
 */
#include "engine/physics/LayerMasks.h"

#include "engine/core/LayerMask.h"

namespace Engine {

int GetLayerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace Engine
