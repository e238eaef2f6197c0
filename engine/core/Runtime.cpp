#include "engine/core/Runtime.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/Logger.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenStore.h"

namespace Engine {
namespace {

Runtime* g_Current = nullptr;
constexpr double k_TimeEpsilon = 1e-9;
constexpr int k_MaxFixedStepsPerFrame = 50;

template <class F>
void Guarded(const char* where, F&& call) {
  try {
    call();
  } catch (...) {
    ReportCallbackException(where);
  }
}

// Behaviours of a subtree in hierarchy order; with activeOnly, inactive objects
// and everything below them are left out.
void CollectBehaviours(GameObject& root, std::vector<Ref<MonoBehaviour>>& out, bool activeOnly) {
  if (activeOnly && !root.activeSelf()) return;
  for (const auto& c : root.components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) out.emplace_back(b);
  for (const auto& child : root.children()) CollectBehaviours(*child, out, activeOnly);
}

Json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw DataError("cannot read " + path.string());
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    throw DataError(path.string() + ": not valid JSON: " + e.what());
  }
}

}  // namespace

// ---------------------------------------------------------------- lifetime

Runtime::Runtime(RuntimeSettings settings)
    : m_ContentDir(std::move(settings.contentDir)), m_Clock(std::move(settings.clock)) {
  if (!m_Clock) m_Clock = std::make_unique<VirtualClock>();
  m_Application.persistentDataPath = std::move(settings.dataDir);
  m_DontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  m_Tweens = std::make_unique<TweenStore>();
  m_Previous = g_Current;
  g_Current = this;
  TweenStore::SetCurrent(m_Tweens.get());
}

Runtime::~Runtime() {
  // Tear down as a scene unload would: every behaviour is disabled and destroyed.
  for (auto& scene : m_Scenes)
    while (!scene->roots().empty()) DestroyNow(scene->roots().back().get());
  while (!m_DontDestroyScene->roots().empty()) DestroyNow(m_DontDestroyScene->roots().back().get());
  m_Routines.clear();
  m_Invocations.clear();
  m_FrameSystems.clear();
  m_EarlySystems.clear();
  m_Services.clear();
  while (!m_ServiceOrder.empty()) m_ServiceOrder.pop_back();
  if (m_Prefs) {
    try {
      m_Prefs->Save();
    } catch (...) {
      ReportCallbackException("saving preferences");
    }
  }
  m_Tweens->Clear();
  TweenStore::SetCurrent(m_Previous != nullptr ? m_Previous->m_Tweens.get() : nullptr);
  g_Current = m_Previous;
}

Runtime& Runtime::Current() {
  if (g_Current == nullptr) throw std::logic_error("no engine runtime is running");
  return *g_Current;
}

bool Runtime::HasCurrent() { return g_Current != nullptr; }

PrefsStore& Runtime::prefs() {
  if (!m_Prefs) {
    const auto& folder = m_Application.persistentDataPath;
    if (folder.empty()) throw std::runtime_error("no data folder is set for the preferences store");
    m_Prefs = std::make_unique<PrefsStore>(folder / "prefs.sqlite", [](const std::string& message) {
      Logger::Default().LogError(message);
    });
  }
  return *m_Prefs;
}

TweenStore& Runtime::tweens() { return *m_Tweens; }

// ---------------------------------------------------------------- frames

void Runtime::Step() { RunFrame(m_Clock->NextFrame(m_Application.targetFrameRate)); }
void Runtime::Step(double unscaledSeconds) { RunFrame(unscaledSeconds); }

void Runtime::Run(int frames) {
  for (int i = 0; i < frames && !m_Application.quitRequested; ++i) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void Runtime::RunFrame(double unscaledSeconds) {
  m_InsideFrame = true;
  TimeState& t = m_Time;
  t.frameCount += 1;
  t.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.unscaledTime += unscaledSeconds;
  t.realtimeSinceStartup += unscaledSeconds;
  t.time += t.deltaTime;

  RunStarts();

  m_FixedAccumulator += t.deltaTime;
  const float frameDelta = t.deltaTime;
  for (int steps = 0; m_FixedAccumulator + k_TimeEpsilon >= t.fixedDeltaTime && t.fixedDeltaTime > 0; ++steps) {
    m_FixedAccumulator -= t.fixedDeltaTime;
    if (steps >= k_MaxFixedStepsPerFrame) continue;  // drop what a slow frame cannot catch up
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ForEachEnabled([](MonoBehaviour& b) { b.FixedUpdate(); });
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  RunSystems(m_EarlySystems);
  ForEachEnabled([](MonoBehaviour& b) { b.Update(); });
  RunRoutines(false);
  RunInvocations();
  ForEachEnabled([](MonoBehaviour& b) { b.LateUpdate(); });
  Guarded("tween update", [&] { m_Tweens->Update(t.deltaTime, t.unscaledDeltaTime); });
  RunSystems(m_FrameSystems);
  RunRoutines(true);
  DrainPosted();
  FlushDestroyed();
  m_InsideFrame = false;

  if (m_PendingSceneLoad >= 0) {
    const int index = std::exchange(m_PendingSceneLoad, -1);
    Guarded("scene load", [&] { DoLoadScene(index); });
  }
  RunAsyncSceneLoads();
  if (m_Application.quitRequested) RequestQuit();
}

// By index over a deque: a system may create a service that adds a system to the
// same list, and a deque keeps the running one in place while it grows.
void Runtime::RunSystems(std::deque<std::function<void(const TimeState&)>>& systems) {
  for (std::size_t i = 0; i < systems.size(); ++i) Guarded("frame system", [&] { systems[i](m_Time); });
}

void Runtime::RunStarts() {
  while (!m_PendingStarts.empty()) {
    std::vector<Ref<MonoBehaviour>> pending;
    pending.swap(m_PendingStarts);
    for (auto& ref : pending) {
      MonoBehaviour* b = ref.get();
      if (b == nullptr || b->m_Started || !b->m_EnableNotified || b->IsDestroyPending()) continue;
      b->m_Started = true;
      Guarded("Start", [&] { b->Start(); });
    }
  }
}

template <class F>
void Runtime::ForEachEnabled(F&& step) {
  ++m_IterationDepth;
  const std::size_t count = m_Enabled.size();
  for (std::size_t i = 0; i < count; ++i) {
    MonoBehaviour* b = m_Enabled[i];
    if (b == nullptr || !b->m_Started || b->IsDestroyPending()) continue;
    try {
      step(*b);
    } catch (...) {
      ReportCallbackException("frame step");
    }
  }
  if (--m_IterationDepth == 0 && m_EnabledHasGaps) CompactEnabled();
}

void Runtime::CompactEnabled() {
  std::erase(m_Enabled, nullptr);
  for (std::size_t i = 0; i < m_Enabled.size(); ++i) m_Enabled[i]->m_ActiveIndex = static_cast<int>(i);
  m_EnabledHasGaps = false;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::OnComponentAttached(Component* component) {
  GameObject* go = component->gameObject();
  if (go->m_Loading || !go->activeInHierarchy()) return;
  auto* b = dynamic_cast<MonoBehaviour*>(component);
  if (b == nullptr) return;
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
  auto* b = dynamic_cast<MonoBehaviour*>(behaviour);
  if (b == nullptr || !b->m_Awoken) return;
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
  for (auto& ref : list)
    if (MonoBehaviour* b = ref.get()) NotifyDisable(*b);
}

void Runtime::NotifyEnable(MonoBehaviour& b) {
  if (b.m_EnableNotified) return;
  b.m_EnableNotified = true;
  b.m_ActiveIndex = static_cast<int>(m_Enabled.size());
  m_Enabled.push_back(&b);
  if (!b.m_Started) m_PendingStarts.emplace_back(&b);
  Guarded("OnEnable", [&] { b.OnEnable(); });
}

void Runtime::NotifyDisable(MonoBehaviour& b) {
  if (!b.m_EnableNotified) return;
  b.m_EnableNotified = false;
  if (b.m_ActiveIndex >= 0) {
    m_Enabled[static_cast<std::size_t>(b.m_ActiveIndex)] = nullptr;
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
      m_Enabled[static_cast<std::size_t>(index)] == behaviour) {
    m_Enabled[static_cast<std::size_t>(index)] = nullptr;
    m_EnabledHasGaps = true;
  }
  behaviour->m_ActiveIndex = -1;
  for (auto& task : m_Routines) {
    if (task->owner != behaviour) continue;
    task->stopped = true;
    task->owner = nullptr;
  }
  if (m_IterationDepth == 0 && m_EnabledHasGaps) CompactEnabled();
}

void Runtime::Destroy(Object* object) {
  if (object == nullptr || object->m_DestroyPending) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
      g.m_DestroyPending = true;
      for (const auto& c : g.components()) c->m_DestroyPending = true;
      for (const auto& child : g.children()) mark(*child);
    };
    mark(*go);
  } else if (dynamic_cast<Transform*>(object) != nullptr) {
    Logger::Default().LogError("a Transform cannot be destroyed on its own; destroy its object instead");
    return;
  } else {
    object->m_DestroyPending = true;
  }
  m_DestroyQueue.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
  if (object != nullptr) DestroyNow(object);
}

void Runtime::FlushDestroyed() {
  while (!m_DestroyQueue.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(m_DestroyQueue);
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyNow(o);
  }
  std::erase_if(m_Routines, [](const std::unique_ptr<RoutineTask>& t) { return t->finished || t->stopped; });
  std::erase_if(m_Invocations, [](const Invocation& i) { return i.cancelled || !i.owner; });
}

void Runtime::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Deactivate(*go);
    ScratchList scratch(*this);
    std::vector<Ref<MonoBehaviour>>& list = scratch.list;
    CollectBehaviours(*go, list, false);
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
    std::erase_if(m_Assets, [&](const auto& a) { return a.get() == asset; });
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    if (auto* b = dynamic_cast<MonoBehaviour*>(component)) {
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
  if (object == nullptr) return;
  if (object->parent() != nullptr) {
    Logger::Default().LogWarning("DontDestroyOnLoad only works for root objects");
    return;
  }
  Scene* scene = object->scene();
  if (scene == nullptr || scene == m_DontDestroyScene.get()) return;
  m_DontDestroyScene->AddRoot(scene->TakeRoot(object));
}

bool Runtime::IsMarkedDontDestroyOnLoad(const GameObject* object) const {
  return object != nullptr && object->scene() == m_DontDestroyScene.get();
}

void Runtime::ForEachRoot(const std::function<void(GameObject&)>& visit) const {
  for (const auto& scene : m_Scenes)
    for (const auto& root : scene->roots()) visit(*root);
  for (const auto& root : m_DontDestroyScene->roots()) visit(*root);
}

GameObject* Runtime::FindByPath(std::string_view path) const {
  for (const auto& scene : m_Scenes)
    if (GameObject* found = scene->FindByPath(path)) return found;
  return m_DontDestroyScene->FindByPath(path);
}

// ---------------------------------------------------------------- scenes

Scene& Runtime::activeScene() {
  if (m_Scenes.empty()) m_Scenes.push_back(std::make_unique<Scene>("Untitled", -1));
  return *m_Scenes.front();
}

Scene& Runtime::CreateScene(const std::string& name) {
  for (auto& scene : m_Scenes)
    while (!scene->roots().empty()) DestroyNow(scene->roots().back().get());
  m_Scenes.clear();
  m_Scenes.push_back(std::make_unique<Scene>(name, -1));
  return *m_Scenes.front();
}

std::filesystem::path Runtime::BuildScenePath(int buildIndex) {
  if (m_BuildScenes.empty()) {
    const Json list = ReadJsonFile(m_ContentDir / "scenes" / "build.json");
    if (!list.contains("scenes") || !list["scenes"].is_array())
      throw DataError("scenes/build.json: expected {\"scenes\": [names]}");
    for (const auto& name : list["scenes"]) m_BuildScenes.push_back(name.get<std::string>());
  }
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildScenes.size()))
    throw DataError("no scene with build index " + std::to_string(buildIndex));
  return m_ContentDir / "scenes" / (m_BuildScenes[static_cast<std::size_t>(buildIndex)] + ".json");
}

int Runtime::sceneCountInBuildSettings() {
  try {
    BuildScenePath(0);
  } catch (const DataError&) {
  }
  return static_cast<int>(m_BuildScenes.size());
}

void Runtime::LoadScene(int buildIndex) {
  if (m_InsideFrame) m_PendingSceneLoad = buildIndex;
  else DoLoadScene(buildIndex);
}

void Runtime::LoadScene(const std::string& name) {
  sceneCountInBuildSettings();
  auto it = std::find(m_BuildScenes.begin(), m_BuildScenes.end(), name);
  if (it == m_BuildScenes.end()) throw DataError("no scene named " + name + " in scenes/build.json");
  LoadScene(static_cast<int>(it - m_BuildScenes.begin()));
}

void Runtime::DoLoadScene(int buildIndex) {
  const auto path = BuildScenePath(buildIndex);
  ReplaceScene(buildIndex, path, ReadJsonFile(path));
}

void Runtime::ReplaceScene(int buildIndex, const std::filesystem::path& path, const Json& data) {
  Scene& scene = CreateScene(data.value("name", path.stem().string()));
  scene.m_BuildIndex = buildIndex;
  InstantiateSceneData(scene, data, path.string());
}

// ---------------------------------------------------------------- asynchronous scene loads

SceneLoadOperation Runtime::LoadSceneAsync(const std::string& name) {
  AsyncSceneLoad load;
  load.byName = true;
  load.name = name;
  return QueueAsyncLoad(std::move(load));
}

SceneLoadOperation Runtime::LoadSceneAsync(int buildIndex) {
  AsyncSceneLoad load;
  load.buildIndex = buildIndex;
  return QueueAsyncLoad(std::move(load));
}

SceneLoadOperation Runtime::QueueAsyncLoad(AsyncSceneLoad load) {
  load.state = std::make_shared<SceneLoadOperation::State>();
  SceneLoadOperation operation(load.state);
  m_AsyncSceneLoads.push_back(std::move(load));
  return operation;
}

void Runtime::FinishAsyncSceneLoad(AsyncSceneLoad& load, std::string error) {
  if (!error.empty()) Logger::Default().LogError("asynchronous scene load failed: " + error);
  load.state->error = std::move(error);
  load.state->progress = 1.0f;
  load.state->done = true;
}

// Finds and parses the scene file; on failure the operation is finished with the error.
bool Runtime::ReadAsyncSceneLoad(AsyncSceneLoad& load) {
  try {
    if (load.byName) {
      sceneCountInBuildSettings();
      auto it = std::find(m_BuildScenes.begin(), m_BuildScenes.end(), load.name);
      if (it == m_BuildScenes.end()) throw DataError("no scene named " + load.name + " in scenes/build.json");
      load.buildIndex = static_cast<int>(it - m_BuildScenes.begin());
    }
    load.path = BuildScenePath(load.buildIndex);
    load.data = ReadJsonFile(load.path);
    if (!load.data.is_object()) throw DataError(load.path.string() + ": a scene file holds a JSON object");
  } catch (const std::exception& e) {
    FinishAsyncSceneLoad(load, e.what());
    return false;
  }
  load.read = true;
  load.state->progress = 0.9f;
  return true;
}

// One operation at a time, front first: failed reads drop out at once, the front
// one waits for its activation, and at most one scene is replaced per frame.
void Runtime::RunAsyncSceneLoads() {
  while (!m_AsyncSceneLoads.empty()) {
    AsyncSceneLoad& front = m_AsyncSceneLoads.front();
    if (!front.read && !ReadAsyncSceneLoad(front)) {
      m_AsyncSceneLoads.pop_front();
      continue;
    }
    if (!front.state->allowActivation) return;
    // Taken off the queue first: the new scene's creation steps may queue more loads.
    AsyncSceneLoad load = std::move(front);
    m_AsyncSceneLoads.pop_front();
    std::string error;
    try {
      ReplaceScene(load.buildIndex, load.path, load.data);
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown error while building " + load.path.string();
    }
    load.data = Json();
    FinishAsyncSceneLoad(load, std::move(error));
    return;
  }
}

namespace {

struct PendingEnable {
  Ref<MonoBehaviour> behaviour;
  bool enabled;
};

}  // namespace

void Runtime::InstantiateSceneData(Scene& scene, const Json& data, const std::string& source) {
  LoadContext ctx(&scene);
  std::vector<GameObject*> built;  // every object made here, roots first
  std::vector<GameObject*> roots;
  const Registry& registry = Registry::Get();

  std::function<GameObject*(const Json&, GameObject*)> build = [&](const Json& node, GameObject* parent) {
    if (!node.is_object()) throw DataError("an object entry must be a JSON object");
    std::unique_ptr<GameObject> owned(new GameObject(node.value("name", std::string("GameObject"))));
    GameObject* go = owned.get();
    go->m_Loading = true;
    built.push_back(go);
    if (parent != nullptr) {
      owned->m_Parent = parent;
      parent->m_Children.push_back(std::move(owned));
    } else {
      scene.AddRoot(std::move(owned));
      roots.push_back(go);
    }
    go->m_ActiveSelf = node.value("active", true);
    go->m_Layer = node.value("layer", 0);
    go->m_Tag = node.value("tag", std::string("Untagged"));
    if (node.contains("transform")) {
      const Json& t = node["transform"];
      Vector3 v;
      if (t.contains("position")) FieldCodec<Vector3>::Read(t["position"], v, ctx), go->transform()->setLocalPosition(v);
      if (t.contains("rotation")) FieldCodec<Vector3>::Read(t["rotation"], v, ctx), go->transform()->setLocalEulerAngles(v);
      if (t.contains("scale")) FieldCodec<Vector3>::Read(t["scale"], v, ctx), go->transform()->setLocalScale(v);
    }
    for (const Json& c : node.value("components", Json::array())) {
      // Errors name the object by its path in the scene.
      std::string where = go->name();
      for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) where = p->name() + "/" + where;
      try {
        const std::string type = c.value("type", std::string());
        const TypeInfo* info = registry.Find(type);
        if (info == nullptr || !info->isComponent) throw DataError("unknown component type \"" + type + "\"");
        Component* component = info->addTo(*go);
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->m_Enabled = c.value("enabled", true);
        ctx.setWhere(where);
        info->apply(*component, c, ctx);
        ctx.setWhere({});
      } catch (const std::exception& e) {
        throw DataError(where + ": " + e.what());
      }
    }
    for (const Json& child : node.value("children", Json::array())) build(child, go);
    return go;
  };

  try {
    for (const Json& node : data.value("objects", Json::array())) build(node, nullptr);
    ctx.ResolveDeferred();
  } catch (const std::exception& e) {
    for (GameObject* root : roots) scene.TakeRoot(root).reset();
    throw DataError(source + ": " + e.what());
  }
  for (GameObject* go : built) go->m_Loading = false;
  // Creation steps (with the enable step right after each) for the whole scene,
  // before any start step.
  std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
  for (auto& root : rootRefs)
    if (GameObject* go = root.get(); go != nullptr && go->activeInHierarchy()) Awaken(*go);
}

// ---------------------------------------------------------------- assets

ScriptableObject* Runtime::AddAsset(std::unique_ptr<ScriptableObject> asset) {
  m_Assets.push_back(std::move(asset));
  return m_Assets.back().get();
}

ScriptableObject* Runtime::FindAsset(const std::string& name) const {
  for (const auto& asset : m_Assets)
    if (asset->name() == name) return asset.get();
  return nullptr;
}

ScriptableObject* Runtime::LoadAsset(const std::string& path) {
  const std::string key = std::filesystem::path(path).lexically_normal().string();
  if (std::find(m_LoadedAssetFiles.begin(), m_LoadedAssetFiles.end(), key) != m_LoadedAssetFiles.end())
    return FindAsset(std::filesystem::path(path).filename().string());
  const auto file = m_ContentDir / "assets" / (path + ".json");
  const Json data = ReadJsonFile(file);
  const std::string type = data.value("type", std::string());
  const TypeInfo* info = Registry::Get().Find(type);
  if (info == nullptr || !info->create) throw DataError(file.string() + ": unknown asset type \"" + type + "\"");
  std::unique_ptr<ScriptableObject> asset = info->create();
  asset->setName(file.stem().string());
  LoadContext ctx(nullptr);
  try {
    info->apply(*asset, data, ctx);
    ctx.ResolveDeferred();
  } catch (const std::exception& e) {
    throw DataError(file.string() + ": " + e.what());
  }
  m_LoadedAssetFiles.push_back(key);
  return AddAsset(std::move(asset));
}

void Runtime::LoadAssetsMatching(const std::string& folder, const std::function<bool(const Object&)>& match) {
  for (const auto& asset : m_Assets)
    if (match(*asset)) return;
  const auto dir = m_ContentDir / "assets" / folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const Json data = ReadJsonFile(file);
    const TypeInfo* info = Registry::Get().Find(data.value("type", std::string()));
    if (info == nullptr || !info->create) continue;
    auto probe = info->create();
    if (!match(*probe)) continue;
    const auto relative = std::filesystem::relative(file, m_ContentDir / "assets").replace_extension();
    LoadAsset(relative.string());
  }
}

// ---------------------------------------------------------------- notifications

void Runtime::SendToAll(const std::function<void(MonoBehaviour&)>& send) {
  std::vector<Ref<MonoBehaviour>> list(m_Enabled.begin(), m_Enabled.end());
  for (auto& ref : list)
    if (MonoBehaviour* b = ref.get()) Guarded("application notification", [&] { send(*b); });
}

void Runtime::SendApplicationPause(bool paused) {
  m_Application.isPaused = paused;
  SendToAll([paused](MonoBehaviour& b) { b.OnApplicationPause(paused); });
  if (paused && m_Prefs) m_Prefs->Save();
}

void Runtime::SendApplicationFocus(bool focused) {
  m_Application.isFocused = focused;
  SendToAll([focused](MonoBehaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::RequestQuit() {
  m_Application.quitRequested = true;
  if (m_InsideFrame || m_QuitSent) return;
  m_QuitSent = true;
  SendToAll([](MonoBehaviour& b) { b.OnApplicationQuit(); });
  if (m_Prefs) m_Prefs->Save();
}

void Runtime::PostToMainThread(std::function<void()> action) {
  std::lock_guard lock(m_PostedLock);
  m_Posted.push_back(std::move(action));
}

void Runtime::DrainPosted() {
  {
    std::lock_guard lock(m_PostedLock);
    if (m_Posted.empty()) return;
    m_Running.swap(m_Posted);
  }
  for (auto& action : m_Running) Guarded("posted action", action);
  m_Running.clear();
}

void Runtime::AddFrameSystem(std::function<void(const TimeState&)> system, FramePhase phase) {
  (phase == FramePhase::BeforeUpdate ? m_EarlySystems : m_FrameSystems).push_back(std::move(system));
}

// ---------------------------------------------------------------- routines

Coroutine Runtime::StartRoutine(MonoBehaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  // As with a deactivated owner's running routines, which stop, none starts on
  // an object that is inactive (it would run while its owner does not).
  if (!owner->gameObject()->activeInHierarchy()) {
    Logger::Default().LogError("a routine cannot start on an inactive component: " + owner->gameObject()->name());
    return {};
  }
  auto task = std::make_unique<RoutineTask>();
  task->id = m_NextRoutineId++;
  task->owner = owner;
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->current = task->root;
  RoutineTask* raw = task.get();
  m_Routines.push_back(std::move(task));
  Resume(*raw);
  return Coroutine(raw->id);
}

void Runtime::Resume(RoutineTask& task) {
  task.wait = WaitState{};
  task.current.resume();
}

void Runtime::StopRoutine(MonoBehaviour* owner, Coroutine routine) {
  for (auto& task : m_Routines)
    if (task->id == routine.id() && task->owner == owner) task->stopped = true;
}

void Runtime::StopRoutines(MonoBehaviour* owner) {
  for (auto& task : m_Routines)
    if (task->owner == owner) task->stopped = true;
}

void Runtime::RunRoutines(bool endOfFrame) {
  const std::size_t count = m_Routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *m_Routines[i];
    if (task.finished || task.stopped) continue;
    const WaitState& w = task.wait;
    bool due = false;
    switch (w.kind) {
      case WaitKind::None: due = !endOfFrame; break;
      case WaitKind::Seconds: due = !endOfFrame && m_Time.time + k_TimeEpsilon >= w.until; break;
      case WaitKind::RealtimeSeconds: due = !endOfFrame && m_Time.realtimeSinceStartup + k_TimeEpsilon >= w.until; break;
      case WaitKind::NextFrame: due = !endOfFrame && m_Time.frameCount > w.frame; break;
      case WaitKind::EndOfFrame: due = endOfFrame; break;
      case WaitKind::Until:
      case WaitKind::While:
        // A failing condition ends its routine, as an exception inside the routine does.
        if (!endOfFrame) {
          try {
            due = w.predicate() == (w.kind == WaitKind::Until);
          } catch (...) {
            ReportCallbackException("wait condition");
            task.stopped = true;
          }
        }
        break;
    }
    if (due) Resume(task);
  }
  if (!endOfFrame) return;
  std::erase_if(m_Routines, [](const std::unique_ptr<RoutineTask>& t) { return t->finished || t->stopped; });
}

// ---------------------------------------------------------------- invocations

void Runtime::ScheduleInvoke(MonoBehaviour* owner, const std::string& method, float delay, float period) {
  m_Invocations.push_back(Invocation{owner, owner, method, m_Time.time + delay, period});
}

void Runtime::CancelInvokes(const MonoBehaviour* owner, const std::string* method) {
  for (auto& inv : m_Invocations)
    if (inv.ownerKey == owner && (method == nullptr || inv.method == *method)) inv.cancelled = true;
}

bool Runtime::HasInvokes(const MonoBehaviour* owner, const std::string* method) const {
  for (const auto& inv : m_Invocations)
    if (!inv.cancelled && inv.ownerKey == owner && inv.owner && (method == nullptr || inv.method == *method))
      return true;
  return false;
}

void Runtime::RunInvocations() {
  const std::size_t count = m_Invocations.size();
  for (std::size_t i = 0; i < count; ++i) {
    Invocation& inv = m_Invocations[i];
    if (inv.cancelled) continue;
    MonoBehaviour* owner = inv.owner.get();
    if (owner == nullptr || owner->IsDestroyPending()) {
      inv.cancelled = true;
      continue;
    }
    if (m_Time.time + k_TimeEpsilon < inv.due) continue;
    if (inv.period < 0) {
      inv.cancelled = true;
    } else {
      inv.due += inv.period;
      if (inv.due <= m_Time.time) inv.due = m_Time.time + inv.period;  // missed calls are not made up
    }
    const std::string method = inv.method;  // the list may grow while the method runs
    Guarded("invoked method", [&] {
      if (!Registry::Get().InvokeMethod(*owner, method))
        Logger::Default().LogError("Trying to Invoke method: " + Registry::Get().NameOf(typeid(*owner)) + "." +
                                   method + " couldn't be called.");
    });
  }
  std::erase_if(m_Invocations, [](const Invocation& i) { return i.cancelled; });
}

}  // namespace Engine
