/*
 * Keeps one process-wide table of layer names, indexed by layer number, in which an empty string
 * marks an unnamed layer.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

using NameTable = std::array<std::string, LayerMask::k_LayerCount>;

NameTable BuiltInNames() {
  NameTable names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, so a call made during static initialization elsewhere still finds the
// built-in names.
NameTable& Names() {
  static NameTable names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty name would match slot 3 of the
  // built-in table. When two layers share a name, the lower number wins.
  if (name.empty()) return -1;
  const NameTable& names = Names();
  for (int i = 0; i < k_LayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= k_LayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= k_LayerCount) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = BuiltInNames(); }

}  // namespace Engine
