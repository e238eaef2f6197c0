// The runtime's lifecycle walks: the creation and enable steps of what becomes
// active, the disable steps of what stops being active, the start step, and
// destruction (at the frame's end or at once). See Runtime.h for where each
// runs in the frame.
#include <functional>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/MainThreadCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/StructureVersion.h"

namespace Engine {
namespace {

// Behaviours of a subtree in hierarchy order; with activeOnly, inactive objects
// and everything below them are left out.
void CollectBehaviours(GameObject& root, std::vector<Ref<MonoBehaviour>>& out, bool activeOnly) {
  if (activeOnly && !root.activeSelf()) return;
  for (const auto& c : root.components())
    if (c->isMonoBehaviour()) out.emplace_back(static_cast<MonoBehaviour*>(c.get()));
  for (const auto& child : root.children()) CollectBehaviours(*child, out, activeOnly);
}

}  // namespace

// ---------------------------------------------------------------- starts

void Runtime::RunStarts() {
  while (!m_PendingStarts.empty()) {
    std::vector<Ref<MonoBehaviour>> pending;
    pending.swap(m_PendingStarts);
    for (auto& ref : pending) {
      MonoBehaviour* b = ref.get();
      if (b == nullptr || b->m_Started || !b->m_EnableNotified || b->IsDestroyPending()) continue;
      b->m_Started = true;
      if (b->m_ActiveIndex >= 0) m_Enabled[static_cast<std::size_t>(b->m_ActiveIndex)].started = true;
      Guarded("Start", [&] { b->Start(); });
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void Runtime::OnComponentAttached(Component* component) {
  GameObject* go = component->gameObject();
  if (go->m_Loading || !component->isMonoBehaviour() || !go->activeInHierarchy()) return;
  auto* b = static_cast<MonoBehaviour*>(component);
  b->m_Awoken = true;
  Guarded("Awake", [&] { b->Awake(); });
  if (b->enabled() && !b->IsDestroyPending() && go->activeInHierarchy()) NotifyEnable(*b);
}

void Runtime::OnActiveChanged(GameObject* object) {
  for (const GameObject* go = object; go != nullptr; go = go->parent())
    if (go->m_Loading) return;
  if (object->activeInHierarchy()) Awaken(*object);
  else Deactivate(*object);
}

void Runtime::OnEnabledChanged(Behaviour* behaviour) {
  if (!behaviour->isMonoBehaviour()) return;
  auto* b = static_cast<MonoBehaviour*>(behaviour);
  if (!b->m_Awoken) return;
  if (b->enabled() && b->gameObject()->activeInHierarchy()) NotifyEnable(*b);
  else NotifyDisable(*b);
}

void Runtime::Awaken(GameObject& root) {
  ScratchList scratch(*this);
  std::vector<Ref<MonoBehaviour>>& list = scratch.list;
  CollectBehaviours(root, list, true);
  for (auto& ref : list) {
    MonoBehaviour* b = ref.get();
    if (b == nullptr || b->IsDestroyPending() || b->gameObject()->IsDestroyPending()) continue;
    if (!b->gameObject()->activeInHierarchy()) continue;
    if (!b->m_Awoken) {
      b->m_Awoken = true;
      Guarded("Awake", [&] { b->Awake(); });
      if (ref.get() == nullptr || b->IsDestroyPending() || b->gameObject()->IsDestroyPending()) continue;
    }
    if (b->enabled() && b->gameObject()->activeInHierarchy()) NotifyEnable(*b);
  }
}

void Runtime::Deactivate(GameObject& root) {
  ScratchList scratch(*this);
  std::vector<Ref<MonoBehaviour>>& list = scratch.list;
  CollectBehaviours(root, list, false);
  CompactAfter once(*this);  // a whole subtree disabled leaves one compaction, not one per behaviour
  for (auto& ref : list)
    if (MonoBehaviour* b = ref.get()) NotifyDisable(*b);
}

void Runtime::NotifyEnable(MonoBehaviour& b) {
  if (b.m_EnableNotified) return;
  b.m_EnableNotified = true;
  b.m_ActiveIndex = static_cast<int>(m_Enabled.size());
  m_Enabled.push_back(EnabledBehaviour{&b, b.m_Steps, b.m_Started});
  AddStepEntries(m_Enabled.size() - 1);
  if (!b.m_Started) m_PendingStarts.emplace_back(&b);
  Guarded("OnEnable", [&] { b.OnEnable(); });
}

void Runtime::NotifyDisable(MonoBehaviour& b) {
  if (!b.m_EnableNotified) return;
  b.m_EnableNotified = false;
  if (b.m_ActiveIndex >= 0) {
    m_Enabled[static_cast<std::size_t>(b.m_ActiveIndex)].behaviour = nullptr;
    m_EnabledHasGaps = true;
    b.m_ActiveIndex = -1;
  }
  StopRoutines(&b);
  Guarded("OnDisable", [&] { b.OnDisable(); });
  if (m_IterationDepth == 0 && m_EnabledHasGaps) CompactEnabled();
}

// ---------------------------------------------------------------- destruction

void Runtime::ForgetBehaviour(MonoBehaviour* behaviour) {
  const int index = behaviour->m_ActiveIndex;
  if (index >= 0 && static_cast<std::size_t>(index) < m_Enabled.size() &&
      m_Enabled[static_cast<std::size_t>(index)].behaviour == behaviour) {
    m_Enabled[static_cast<std::size_t>(index)].behaviour = nullptr;
    m_EnabledHasGaps = true;
  }
  behaviour->m_ActiveIndex = -1;
  m_Scheduler.ForgetOwner(behaviour);
  if (m_IterationDepth == 0 && m_EnabledHasGaps) CompactEnabled();
}

void Runtime::Destroy(Object* object) {
  RequireMainThread("Destroy");
  if (object == nullptr || object->m_DestroyPending) return;
  StructureVersion::Bump();  // lookups skip what is marked
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
      g.m_DestroyPending = true;
      for (const auto& c : g.components()) c->m_DestroyPending = true;
      for (const auto& child : g.children()) mark(*child);
    };
    mark(*go);
  } else if (dynamic_cast<Transform*>(object) != nullptr) {
    m_Logger.LogError("a Transform cannot be destroyed on its own; destroy its object instead");
    return;
  } else {
    object->m_DestroyPending = true;
  }
  m_DestroyQueue.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
  RequireMainThread("DestroyImmediate");
  if (object != nullptr) DestroyNow(object);
}

void Runtime::FlushDestroyed() {
  while (!m_DestroyQueue.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(m_DestroyQueue);
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyNow(o);
  }
  m_Scheduler.Sweep();
}

void Runtime::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Deactivate(*go);
    ScratchList scratch(*this);
    std::vector<Ref<MonoBehaviour>>& list = scratch.list;
    CollectBehaviours(*go, list, false);
    CompactAfter once(*this);
    for (auto& ref : list) {
      MonoBehaviour* b = ref.get();
      if (b == nullptr) continue;
      CancelInvokes(b, nullptr);
      StopRoutines(b);
      if (b->m_Awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
    }
    if (GameObject* parent = go->parent()) {
      parent->DetachChild(go).reset();
    } else if (Scene* scene = go->scene()) {
      scene->TakeRoot(go).reset();
    } else {
      delete go;
    }
    return;
  }
  if (auto* asset = dynamic_cast<ScriptableObject*>(object)) {
    m_Assets.Remove(asset);
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    if (component->isMonoBehaviour()) {
      auto* b = static_cast<MonoBehaviour*>(component);
      NotifyDisable(*b);
      CancelInvokes(b, nullptr);
      StopRoutines(b);
      if (b->m_Awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
    }
    if (GameObject* go = component->gameObject()) go->DetachComponent(component).reset();
    return;
  }
  delete object;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  RequireMainThread("DontDestroyOnLoad");
  if (object == nullptr) return;
  if (object->parent() != nullptr) {
    m_Logger.LogWarning("DontDestroyOnLoad only works for root objects");
    return;
  }
  Scene* scene = object->scene();
  if (scene == nullptr || scene == m_DontDestroyScene.get()) return;
  m_DontDestroyScene->AddRoot(scene->TakeRoot(object));
}

bool Runtime::IsMarkedDontDestroyOnLoad(const GameObject* object) const {
  return object != nullptr && object->scene() == m_DontDestroyScene.get();
}

}  // namespace Engine
