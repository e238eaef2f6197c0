#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

// The app's built-in settings assets (content/assets).
class Resources {
 public:
  // Every asset of type T under the folder ("" for all); loads them when none of
  // that type is loaded yet.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder = "") {
    return Runtime::Current().LoadAllAssets<T>(folder);
  }
  // Every asset of type T loaded so far, without loading any.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll() {
    return Runtime::Current().LoadedAssets<T>();
  }
};

}  // namespace Engine
