#pragma once
#include "engine/core/Object.h"

namespace Engine {

// A settings asset: data loaded from a JSON file under the content folder's
// assets, shared by the whole app and owned by the runtime.
class ScriptableObject : public Object {
 public:
  ScriptableObject() = default;
};

}  // namespace Engine
