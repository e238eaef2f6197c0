#pragma once
// The engine runtime: owns the scenes, the settings assets, the clock and the
// stores, and steps frames. One runtime is current at a time; the static fronts
// (Time, Application, PlayerPrefs, Resources, ...) read it.
//
// One frame, in this order (Step):
//   1. clock and time advance
//   2. Start of every behaviour enabled since the last frame
//   3. fixed steps (FixedUpdate), as many as the elapsed scaled time holds
//   4. early frame systems (input dispatch), then Update
//   5. routines and invocations that are due
//   6. LateUpdate
//   7. the tween store, then the late frame systems
//   8. end-of-frame routines
//   9. actions posted from worker threads
//  10. destruction of what was destroyed during the frame
//  11. a requested scene load, then the asynchronous scene loads (reading the
//      next one's file, replacing the scene once its activation is allowed; see
//      SceneLoadOperation.h), then a requested quit
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Time.h"

namespace Engine {

class PrefsStore;
class TweenStore;

struct RuntimeSettings {
  std::filesystem::path contentDir;  // scenes/ and assets/ below it
  std::filesystem::path dataDir;     // the persistent data folder
  std::unique_ptr<Clock> clock;      // default: a virtual clock at the target frame rate
};

class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // ---- frames
  void Step();                       // one frame of the clock's length
  void Step(double unscaledSeconds);  // one frame of the given length
  void Run(int frames);
  // Steps until the predicate holds or maxFrames have run; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  bool insideFrame() const { return m_InsideFrame; }
  // The thread that made the runtime: its main thread, where scene objects,
  // the preferences store and the tween store may be used.
  std::thread::id mainThread() const { return m_MainThread; }
  bool onMainThread() const { return std::this_thread::get_id() == m_MainThread; }

  TimeState& time() { return m_Time; }
  ApplicationState& application() { return m_Application; }
  const std::filesystem::path& contentDir() const { return m_ContentDir; }
  PrefsStore& prefs();
  TweenStore& tweens();

  // ---- scenes
  Scene& activeScene();
  // Creates an empty scene and makes it the active one (replacing the others).
  Scene& CreateScene(const std::string& name);
  int sceneCountInBuildSettings();
  // Loads a scene by build index from content/scenes, replacing every object not
  // marked to survive loads. Inside a frame the load happens at the frame's end.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Starts loading a scene by name or build index without blocking; the work is
  // done in the frame's load step (see SceneLoadOperation.h). Never throws for a
  // bad name, index or file: the operation ends with its error set.
  SceneLoadOperation LoadSceneAsync(const std::string& name);
  SceneLoadOperation LoadSceneAsync(int buildIndex);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_Scenes; }
  // Builds the objects described by scene JSON into a scene and runs their
  // creation steps; the path is used in error messages.
  void InstantiateSceneData(Scene& scene, const Json& data, const std::string& source);

  // ---- objects
  void Destroy(Object* object);  // at the end of the frame
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  bool IsMarkedDontDestroyOnLoad(const GameObject* object) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachRoot([&](GameObject& root) {
      if (found == nullptr) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren<T>(out, includeInactive); });
  }
  void ForEachRoot(const std::function<void(GameObject&)>& visit) const;
  // The object at a path of names from a root of any loaded scene, those that
  // survive loads last ("Managers/Storage"); null when none is there.
  GameObject* FindByPath(std::string_view path) const;

  // ---- settings assets
  // Every loaded asset of a type; with none loaded, loads every asset of that
  // type found under content/assets/<folder>.
  template <class T>
  std::vector<T*> LoadAllAssets(const std::string& folder = "") {
    std::vector<T*> out;
    LoadAssetsMatching(folder, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    for (auto& asset : m_Assets)
      if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
    return out;
  }
  template <class T>
  std::vector<T*> LoadedAssets() const {
    std::vector<T*> out;
    for (auto& asset : m_Assets)
      if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
    return out;
  }
  // Loads one asset file (relative to content/assets, without ".json").
  ScriptableObject* LoadAsset(const std::string& path);
  ScriptableObject* FindAsset(const std::string& name) const;
  // Adds an asset made in code (tests, stand-ins); the runtime owns it.
  ScriptableObject* AddAsset(std::unique_ptr<ScriptableObject> asset);

  // ---- application notifications
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void RequestQuit();
  bool quitRequested() const { return m_Application.quitRequested; }

  // Thread-safe: runs the action on the main thread, in the frame's post step.
  void PostToMainThread(std::function<void()> action);
  // A system run once per frame: before Update (input dispatch) or after
  // LateUpdate (after the tween store).
  enum class FramePhase { BeforeUpdate, AfterLateUpdate };
  void AddFrameSystem(std::function<void(const TimeState&)> system, FramePhase phase = FramePhase::AfterLateUpdate);

  // A subsystem owned by this runtime (input, physics, asset loading, ...), made
  // on first use as T(Runtime&); it may register frame systems in its constructor.
  template <class T>
  T& Service() {
    auto it = m_Services.find(typeid(T));
    if (it == m_Services.end()) {
      auto made = std::make_shared<T>(*this);
      it = m_Services.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(made, made.get())).first;
      m_ServiceOrder.push_back(it->second);
    }
    return *static_cast<T*>(it->second.get());
  }

  // ---- used by GameObject, Behaviour and MonoBehaviour
  void OnComponentAttached(Component* component);
  void OnActiveChanged(GameObject* object);
  void OnEnabledChanged(Behaviour* behaviour);
  Coroutine StartRoutine(MonoBehaviour* owner, Routine routine);
  void StopRoutine(MonoBehaviour* owner, Coroutine routine);
  void StopRoutines(MonoBehaviour* owner);
  void ScheduleInvoke(MonoBehaviour* owner, const std::string& method, float delay, float period);
  void CancelInvokes(const MonoBehaviour* owner, const std::string* method);
  bool HasInvokes(const MonoBehaviour* owner, const std::string* method) const;
  void Resume(RoutineTask& task);
  // A behaviour is being deleted: drops every raw pointer the runtime keeps to it.
  void ForgetBehaviour(MonoBehaviour* behaviour);

 private:
  struct Invocation {
    Ref<MonoBehaviour> owner;
    const MonoBehaviour* ownerKey;
    std::string method;
    double due;
    float period;  // < 0: once
    bool cancelled = false;
  };

  void RunFrame(double unscaledSeconds);
  void RunStarts();
  void RunSystems(std::deque<std::function<void(const TimeState&)>>& systems);
  template <class F>
  void ForEachEnabled(F&& step);
  void RunRoutines(bool endOfFrame);
  void RunInvocations();
  void DrainPosted();
  void FlushDestroyed();
  void DoLoadScene(int buildIndex);
  void ReplaceScene(int buildIndex, const std::filesystem::path& path, const Json& data);
  struct AsyncSceneLoad;
  SceneLoadOperation QueueAsyncLoad(AsyncSceneLoad load);
  void RunAsyncSceneLoads();
  bool ReadAsyncSceneLoad(AsyncSceneLoad& load);
  static void FinishAsyncSceneLoad(AsyncSceneLoad& load, std::string error);
  void Awaken(GameObject& root);
  void Deactivate(GameObject& root);
  void NotifyEnable(MonoBehaviour& b);
  void NotifyDisable(MonoBehaviour& b);
  void DestroyNow(Object* object);
  void SendToAll(const std::function<void(MonoBehaviour&)>& send);
  void LoadAssetsMatching(const std::string& folder, const std::function<bool(const Object&)>& match);
  std::filesystem::path BuildScenePath(int buildIndex);
  void CompactEnabled();

  // Reusable lists for the lifecycle walks (activation, deactivation, destruction),
  // one per nesting depth, so toggling objects allocates nothing once warm.
  struct ScratchList {
    explicit ScratchList(Runtime& runtime) : owner(runtime), list(runtime.AcquireScratch()) {}
    ~ScratchList() { --owner.m_ScratchDepth; }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    Runtime& owner;
    std::vector<Ref<MonoBehaviour>>& list;
  };
  std::vector<Ref<MonoBehaviour>>& AcquireScratch() {
    if (m_ScratchDepth == m_Scratch.size()) m_Scratch.emplace_back();
    auto& list = m_Scratch[m_ScratchDepth++];
    list.clear();
    return list;
  }
  std::deque<std::vector<Ref<MonoBehaviour>>> m_Scratch;  // a deque keeps outer lists in place
  std::size_t m_ScratchDepth = 0;

  std::filesystem::path m_ContentDir;
  std::unique_ptr<Clock> m_Clock;
  TimeState m_Time;
  ApplicationState m_Application;
  std::unique_ptr<PrefsStore> m_Prefs;
  std::unique_ptr<TweenStore> m_Tweens;

  std::vector<std::unique_ptr<Scene>> m_Scenes;  // [0] is the active scene
  std::unique_ptr<Scene> m_DontDestroyScene;
  std::vector<std::unique_ptr<ScriptableObject>> m_Assets;
  std::vector<std::string> m_LoadedAssetFiles;
  std::vector<std::string> m_BuildScenes;

  std::vector<MonoBehaviour*> m_Enabled;  // behaviours whose OnEnable ran, null when disabled since
  bool m_EnabledHasGaps = false;
  int m_IterationDepth = 0;
  std::vector<Ref<MonoBehaviour>> m_PendingStarts;

  std::vector<std::unique_ptr<RoutineTask>> m_Routines;
  int m_NextRoutineId = 1;
  std::vector<Invocation> m_Invocations;

  std::vector<Ref<Object>> m_DestroyQueue;
  int m_PendingSceneLoad = -1;
  // An asynchronous load waiting in the queue; served front first.
  struct AsyncSceneLoad {
    std::shared_ptr<SceneLoadOperation::State> state;
    bool byName = false;
    std::string name;     // requested by name: resolved when read
    int buildIndex = -1;  // requested by index, or the name's index once read
    bool read = false;
    std::filesystem::path path;
    Json data;
  };
  std::deque<AsyncSceneLoad> m_AsyncSceneLoads;

  std::mutex m_PostedLock;
  std::vector<std::function<void()>> m_Posted;
  std::vector<std::function<void()>> m_Running;

  std::deque<std::function<void(const TimeState&)>> m_FrameSystems;
  std::deque<std::function<void(const TimeState&)>> m_EarlySystems;
  std::unordered_map<std::type_index, std::shared_ptr<void>> m_Services;
  std::vector<std::shared_ptr<void>> m_ServiceOrder;  // released in reverse creation order
  double m_FixedAccumulator = 0;
  bool m_InsideFrame = false;
  bool m_QuitSent = false;
  Runtime* m_Previous = nullptr;
  std::thread::id m_MainThread = std::this_thread::get_id();
};

}  // namespace Engine
