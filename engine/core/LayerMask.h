#pragma once
// The table of the 32 object layers and their names. Layers are numbers on scene
// objects (GameObject::layer()); code that names a layer resolves it here.
// Main thread only, like the objects that carry the layers.
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
 public:
  static constexpr int k_LayerCount = 32;

  // The layer with this name, or -1 when no layer has it (the empty name included).
  static int NameToLayer(std::string_view name);
  // The name of a layer; empty for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name clears it). Throws std::out_of_range outside 0..31.
  static void SetLayerName(int layer, std::string name);
  // Puts the built-in names back and clears every other name.
  static void ResetNames();
};

}  // namespace Engine
