/*
 * Two lists of weak references carry the pool's state: every instance made, and those of them that
 * wait for reuse. A spawn pops the waiting list and builds from the template when that list yields
 * nothing usable; a despawn pushes the instance back and deactivates it. Being in the first list
 * is what counts as ownership, so an instance has to be recorded there before a despawn accepts
 * it.
 */
#include "src/foundation/SpawnerPool.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Transform.h"

namespace BrevikSDKSlim {

namespace {

// Compares by address in a linear scan. A reference to a destroyed object reads as null, so a null
// argument would match it; callers rule out null first.
bool Holds(const SpawnerPool::ObjectRefs& list, const Engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [object](const auto& ref) { return ref.get() == object; });
}

}  // namespace

SpawnerPool::SpawnerPool(std::string i_PoolName, nlohmann::json i_Template)
    : PoolName(std::move(i_PoolName)), SpawnObj(std::move(i_Template)) {}

Engine::GameObject* SpawnerPool::TakeWaiting() {
  // An instance destroyed by someone else tests absent and is skipped.
  while (!AvailableObjects.empty()) {
    Engine::GameObject* object = AvailableObjects.back().get();
    // Popped before the test, so a dead entry leaves the list too and the loop always comes to an
    // end.
    AvailableObjects.pop_back();
    if (object != nullptr && !object->IsDestroyPending()) return object;
  }
  return nullptr;
}

Engine::GameObject* SpawnerPool::Spawn(const Engine::Vector3& i_Position, const Engine::Quaternion& i_Rotation,
                                       const SpawnedAction& i_SpawnedAction) {
  Engine::GameObject* object = TakeWaiting();
  if (object == nullptr) {
    object = Engine::InstantiateTemplate(SpawnObj);
    if (object == nullptr) return nullptr;
    // The number is read before it is raised: the first instance of pool "Coin" is "Coin (0)", the
    // next "Coin (1)". A failed build has already returned and uses up no number.
    object->setName(PoolName + " (" + std::to_string(m_Created) + ")");
    ++m_Created;
    SpawnedObjects.emplace_back(object);
  }
  // A reused instance was deactivated by its despawn, so it is moved first and does not appear at
  // its old place.
  object->transform()->setPosition(i_Position);
  object->transform()->setRotation(i_Rotation);
  object->SetActive(true);
  if (i_SpawnedAction) i_SpawnedAction(object);
  return object;
}

bool SpawnerPool::Owns(const Engine::GameObject* i_Object) const {
  return i_Object != nullptr && Holds(SpawnedObjects, i_Object);
}

bool SpawnerPool::Despawn(Engine::GameObject* i_Object) {
  // Without the last test a second despawn would stack the instance twice, and two later spawns
  // would share one object.
  if (i_Object == nullptr || !Owns(i_Object) || Holds(AvailableObjects, i_Object)) return false;
  AvailableObjects.emplace_back(i_Object);
  i_Object->SetActive(false);
  return true;
}

void SpawnerPool::Prespawn(int i_Count) {
  // All are spawned before any goes back; returning each at once would make the loop reuse a
  // single instance. Waiting ones are taken first, so a count of 5 with two usable ones waiting
  // builds three.
  std::vector<Engine::GameObject*> made;
  for (int i = 0; i < i_Count; ++i)
    if (Engine::GameObject* object = Spawn(Engine::Vector3(0, 0, 0), Engine::IdentityRotation())) made.push_back(object);
  // Back through this pool itself, so a pool that was never listed by name
  // keeps what it made instead of losing it.
  for (Engine::GameObject* object : made) Despawn(object);
}

void SpawnerPool::DespawnList(const std::vector<Engine::GameObject*>* i_List) {
  if (i_List == nullptr || i_List->empty()) return;
  for (Engine::GameObject* object : *i_List) Despawn(object);
}

void SpawnerPool::DespawnAll() {
  // Copied first: nothing in a despawn changes the list, but a spawned action
  // of the caller could.
  const ObjectRefs all = SpawnedObjects;
  for (const auto& ref : all)
    if (Engine::GameObject* object = ref.get()) Despawn(object);
}

void SpawnerPool::ClearPool() {
  // Must come before the clearing, because Despawn recognises instances by SpawnedObjects.
  DespawnAll();
  AvailableObjects.clear();
  SpawnedObjects.clear();
}

std::vector<Engine::GameObject*> SpawnerPool::GetActiveSpawns() const {
  std::vector<Engine::GameObject*> active;
  for (const auto& ref : SpawnedObjects)
    if (Engine::GameObject* object = ref.get(); object != nullptr && object->activeSelf()) active.push_back(object);
  return active;
}

}  // namespace BrevikSDKSlim
