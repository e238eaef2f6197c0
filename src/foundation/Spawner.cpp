#include "src/foundation/Spawner.h"

namespace BrevikSDKSlim {

// ---------------------------------------------------------------- registry

std::shared_ptr<SpawnerPool> SpawnerBreeder::Get(const std::string& i_PoolName) {
  const auto it = SpawnPoolDict.find(i_PoolName);
  return it != SpawnPoolDict.end() ? it->second : nullptr;
}

std::shared_ptr<SpawnerPool> SpawnerBreeder::Create(const std::string& i_PoolName, const nlohmann::json& i_Template) {
  if (SpawnPoolDict.contains(i_PoolName)) return nullptr;
  auto pool = std::make_shared<SpawnerPool>(i_PoolName, i_Template);
  SpawnPoolDict.emplace(i_PoolName, pool);
  return pool;
}

void SpawnerBreeder::Remove(const std::string& i_PoolName) { SpawnPoolDict.erase(i_PoolName); }

void SpawnerBreeder::RemoveAll() { SpawnPoolDict.clear(); }

// ---------------------------------------------------------------- spawning

std::string Spawner::PoolKeyOf(std::string_view i_InstanceName) {
  const std::size_t open = i_InstanceName.rfind('(');
  if (open == std::string_view::npos || open == 0) return {};
  return std::string(i_InstanceName.substr(0, open - 1));
}

std::shared_ptr<SpawnerPool> Spawner::PoolOf(const nlohmann::json& i_Template) {
  const auto nameIt = i_Template.is_object() ? i_Template.find("name") : i_Template.end();
  if (!i_Template.is_object() || nameIt == i_Template.end() || !nameIt->is_string()) return nullptr;
  const std::string key = nameIt->get<std::string>();
  if (key.empty()) return nullptr;
  std::shared_ptr<SpawnerPool> pool;
  if (const auto it = PoolList.find(key); it != PoolList.end()) pool = it->second;
  if (!pool) pool = SpawnerBreeder::Get(key);
  if (!pool) pool = SpawnerBreeder::Create(key, i_Template);
  if (!pool || pool->SpawnObj != i_Template) return nullptr;
  PoolList[key] = pool;
  return pool;
}

Engine::GameObject* Spawner::CreateSpawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                         const Engine::Quaternion& i_Rotation) {
  return CreateSpawn(i_Template, i_Position, i_Rotation, {});
}

Engine::GameObject* Spawner::CreateSpawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                         const Engine::Quaternion& i_Rotation,
                                         const SpawnerPool::SpawnedAction& i_SpawnedAction) {
  const std::shared_ptr<SpawnerPool> pool = PoolOf(i_Template);
  return pool ? pool->Spawn(i_Position, i_Rotation, i_SpawnedAction) : nullptr;
}

bool Spawner::Despawn(Engine::GameObject* i_Object) {
  if (i_Object == nullptr) return false;
  if (const auto it = PoolList.find(PoolKeyOf(i_Object->name())); it != PoolList.end() && it->second->Owns(i_Object))
    return it->second->Despawn(i_Object);
  for (const auto& [key, pool] : PoolList)
    if (pool->Owns(i_Object)) return pool->Despawn(i_Object);
  return false;
}

void Spawner::Prespawn(const nlohmann::json& i_Template, int i_Count) {
  if (const std::shared_ptr<SpawnerPool> pool = PoolOf(i_Template)) pool->Prespawn(i_Count);
}

}  // namespace BrevikSDKSlim
