/*
 * Advances the game one frame at a time and keeps the lists of behaviours that the frame steps
 * walk. Step and Run end in RunFrame, which updates the time values first, since the later steps
 * read them. Callbacks may enable, disable or destroy objects while a list is being walked, so
 * gaps stay in place until no walk is active. What a behaviour's frame step throws is caught and
 * reported, so the other behaviours still run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneLoader.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/TweenStore.h"

namespace Engine {
namespace {

Runtime* g_Current = nullptr;
// The accumulator is a sum of rounded values and may land just under a whole step; this margin
// still lets that step run.
constexpr double k_TimeEpsilon = 1e-9;
constexpr int k_MaxFixedStepsPerFrame = 50;

}  // namespace

// ---------------------------------------------------------------- lifetime

Runtime::Runtime(RuntimeSettings settings)
    : m_ContentDir(std::move(settings.contentDir)),
      m_Clock(std::move(settings.clock)),
      m_Assets(m_ContentDir / "assets", m_ContentFiles),
      m_Scheduler(m_Time, m_Logger),
      m_FrameSystems(m_Logger),
      m_SceneLoader(std::make_unique<SceneLoader>(*this)),
      m_SceneBuilder(std::make_unique<SceneBuilder>(*this)) {
  if (!m_Clock) m_Clock = std::make_unique<VirtualClock>();
  m_Application.persistentDataPath = std::move(settings.dataDir);
  m_DontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  m_Tweens = std::make_unique<TweenStore>(m_Logger);
  // The runtime's own step; the services add theirs, each in its phase, when made.
  AddFrameSystem([this](const TimeState& t) { m_Tweens->Update(t.deltaTime, t.unscaledDeltaTime); },
                 FramePhase::Tweens, "tween store");
  // Runtimes can nest: the destructor makes the former one current again, which works out only if
  // they are destroyed in reverse order of creation.
  m_Previous = g_Current;
  g_Current = this;
}

std::size_t Runtime::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Runtime::~Runtime() {
  // Tear down as a scene unload would: every behaviour is disabled and destroyed.
  for (auto& scene : m_Scenes)
    while (!scene->roots().empty()) DestroyNow(scene->roots().back().get());
  while (!m_DontDestroyScene->roots().empty()) DestroyNow(m_DontDestroyScene->roots().back().get());
  m_Scheduler.Clear();
  m_FrameSystems.Clear();
  // Clearing the map leaves m_ServiceOrder as the runtime's last owner of the services, so popping
  // from its back releases the newest first.
  m_Services.clear();
  m_ServiceSlots.clear();
  while (!m_ServiceOrder.empty()) m_ServiceOrder.pop_back();
  if (m_Prefs) {
    try {
      // Done after behaviours and services are torn down, so that preferences they set on the way
      // out are included. The catch is needed because an exception must not leave a destructor.
      m_Prefs->Checkpoint();
    } catch (...) {
      ReportCallbackException(m_Logger, "saving preferences");
    }
  }
  m_Tweens->Clear();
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
    m_Prefs = std::make_unique<PrefsStore>(folder / "prefs.sqlite",
                                           [this](const std::string& message) { m_Logger.LogErrorAlways(message); },
                                           m_MainThread);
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
  // The predicate is tested before each step and once more after the last, so a maxFrames of 0
  // only tests it. Unlike in Run, a quit request does not end the loop.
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
  // With a fixed step of 0.02, a scaled frame of 0.05 runs two steps and carries about 0.01 over.
  // A frame of 2 seconds holds 100: 50 run, and the rest are subtracted without a call. The test
  // for a positive step length keeps a length of zero from looping for ever.
  for (int steps = 0; m_FixedAccumulator + k_TimeEpsilon >= t.fixedDeltaTime && t.fixedDeltaTime > 0; ++steps) {
    m_FixedAccumulator -= t.fixedDeltaTime;
    if (steps >= k_MaxFixedStepsPerFrame) continue;  // drop what a slow frame cannot catch up
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ForEachEnabled(BehaviourStep::Fixed, [](MonoBehaviour& b) { b.FixedUpdate(); });
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  m_FrameSystems.Run(FramePhase::Input, k_LastEarlyPhase, t);
  ForEachEnabled(BehaviourStep::Frame, [](MonoBehaviour& b) { b.Update(); });
  m_Scheduler.RunRoutines(false);
  m_Scheduler.RunInvocations();
  ForEachEnabled(BehaviourStep::Late, [](MonoBehaviour& b) { b.LateUpdate(); });
  m_FrameSystems.Run(k_FirstLatePhase, k_LastPhase, t);
  m_Scheduler.RunRoutines(true);
  DrainPosted();
  FlushDestroyed();
  // Cleared before the quit check below: while it is true RequestQuit only sets the flag, and
  // OnApplicationQuit would not be sent.
  m_InsideFrame = false;

  m_SceneLoader->RunLoadStep();
  if (m_Application.quitRequested) RequestQuit();
}

template <class F>
void Runtime::ForEachEnabled(unsigned char which, F&& step) {
  ++m_IterationDepth;
  // Behaviours enabled during the pass are appended behind `count`: they run
  // from the next pass on. The list is compacted only after the outermost pass.
  const std::vector<std::uint32_t>& entries = m_StepEntries[which >> 1];
  // The walk goes by index because a callback may append to the lists and move their storage. For
  // the same reason the entry is not read again after the call.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const EnabledBehaviour& entry = m_Enabled[entries[i]];
    if (!entry.started) continue;
    MonoBehaviour* b = entry.behaviour;
    if (b == nullptr || b->IsDestroyPending()) continue;
    try {
      step(*b);
    } catch (...) {
      ReportCallbackException(m_Logger, "frame step");
    }
  }
  if (--m_IterationDepth == 0 && m_EnabledHasGaps) CompactEnabled();
}

void Runtime::CompactEnabled() {
  std::erase_if(m_Enabled, [](const EnabledBehaviour& entry) { return entry.behaviour == nullptr; });
  for (auto& entries : m_StepEntries) entries.clear();
  for (std::size_t i = 0; i < m_Enabled.size(); ++i) {
    // Each survivor learns its new place: with the middle of three entries cleared, the last goes
    // from index 2 to 1. The step lists hold the same indexes, so they are rebuilt with it.
    m_Enabled[i].behaviour->m_ActiveIndex = static_cast<int>(i);
    AddStepEntries(i);
  }
  m_EnabledHasGaps = false;
}

void Runtime::AddStepEntries(std::size_t index) {
  const unsigned char steps = m_Enabled[index].steps;
  for (unsigned char bit : {BehaviourStep::Fixed, BehaviourStep::Frame, BehaviourStep::Late})
    if ((steps & bit) != 0) m_StepEntries[bit >> 1].push_back(static_cast<std::uint32_t>(index));
}

// ---------------------------------------------------------------- scenes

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

Scene& Runtime::activeScene() {
  if (m_Scenes.empty()) m_Scenes.push_back(std::make_unique<Scene>("Untitled", -1));
  return *m_Scenes.front();
}

Scene& Runtime::CreateScene(const std::string& name) {
  // Roots are destroyed while their scene still exists. The list is read again on each turn, so a
  // root that a callback adds to it meanwhile goes too. Objects in m_DontDestroyScene stay.
  for (auto& scene : m_Scenes)
    while (!scene->roots().empty()) DestroyNow(scene->roots().back().get());
  m_Scenes.clear();
  m_Scenes.push_back(std::make_unique<Scene>(name, -1));
  return *m_Scenes.front();
}

int Runtime::sceneCountInBuildSettings() { return m_SceneLoader->sceneCountInBuildSettings(); }
void Runtime::LoadScene(int buildIndex) { m_SceneLoader->LoadScene(buildIndex); }
void Runtime::LoadScene(const std::string& name) { m_SceneLoader->LoadScene(name); }
SceneLoadOperation Runtime::LoadSceneAsync(const std::string& name) { return m_SceneLoader->LoadSceneAsync(name); }
SceneLoadOperation Runtime::LoadSceneAsync(int buildIndex) { return m_SceneLoader->LoadSceneAsync(buildIndex); }

void Runtime::InstantiateSceneData(Scene& scene, const Json& data, const std::string& source) {
  m_SceneBuilder->Instantiate(scene, data, source);
}

void Runtime::CheckSceneData(const Json& data, const std::string& source) {
  // The staging scene is never put in m_Scenes, so searches by path or type cannot reach its
  // objects. It is discarded on return and also when Instantiate throws.
  Scene staging("Check", -1);
  m_SceneBuilder->Instantiate(staging, data, source, /*awaken=*/false);
}

void Runtime::CheckSceneFile(const std::filesystem::path& file) { m_SceneLoader->CheckFile(file); }

// ---------------------------------------------------------------- notifications

void Runtime::SendToAll(const std::function<void(MonoBehaviour&)>& send) {
  // Works from a copy, since callbacks may change m_Enabled. Entries whose reference gives null
  // are skipped. Unlike the frame steps, this also reaches behaviours whose Start has not run yet.
  std::vector<Ref<MonoBehaviour>> list;
  list.reserve(m_Enabled.size());
  for (const EnabledBehaviour& entry : m_Enabled) list.emplace_back(entry.behaviour);
  for (auto& ref : list)
    if (MonoBehaviour* b = ref.get()) Guarded("application notification", [&] { send(*b); });
}

void Runtime::SendApplicationPause(bool paused) {
  m_Application.isPaused = paused;
  SendToAll([paused](MonoBehaviour& b) { b.OnApplicationPause(paused); });
  // Comes after the callbacks so that preferences they set on pause are included. A store that was
  // not opened before is not created for this.
  if (paused && m_Prefs) m_Prefs->Checkpoint();
}

void Runtime::SendApplicationFocus(bool focused) {
  m_Application.isFocused = focused;
  SendToAll([focused](MonoBehaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::RequestQuit() {
  m_Application.quitRequested = true;
  // Inside a frame only the flag is set, and RunFrame calls again at its end. m_QuitSent keeps
  // OnApplicationQuit to a single round, however many requests or frames follow.
  if (m_InsideFrame || m_QuitSent) return;
  m_QuitSent = true;
  SendToAll([](MonoBehaviour& b) { b.OnApplicationQuit(); });
  if (m_Prefs) m_Prefs->Checkpoint();
}

void Runtime::PostToMainThread(std::function<void()> action) {
  std::lock_guard lock(m_PostedLock);
  m_Posted.push_back(std::move(action));
}

void Runtime::DrainPosted() {
  {
    std::lock_guard lock(m_PostedLock);
    if (m_Posted.empty()) return;
    // The swap lets the actions run without the lock, so worker threads can go on posting and an
    // action may itself post without a deadlock. What is posted meanwhile waits for the next
    // drain.
    m_Running.swap(m_Posted);
  }
  for (auto& action : m_Running) Guarded("posted action", action);
  m_Running.clear();
}

}  // namespace Engine
