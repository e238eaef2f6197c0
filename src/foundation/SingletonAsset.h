#pragma once
// A settings asset of which one instance per type is used: the first one loaded,
// else the first one found among the app's built-in assets.
#include <stdexcept>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/ScriptableObject.h"

namespace BrevikSDKSlim {

class MissingSettingsAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class SingletonAsset : public Engine::ScriptableObject {
 public:
  // The asset, or null when none of the type is loaded or built in.
  static T* Instance() {
    if (T* cached = s_Instance.get()) return cached;
    std::vector<T*> found = Engine::Resources::FindObjectsOfTypeAll<T>();
    if (found.empty()) found = Engine::Resources::LoadAll<T>("");
    if (!found.empty() && found.front() != nullptr) s_Instance = found.front();
    return s_Instance.get();
  }

  // The asset; a missing one is a clear error naming it, instead of a null that
  // a caller would trip over deep inside a manager.
  static T& Require() {
    if (T* asset = Instance()) return *asset;
    const std::string name = Engine::Registry::Get().NameOf(typeid(T));
    throw MissingSettingsAssetError("the settings asset " + name +
                                    " is missing: no asset of that type under content/assets");
  }

 private:
  static inline Engine::Ref<T> s_Instance;
};

}  // namespace BrevikSDKSlim
