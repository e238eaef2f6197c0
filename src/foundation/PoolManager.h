#pragma once
// The pool manager: reusable scene objects by pool kind, so that short-lived
// objects (the coins that fly into the HUD counter) are not created and
// destroyed each time.
//
// Object tree: the manager's object, its child "Pool Holder", one child per
// kind named by the kind's text, then the waiting objects of that kind. A
// handed-out object may be re-parented by its user; it goes back under its
// kind's holder when returned.
//
// At creation the manager either builds every kind afresh under a new holder
// (pre-warm) or adopts the pooled objects stored with the scene (a stored
// "Pool Holder" with exactly one child per kind). It hands objects out,
// creating new ones whenever a kind runs dry (there is no cap), takes them
// back, and OnCoreLoop_Reset returns every handed-out object (the game loop
// calls it at each level load). Waiting objects are inactive, handed-out ones
// active; an object is in at most one of its kind's two lists, and the pool
// never destroys a pooled object after set-up.
//
// Handing out and returning do not allocate once a kind's lists have grown to
// their working size (plain vectors; search and removal are linear, which
// suits pools of a few dozen objects).
//
// Scene data:
//   {"type": "BrevikSDKSlim.PoolManager",
//    "PoolItemsDefinition": {"keyData": [0], "valueData": [{<PoolConfig>}]},
//    "PoolHolder": "Managers/PoolManager/Pool Holder"}   (only when stored)
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "src/foundation/PoolConfig.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager> {
 public:
  static constexpr const char* k_PoolHolderName = "Pool Holder";

  DictionaryPoolTypeListPoolConfig PoolItemsDefinition;  // the kinds and their settings
  DictionaryPoolTypeListSceneObject ActiveObjects;       // per kind, handed out, in hand-out order
  DictionaryPoolTypeListSceneObject AvailableObjects;    // per kind, waiting in the pool
  Engine::Ref<Engine::Transform> PoolHolder;             // the "Pool Holder" object
  DictionaryPoolTypeListTransform PoolHolderType;        // per kind, its holder object

  template <class S>
  static void Describe(S& s) {
    Singleton<PoolManager>::Describe(s);
    s.Field("PoolItemsDefinition", &PoolManagerBase::PoolItemsDefinition);
    s.Field("PoolHolder", &PoolManagerBase::PoolHolder);
  }

  // Pool set-up, after the single-instance registration.
  void OnAwakeEvent() override;
  void Start() override;
  void OnDisable() override;
  void OnEnable() override {}

  // An object of the kind, active: the last one returned (or a random waiting
  // one with UseList), else a new one. Null when none can be made (no
  // template), and then nothing changes. A kind the pool does not define
  // throws std::out_of_range.
  Engine::GameObject* Dequeue(ePoolType i_type);
  // The same, placed at a world position before it is activated.
  Engine::GameObject* Dequeue(ePoolType i_type, Engine::Vector3 i_Position);
  // Returns an object to its kind's pool: under the kind's holder at the world
  // origin, unrotated, renamed "<kind> Pool ", inactive. An object already
  // waiting is left as it is; one the pool never handed out joins it.
  void Queue(ePoolType i_Type, Engine::GameObject* i_Object);

  // Returns every handed-out object of every kind, last handed out first.
  virtual void OnCoreLoop_Reset();

  // Whether the pool defines the kind (Dequeue and Queue may be used on it).
  bool HasPool(ePoolType i_Type) const { return AvailableObjects.ContainsKey(i_Type); }

  // ---- set-up steps
  // Discards every child of the manager's object and builds the pools anew.
  void Prebake();
  // Builds "Pool Holder", one holder per kind and the pre-warmed objects.
  void CreateTransforms();
  // Destroys at once every child of the manager's object, then ClearLists.
  void RemoveTransforms();
  void ClearLists();
  // Adopts the children of each kind's holder as its waiting objects.
  void RebuildLists();
  // ClearLists, then RebuildLists (a set-up command; nothing calls it at run time).
  void CreateFromExistingTransforms();

 private:
  Engine::GameObject* DequeueObject(ePoolType i_Type);
  // An instance of a template under the kind's holder; null for an unset one.
  Engine::GameObject* Create(const Engine::Json& i_Template, ePoolType i_Type);
  // "<kind> Pool ", kept per kind so that returning an object does not build a string.
  const std::string& ReturnedName(ePoolType i_Type);

  SerializedDictionary<ePoolType, std::string> m_ReturnedNames;
};

class PoolManager : public PoolManagerBase {};

}  // namespace BrevikSDKSlim
