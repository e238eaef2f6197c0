#pragma once
// The engine runtime: owns the scenes, the clock, the stores and the services,
// steps frames and runs the lifecycle of behaviours (activation, enable and
// disable, starts, destruction). Its other jobs are parts of their own, owned
// here and reached through the members below: scene loading (SceneLoader.h) and
// building from data (SceneBuilder.h), the settings assets (AssetCatalogue.h),
// routines and invocations (Scheduler.h) and the frame systems (FrameSystems.h).
// One runtime is current at a time; the static fronts (Time, Application,
// PlayerPrefs, Resources, ...) read it.
//
// One frame, in this order (Step):
//   1. clock and time advance
//   2. Start of every behaviour enabled since the last frame
//   3. fixed steps (FixedUpdate), as many as the elapsed scaled time holds (at
//      most 50 a frame; what a slow frame cannot catch up is dropped)
//   4. the early frame systems, phase by phase (FrameSystems.h):
//        Input            input sampling; taps reach colliders (InputSystem)
//        UiEvents         UI pointer events (EventSystem)
//        BeforeUpdate     callers' systems
//      then Update
//   5. routines whose wait is over, then the invocations that are due
//   6. LateUpdate
//   7. the late frame systems, phase by phase:
//        Tweens           the tween store
//        Animation        animators and particle systems (RenderTicker)
//        Audio            headless audio playback (AudioDevice)
//        AssetLoading     the asset loader's read budget, then its worker wait
//        AdsDelivery      the ads service's due callbacks, then its worker wait
//        AttributionDelivery  the attribution service's due callbacks, then its worker wait
//        ReviewDelivery   the review service's due answers, then its worker wait
//        Http             the HTTP client's worker wait (HttpClient.h)
//        AfterLateUpdate  callers' systems (AddFrameSystem's default)
//   8. end-of-frame routines
//   9. actions posted from worker threads, in the order they were posted
//  10. destruction of what was destroyed during the frame
//  11. a requested scene load, then the asynchronous scene loads (reading the
//      next one's file, replacing the scene once its activation is allowed; see
//      SceneLoadOperation.h), then a requested quit
//
// Frame systems run by phase, then by their order inside the phase; the order
// in which services were made or registered decides nothing between built-in
// steps (each has a phase of its own). Only systems of one phase with equal
// orders run in registration order: give callers' systems an order where it
// matters. A system added during a frame runs from its place on: this frame if
// the walk has not reached it yet, else from the next.
//
// Where the order is left open:
//   - between behaviours inside one step (Start, FixedUpdate, Update,
//     LateUpdate): today the order their OnEnable ran, but nothing may rely on it;
//   - when a worker thread's result arrives: in step 9 of the frame it was
//     posted in or of a later one, mixed with other threads' posts as they come.
//     With the worker waits on (setWaitForWorkers) every hand-off lands in the
//     same frame of every run, the asset loader's before the ads service's.
#include <cstdint>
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
#include "engine/core/AssetCatalogue.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/Scheduler.h"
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
  // This runtime's logger; Logger::Default() answers it while the runtime is current.
  Logger& logger() { return m_Logger; }

  // ---- frame systems (FrameSystems.h)
  using FramePhase = Engine::FramePhase;
  // A system run once per frame in its phase; inside the phase by ascending
  // order, equal orders in registration order. The name shows in reports.
  //   runtime.AddFrameSystem([](const TimeState&) { Sample(); }, FramePhase::BeforeUpdate, "my sampler");
  void AddFrameSystem(std::function<void(const TimeState&)> system, FramePhase phase = FramePhase::AfterLateUpdate,
                      std::string name = "frame system", int order = 0) {
    m_FrameSystems.Add(phase, order, std::move(name), std::move(system));
  }
  // A service's wait for its worker threads, last in its phase; run only while
  // waitForWorkers() is on.
  void AddWorkerWait(std::function<void()> wait, FramePhase phase, std::string name) {
    m_FrameSystems.AddWorkerWait(phase, std::move(name), std::move(wait));
  }
  // Off by default. On, every frame waits for each service's workers next to the
  // service's step (the asset loader after its budget, the ads service after its
  // delivery), so what they hand back lands in the same frame of every run: the
  // runner, the game's tests and the benchmarks turn it on once, after making the runtime.
  void setWaitForWorkers(bool wait) { m_FrameSystems.setWaitForWorkers(wait); }
  bool waitForWorkers() const { return m_FrameSystems.waitForWorkers(); }
  // "<Phase>: <name>" of every frame system, in the order they run.
  std::vector<std::string> frameSystemNames() const { return m_FrameSystems.Describe(); }

  // ---- scenes (SceneLoader.h, SceneBuilder.h)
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
  // Builds scene data into a scene of its own that no step reaches, without
  // running any creation step, and discards it: DataError for whatever
  // InstantiateSceneData would refuse (ContentCheck.h).
  void CheckSceneData(const Json& data, const std::string& source);
  // CheckSceneData for a scene file, read and parsed here (DataError naming the
  // file for a file that cannot be read or parsed). The parse serves the first
  // load of that file if its text is unchanged then, so the check costs the
  // start-up no second parse of a scene.
  void CheckSceneFile(const std::filesystem::path& file);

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

  // ---- settings assets (AssetCatalogue.h)
  // Every loaded asset of a type; with none loaded, loads every asset of that
  // type found under content/assets/<folder>.
  template <class T>
  std::vector<T*> LoadAllAssets(const std::string& folder = "") {
    return m_Assets.LoadAll<T>(folder);
  }
  template <class T>
  std::vector<T*> LoadedAssets() const {
    return m_Assets.Loaded<T>();
  }
  // Loads one asset file (relative to content/assets, without ".json").
  ScriptableObject* LoadAsset(const std::string& path) { return m_Assets.Load(path); }
  ScriptableObject* FindAsset(const std::string& name) const { return m_Assets.Find(name); }
  // Adds an asset made in code (tests, stand-ins); the runtime owns it.
  ScriptableObject* AddAsset(std::unique_ptr<ScriptableObject> asset) { return m_Assets.Add(std::move(asset)); }
  // Content files read as JSON through the runtime (the settings assets, the
  // key index, the build list): each read once while unchanged (ContentFiles.h).
  ContentFileCache& contentFiles() { return m_ContentFiles; }

  // ---- application notifications
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void RequestQuit();
  bool quitRequested() const { return m_Application.quitRequested; }

  // Thread-safe: runs the action on the main thread, in the frame's post step.
  void PostToMainThread(std::function<void()> action);

  // A subsystem owned by this runtime (input, physics, asset loading, ...), made
  // on first use as T(Runtime&); it may register frame systems in its constructor,
  // each in its phase, so the order in which services are made decides nothing.
  // Services are asked for many times a frame (Screen, Input, the journal):
  // each type has a slot number, the same in every runtime, so a lookup is an
  // index into this runtime's slots.
  template <class T>
  T& Service() {
    const std::size_t slot = ServiceSlot<T>();
    if (slot < m_ServiceSlots.size() && m_ServiceSlots[slot] != nullptr) return *static_cast<T*>(m_ServiceSlots[slot]);
    auto it = m_Services.find(typeid(T));
    if (it == m_Services.end()) {
      auto made = std::make_shared<T>(*this);
      it = m_Services.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(made, made.get())).first;
      m_ServiceOrder.push_back(it->second);
    }
    if (slot >= m_ServiceSlots.size()) m_ServiceSlots.resize(slot + 1, nullptr);
    m_ServiceSlots[slot] = it->second.get();
    return *static_cast<T*>(it->second.get());
  }

  // ---- used by GameObject, Behaviour and MonoBehaviour (routines and invocations: Scheduler.h)
  void OnComponentAttached(Component* component);
  void OnActiveChanged(GameObject* object);
  void OnEnabledChanged(Behaviour* behaviour);
  Coroutine StartRoutine(MonoBehaviour* owner, Routine routine) { return m_Scheduler.StartRoutine(owner, std::move(routine)); }
  void StopRoutine(MonoBehaviour* owner, Coroutine routine) { m_Scheduler.StopRoutine(owner, routine); }
  void StopRoutines(MonoBehaviour* owner) { m_Scheduler.StopRoutines(owner); }
  void ScheduleInvoke(MonoBehaviour* owner, const std::string& method, float delay, float period) {
    m_Scheduler.ScheduleInvoke(owner, method, delay, period);
  }
  void CancelInvokes(const MonoBehaviour* owner, const std::string* method) { m_Scheduler.CancelInvokes(owner, method); }
  bool HasInvokes(const MonoBehaviour* owner, const std::string* method) const {
    return m_Scheduler.HasInvokes(owner, method);
  }
  void Resume(RoutineTask& task) { Scheduler::Resume(task); }
  // A behaviour is being deleted: drops every raw pointer the runtime keeps to it.
  void ForgetBehaviour(MonoBehaviour* behaviour);

 private:
  class SceneLoader;
  class SceneBuilder;

  // Runs a behaviour's callback (or a posted action); what it throws is reported
  // and the walk goes on.
  template <class F>
  void Guarded(const char* where, F&& call) {
    try {
      call();
    } catch (...) {
      ReportCallbackException(m_Logger, where);
    }
  }
  void RunFrame(double unscaledSeconds);
  void RunStarts();
  template <class F>
  void ForEachEnabled(unsigned char which, F&& step);
  void DrainPosted();
  void FlushDestroyed();
  void Awaken(GameObject& root);
  void Deactivate(GameObject& root);
  void NotifyEnable(MonoBehaviour& b);
  void NotifyDisable(MonoBehaviour& b);
  void DestroyNow(Object* object);
  void SendToAll(const std::function<void(MonoBehaviour&)>& send);
  void CompactEnabled();
  void AddStepEntries(std::size_t index);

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
  // Holds back the compaction of the enabled list while it lives (as a pass
  // over the list does) and compacts once at its end, so a walk that disables
  // or forgets many behaviours costs one compaction instead of one each.
  struct CompactAfter {
    explicit CompactAfter(Runtime& runtime) : owner(runtime) { ++owner.m_IterationDepth; }
    ~CompactAfter() {
      if (--owner.m_IterationDepth == 0 && owner.m_EnabledHasGaps) owner.CompactEnabled();
    }
    CompactAfter(const CompactAfter&) = delete;
    CompactAfter& operator=(const CompactAfter&) = delete;
    Runtime& owner;
  };
  std::deque<std::vector<Ref<MonoBehaviour>>> m_Scratch;  // a deque keeps outer lists in place
  std::size_t m_ScratchDepth = 0;

  std::filesystem::path m_ContentDir;
  std::unique_ptr<Clock> m_Clock;
  TimeState m_Time;
  ApplicationState m_Application;
  Logger m_Logger;  // before the stores that report to it, so it outlives them
  std::unique_ptr<PrefsStore> m_Prefs;
  std::unique_ptr<TweenStore> m_Tweens;

  std::vector<std::unique_ptr<Scene>> m_Scenes;  // [0] is the active scene
  std::unique_ptr<Scene> m_DontDestroyScene;
  ContentFileCache m_ContentFiles;  // before the catalogue, which reads through it
  AssetCatalogue m_Assets;
  Scheduler m_Scheduler;
  FrameSystems m_FrameSystems;
  std::unique_ptr<SceneLoader> m_SceneLoader;
  std::unique_ptr<SceneBuilder> m_SceneBuilder;

  // Behaviours whose OnEnable ran (null when disabled since), each with the steps
  // its type defines, so a frame step skips those without reading them.
  // `started` mirrors the behaviour's own flag (set in RunStarts), so a step
  // reads the behaviour only to call it.
  struct EnabledBehaviour {
    MonoBehaviour* behaviour;
    unsigned char steps;
    bool started;
  };
  std::vector<EnabledBehaviour> m_Enabled;
  // For each frame step (fixed, frame, late: the step's bit shifted right by
  // one), the indexes into m_Enabled of the entries whose type defines it, in
  // list order: a step walks only the behaviours it calls. Appended with their
  // entry, rebuilt when the list is compacted.
  std::vector<std::uint32_t> m_StepEntries[3];
  bool m_EnabledHasGaps = false;
  int m_IterationDepth = 0;
  std::vector<Ref<MonoBehaviour>> m_PendingStarts;

  std::vector<Ref<Object>> m_DestroyQueue;

  std::mutex m_PostedLock;
  std::vector<std::function<void()>> m_Posted;
  std::vector<std::function<void()>> m_Running;

  // A process-wide number per service type, handed out at its first lookup.
  static std::size_t NextServiceSlot();
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }

  std::unordered_map<std::type_index, std::shared_ptr<void>> m_Services;
  std::vector<void*> m_ServiceSlots;  // by ServiceSlot<T>(): the services of m_Services, or null
  std::vector<std::shared_ptr<void>> m_ServiceOrder;  // released in reverse creation order
  double m_FixedAccumulator = 0;
  bool m_InsideFrame = false;
  bool m_QuitSent = false;
  Runtime* m_Previous = nullptr;
  std::thread::id m_MainThread = std::this_thread::get_id();
};

}  // namespace Engine
