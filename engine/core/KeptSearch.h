#pragma once
// A search of the loaded scenes for the active object of type T that keeps its
// answer while the object structure is unchanged (StructureVersion), for code
// that asks every frame. A found object is kept while it stays active. "None"
// is kept only when no object of the type exists at all, active or not: an
// object switched on does not move the structure count, so an inactive one
// means searching again each time.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StructureVersion.h"

namespace Engine {

template <class T>
class KeptSearch {
 public:
  T* Find() {
    const std::uint64_t structure = StructureVersion::Current();
    if (structure == m_SeenAt) {
      if (T* found = m_Found.get(); found != nullptr && found->gameObject()->activeInHierarchy()) return found;
      if (m_NoneAtAll) return nullptr;
    }
    const Runtime& runtime = Runtime::Current();
    T* found = runtime.FindObjectOfType<T>();
    m_Found = found;
    m_NoneAtAll = found == nullptr && runtime.FindObjectOfType<T>(true) == nullptr;
    m_SeenAt = structure;
    return found;
  }

 private:
  Ref<T> m_Found;
  std::uint64_t m_SeenAt = 0;  // 0: nothing kept (the count starts at 1)
  bool m_NoneAtAll = false;
};

}  // namespace Engine
