#pragma once
// Spawning by template without holding a pool: Spawner finds (or makes) the
// pool of a template by the template's name and spawns from it, and takes an
// instance back through the pool its name leads to ("Coin (3)" -> "Coin").
// SpawnerBreeder is the registry of pools by name from which Spawner takes
// them. Everything is static and runs on the main thread; the pools hold weak
// references, so instances of a runtime that has ended read as absent.
//
// Faults it guards against:
//   - a template whose name is taken by a pool of a different template is
//     refused (spawns give null): two kinds of object never share a pool;
//   - Despawn of an object no listed pool made leaves it alone instead of
//     destroying it; an instance renamed since its spawn still goes back to
//     the pool that made it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "src/foundation/ComponentSingletonExt.h"
#include "src/foundation/SpawnerPool.h"

namespace BrevikSDKSlim {

class SpawnerBreeder : public ComponentSingletonExt<SpawnerBreeder> {
 public:
  static inline std::map<std::string, std::shared_ptr<SpawnerPool>> SpawnPoolDict;

  // The registered pool, or null.
  static std::shared_ptr<SpawnerPool> Get(const std::string& i_PoolName);
  // A new pool, registered; null when the name is already taken.
  static std::shared_ptr<SpawnerPool> Create(const std::string& i_PoolName, const nlohmann::json& i_Template);
  static void Remove(const std::string& i_PoolName);
  static void RemoveAll();
};

class Spawner : public ComponentSingletonExt<Spawner> {
 public:
  static inline std::map<std::string, std::shared_ptr<SpawnerPool>> PoolList;

  static Engine::GameObject* CreateSpawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                         const Engine::Quaternion& i_Rotation);
  static Engine::GameObject* CreateSpawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                         const Engine::Quaternion& i_Rotation,
                                         const SpawnerPool::SpawnedAction& i_SpawnedAction);
  // Back to the pool that made it; false, leaving the object as it is, when
  // none of the listed pools did.
  static bool Despawn(Engine::GameObject* i_Object);
  static void Prespawn(const nlohmann::json& i_Template, int i_Count);

  // The template's pool, found or made and listed under the template's name;
  // null for a template without a name or one whose name another template's
  // pool holds.
  static std::shared_ptr<SpawnerPool> PoolOf(const nlohmann::json& i_Template);
  // The pool key of an instance name: the text before " (" of its last "(";
  // empty when there is none.
  static std::string PoolKeyOf(std::string_view i_InstanceName);
};

}  // namespace BrevikSDKSlim
