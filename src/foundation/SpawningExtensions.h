/*
 * Static shorthands that pass spawn, prespawn and despawn calls straight on to Spawner, which
 * picks the pool by name, plus a null-tolerant test of an object's active flag. Nothing is stored
 * here.
 */
#pragma once
// Spawning written on the template or the instance, forwarding to Spawner.
#include "src/foundation/Spawner.h"

namespace BrevikSDKSlim {

class SpawningExtensions {
 public:
  SpawningExtensions() = delete;

  static Engine::GameObject* Spawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                   const Engine::Quaternion& i_Rotation) {
    // Can be null, for instance when the template has no name or its name is held by another
    // template's pool.
    return Spawner::CreateSpawn(i_Template, i_Position, i_Rotation);
  }
  static Engine::GameObject* Spawn(const nlohmann::json& i_Template, const Engine::Vector3& i_Position,
                                   const Engine::Quaternion& i_Rotation,
                                   const SpawnerPool::SpawnedAction& i_SpawnedAction) {
    return Spawner::CreateSpawn(i_Template, i_Position, i_Rotation, i_SpawnedAction);
  }
  static void PreSpawn(const nlohmann::json& i_Template, int i_Count) { Spawner::Prespawn(i_Template, i_Count); }
  // False means that no listed pool made the object and it is still as it was, so the caller keeps
  // responsibility for it.
  static bool Despawn(Engine::GameObject* i_Object) { return Spawner::Despawn(i_Object); }
};

class SceneObjectExtensions {
 public:
  SceneObjectExtensions() = delete;

  // Present and active in its own flag.
  static bool IsActive(const Engine::GameObject* i_Object) { return i_Object != nullptr && i_Object->activeSelf(); }
};

}  // namespace BrevikSDKSlim
