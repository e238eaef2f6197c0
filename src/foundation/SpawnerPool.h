#pragma once
// One name-keyed pool of scene objects made from an object template. New
// instances are named "<PoolName> (<n>)", n counting every instance the pool
// has made, so the name leads back to the pool; despawned ones wait inactive
// on a stack and are reused first.
//
// The pool takes back only instances it made itself: anything else handed to
// Despawn is left alone, so a pool never swallows or deactivates an object
// that belongs elsewhere. ClearPool lets go of every instance (they stay in
// the scene, inactive) and numbering goes on from where it was, so a new
// instance never shares its name with one still in the scene.
//
// Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace BrevikSDKSlim {

class SpawnerPool {
 public:
  using SpawnedAction = std::function<void(Engine::GameObject*)>;
  using ObjectRefs = std::vector<Engine::Ref<Engine::GameObject>>;

  SpawnerPool(std::string i_PoolName, nlohmann::json i_Template);

  std::string PoolName;
  nlohmann::json SpawnObj;     // the object template
  ObjectRefs AvailableObjects;  // despawned, ready for reuse; the back is the top
  ObjectRefs SpawnedObjects;    // every instance made, in creation order, until ClearPool

  // The instance for this spawn, active, at the world position and rotation;
  // the action runs with it. Null when the template cannot be built (then
  // nothing changes).
  Engine::GameObject* Spawn(const Engine::Vector3& i_Position, const Engine::Quaternion& i_Rotation,
                            const SpawnedAction& i_SpawnedAction = {});
  // Puts one of this pool's instances back, inactive. False, with nothing
  // changed, for no object, one already waiting or one this pool did not make.
  bool Despawn(Engine::GameObject* i_Object);
  // Makes `count` instances at the origin and puts them back at once.
  void Prespawn(int i_Count);
  void DespawnList(const std::vector<Engine::GameObject*>* i_List);
  void DespawnAll();
  void ClearPool();
  // This pool's instances that are present and active in their own flag.
  std::vector<Engine::GameObject*> GetActiveSpawns() const;

  bool Owns(const Engine::GameObject* i_Object) const;
  // Instances made so far; the next one is numbered with this.
  std::size_t createdCount() const { return m_Created; }

 private:
  Engine::GameObject* TakeWaiting();

  std::size_t m_Created = 0;
};

}  // namespace BrevikSDKSlim
