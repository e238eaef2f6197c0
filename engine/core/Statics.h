#pragma once
// Free functions in the shape game code expects of the engine's object API.
#include "engine/core/Runtime.h"

namespace Engine {

inline void Destroy(Object* object) { Runtime::Current().Destroy(object); }
inline void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Runtime::Current().FindObjectsOfType<T>(out, includeInactive);
  return out;
}

}  // namespace Engine
