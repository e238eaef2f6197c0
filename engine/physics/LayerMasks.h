#pragma once
// Layer masks from layer names, for ray casts. Bit n of a mask stands for layer n.
#include <initializer_list>
#include <string_view>

namespace Engine {

// The mask of the named layers; a name that no layer has adds nothing, so a
// mask of unknown names is 0 and matches nothing.
int GetLayerMask(std::initializer_list<std::string_view> names);

template <class... Names>
  requires(sizeof...(Names) > 0)
int GetLayerMask(const Names&... names) {
  return GetLayerMask({std::string_view(names)...});
}

}  // namespace Engine
