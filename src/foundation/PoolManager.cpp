/*
 * Keeps a stock of ready-made scene objects per kind and lends them out. Set-up either builds the
 * holders and the inactive stock from the pool definitions or takes over the objects already in
 * the scene. Each kind has an available and an active list: Dequeue moves an object from the first
 * to the second, creating one when the stock is empty, and Queue moves it back. Set-up must come
 * first, because hand-out and return look up the kind's lists and holder.
 */
#include "src/foundation/PoolManager.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "src/foundation/ExtensionMethods.h"

namespace BrevikSDKSlim {

std::string ToString(ePoolType type) {
  switch (type) {
    case ePoolType::CoinUI: return "CoinUI";
    case ePoolType::Enenmy: return "Enenmy";
  }
  return std::to_string(static_cast<int>(type));
}

namespace {

using ObjectRefs = std::vector<Engine::Ref<Engine::GameObject>>;

// Removes the first entry that refers to the object; false when none does.
bool RemoveFrom(ObjectRefs& list, const Engine::GameObject* object) {
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& ref) { return ref.get() == object; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Lets Queue recognise an object that has already been returned.
bool Holds(const ObjectRefs& list, const Engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [object](const auto& ref) { return ref.get() == object; });
}

bool IsSet(const Engine::Json& objectTemplate) { return !objectTemplate.is_null(); }

}  // namespace

// ---------------------------------------------------------------- set-up

void PoolManagerBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  const bool hasKinds = PoolItemsDefinition.count() > 0;
  // The stored holder fits when it has one child per defined kind; two kinds but a single child
  // lead to a full rebuild. Only the count is compared, not the names. An unset holder is tested
  // first, so it is never dereferenced.
  const bool storedHolderFits =
      PoolHolder && static_cast<std::size_t>(PoolHolder->childCount()) == PoolItemsDefinition.count();
  if (hasKinds && !storedHolderFits) {
    Prebake();
    return;
  }
  ClearLists();
  RebuildLists();
}

void PoolManagerBase::Start() { Singleton::Start(); }
void PoolManagerBase::OnDisable() { Singleton::OnDisable(); }

void PoolManagerBase::Prebake() {
  // Set-up only runs in the playing app, where the stored objects are always discarded.
  RemoveTransforms();
  // Must follow the removal, which destroys every child of this object and would take the new
  // holder with it.
  CreateTransforms();
}

void PoolManagerBase::RemoveTransforms() {
  Engine::Transform* own = transform();
  // Walks backwards so that destroying a child does not shift the indexes still to be visited.
  for (int i = own->childCount() - 1; i >= 0; --i)
    Engine::Runtime::Current().DestroyImmediate(own->GetChild(i)->gameObject());
  ClearLists();
}

// Empties just the lookup tables; the scene objects themselves stay, and so does the PoolHolder
// reference.
void PoolManagerBase::ClearLists() {
  ActiveObjects.Clear();
  AvailableObjects.Clear();
  PoolHolderType.Clear();
}

void PoolManagerBase::CreateTransforms() {
  Engine::GameObject* holder = Engine::GameObject::Create(k_PoolHolderName, transform());
  PoolHolder = holder->transform();
  for (const auto& entry : PoolItemsDefinition) {
    // Named copies rather than a structured binding: the lambda below captures
    // `kind`, and Clang before 16 cannot capture a structured binding.
    const ePoolType kind = entry.first;
    const auto& config = entry.second;
    const std::string kindText = ToString(kind);
    Engine::GameObject* kindHolder = Engine::GameObject::Create(kindText, holder->transform());
    // Has to be stored before the pre-warm loop, because Create finds the parent for new objects
    // through this table.
    PoolHolderType.Set(kind, kindHolder->transform());

    ObjectRefs list;
    // With UseList each pass makes one object per non-null template, so 10 passes over 3 templates
    // give 30 objects, and those of one pass share the same number in their name.
    for (int pass = 0; pass < config.InitialQuantity; ++pass) {
      auto make = [&](const Engine::Json& objectTemplate) {
        Engine::GameObject* made = Create(objectTemplate, kind);
        if (made == nullptr) return;
        made->SetActive(false);
        made->setName(kindText + " Pool " + std::to_string(pass));
        list.emplace_back(made);
      };
      if (config.UseList) {
        for (const Engine::Json& entry : config.TemplateList) make(entry);
      } else {
        make(config.Template);
      }
    }
    AvailableObjects.Set(kind, SceneObjectList(std::move(list)));
    // The empty entry is needed: hand-out and return look up the active list by kind and expect to
    // find it.
    ActiveObjects.Set(kind, SceneObjectList());
  }
}

void PoolManagerBase::RebuildLists() {
  for (const auto& entry : PoolItemsDefinition) {
    const ePoolType kind = entry.first;
    // The holder is found by name alone, so its name in the scene must equal the kind's text. When
    // none is found, the kind still gets its entries, with an empty stock.
    Engine::Transform* kindHolder = ExtensionMethods::FindDeepChild(transform(), ToString(kind));
    PoolHolderType.Set(kind, kindHolder);
    ObjectRefs list;
    if (kindHolder != nullptr) {
      for (int i = 0; i < kindHolder->childCount(); ++i) {
        Engine::Transform* child = kindHolder->GetChild(i);
        // Keeps the top-level holder from being listed as a pooled object should it sit directly
        // under the holder found.
        if (PoolHolder && child == PoolHolder.get()) continue;
        list.emplace_back(child->gameObject());
      }
    }
    AvailableObjects.Set(kind, SceneObjectList(std::move(list)));
    ActiveObjects.Set(kind, SceneObjectList());
  }
}

// Rereads the lists from the scene without creating or destroying objects. Whatever sits under a
// kind's holder counts as available afterwards, and the active lists start empty.
void PoolManagerBase::CreateFromExistingTransforms() {
  ClearLists();
  RebuildLists();
}

Engine::GameObject* PoolManagerBase::Create(const Engine::Json& i_Template, ePoolType i_Type) {
  if (!IsSet(i_Template)) return nullptr;
  Engine::Transform* kindHolder = PoolHolderType.At(i_Type).get();
  return Engine::InstantiateTemplate(i_Template, kindHolder);
}

// The text is built on the first request for a kind and reused after that, so returning an object
// does not put the name together again.
const std::string& PoolManagerBase::ReturnedName(ePoolType i_Type) {
  if (const std::string* known = m_ReturnedNames.Find(i_Type)) return *known;
  m_ReturnedNames.Set(i_Type, ToString(i_Type) + " Pool ");
  return m_ReturnedNames.At(i_Type);
}

// ---------------------------------------------------------------- hand-out and return

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type) {
  Engine::GameObject* object = DequeueObject(i_type);
  if (object != nullptr) object->SetActive(true);
  return object;
}

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, Engine::Vector3 i_Position) {
  Engine::GameObject* object = DequeueObject(i_type);
  if (object == nullptr) return nullptr;
  // Placed before it is activated, so it does not appear for a moment at its old position.
  object->transform()->setPosition(i_Position);
  object->SetActive(true);
  return object;
}

Engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_Type) {
  const PoolConfig& config = PoolItemsDefinition.At(i_Type);
  ObjectRefs& available = AvailableObjects.At(i_Type).List;
  ObjectRefs& active = ActiveObjects.At(i_Type).List;

  // An object destroyed by someone else tests absent: it is dropped, never handed out.
  std::erase_if(available, [](const auto& ref) { return !ref; });

  Engine::GameObject* object = nullptr;
  if (!available.empty()) {
    // A list pool mixes objects of different templates, so one is picked at random. Otherwise they
    // are all alike and the last one is taken, which erases without moving other entries.
    const std::size_t index = config.UseList
                                  ? static_cast<std::size_t>(Random::Range(0, static_cast<int>(available.size())))
                                  : available.size() - 1;
    object = available[index].get();
    available.erase(available.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    const Engine::Json* objectTemplate = &config.Template;
    if (config.UseList) {
      // There is nothing to draw from an empty list, so the caller gets null.
      if (config.TemplateList.empty()) return nullptr;
      const int index = Random::Range(0, static_cast<int>(config.TemplateList.size()));
      objectTemplate = &config.TemplateList[static_cast<std::size_t>(index)];
    }
    object = Create(*objectTemplate, i_Type);
    // An unset template, or a null entry drawn from the list, ends here before anything is
    // recorded as active.
    if (object == nullptr) return nullptr;
    object->setName(ReturnedName(i_Type));
  }
  active.emplace_back(object);
  return object;
}

void PoolManagerBase::Queue(ePoolType i_Type, Engine::GameObject* i_Object) {
  if (i_Object == nullptr) return;
  ObjectRefs& available = AvailableObjects.At(i_Type).List;
  // The result is ignored on purpose of the flow: an object that was not listed as active is still
  // accepted into the stock.
  RemoveFrom(ActiveObjects.At(i_Type).List, i_Object);
  // A second return of the same object stops here; listed twice, it could be handed to two callers
  // at once.
  if (Holds(available, i_Object)) return;
  available.emplace_back(i_Object);
  Engine::Transform* moved = i_Object->transform();
  moved->SetParent(PoolHolderType.At(i_Type).get(), true);
  moved->setPosition(Engine::Vector3(0, 0, 0));
  moved->setRotation(Engine::IdentityRotation());
  i_Object->setName(ReturnedName(i_Type));
  i_Object->SetActive(false);
}

// Returns everything on loan, kind by kind. Queue changes only the lists inside the entries, not
// the dictionary being walked.
void PoolManagerBase::OnCoreLoop_Reset() {
  for (auto& [kind, objects] : ActiveObjects) {
    ObjectRefs& list = objects.List;
    // Queue removes each object from this list, so the walk always takes the last one.
    while (!list.empty()) {
      Engine::GameObject* object = list.back().get();
      // An object destroyed while on loan must be dropped here: Queue ignores null, so the list
      // would never shrink and the loop would not end.
      if (object == nullptr) {
        list.pop_back();
        continue;
      }
      Queue(kind, object);
    }
  }
}

}  // namespace BrevikSDKSlim
