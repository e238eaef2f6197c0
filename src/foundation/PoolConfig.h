#pragma once
// The data of the object pools: the pool kinds, the settings of one kind, a
// list of pooled scene objects, and the three dictionaries keyed by kind that
// the pool manager keeps (all in insertion order, so set-up walks the kinds in
// the order the scene lists them).
//
// Scene data of a kind's settings (object templates are JSON object
// descriptions, as scene files hold them; an entry of TemplateList may be null):
//   {"UseList": false, "Template": {"name": "CoinUI", "components": [...]},
//    "TemplateList": [], "InitialQuantity": 10}
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "src/foundation/SerializationDictionary.h"

namespace BrevikSDKSlim {

// The pool kinds. The enumerator text names a kind's holder object and
// prefixes its pooled objects' names ("CoinUI Pool 0"). Only CoinUI is used.
enum class ePoolType { CoinUI = 0, Enenmy = 1 };

// The enumerator text of a kind; the number in decimal for a value outside it.
std::string ToString(ePoolType type);

struct PoolConfig {
  bool UseList = false;                    // draw from TemplateList instead of Template
  Engine::Json Template;                   // used when UseList is false; null: unset
  std::vector<Engine::Json> TemplateList;  // used when UseList is true; null entries are skipped
  int InitialQuantity = 0;                 // pre-warm passes

  template <class S>
  static void Describe(S& s) {
    s.Field("UseList", &PoolConfig::UseList);
    s.Field("Template", &PoolConfig::Template);
    s.Field("TemplateList", &PoolConfig::TemplateList);
    s.Field("InitialQuantity", &PoolConfig::InitialQuantity);
  }
};

// One list of scene objects.
struct SceneObjectList {
  std::vector<Engine::Ref<Engine::GameObject>> List;

  SceneObjectList() = default;
  explicit SceneObjectList(std::vector<Engine::Ref<Engine::GameObject>> list) : List(std::move(list)) {}

  template <class S>
  static void Describe(S& s) {
    s.Field("List", &SceneObjectList::List);
  }
};

using DictionaryPoolTypeListPoolConfig = SerializedDictionary<ePoolType, PoolConfig>;
using DictionaryPoolTypeListSceneObject = SerializedDictionary<ePoolType, SceneObjectList>;
using DictionaryPoolTypeListTransform = SerializedDictionary<ePoolType, Engine::Ref<Engine::Transform>>;

}  // namespace BrevikSDKSlim
