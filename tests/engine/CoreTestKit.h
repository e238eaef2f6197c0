#pragma once
// Shared pieces of the engine core tests: a runtime on its own temporary content
// and data folders, a probe behaviour that records every lifecycle call and can
// be given extra work per step, and a capture of the engine's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "engine/core/Logger.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"

namespace CoreTest {

// Calls recorded by probes (and by tests), in order, as "<label>.<step>".
inline std::vector<std::string> g_Calls;

inline void Record(std::string entry) { g_Calls.push_back(std::move(entry)); }

// Returns the calls recorded so far and starts a new record.
inline std::vector<std::string> TakeCalls() { return std::exchange(g_Calls, {}); }

// The recorded calls that contain the text.
inline std::vector<std::string> CallsWith(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& call : g_Calls)
    if (call.find(text) != std::string::npos) out.push_back(call);
  return out;
}

inline int CountOf(std::string_view entry) {
  return static_cast<int>(std::count(g_Calls.begin(), g_Calls.end(), entry));
}

// A behaviour that records each lifecycle call as "<label>.<step>" and then runs
// the rules a test gave for that label and step. The label is the Label field
// when set, else the object's name.
class Probe : public Engine::MonoBehaviour {
 public:
  struct Rule {
    std::string label;  // empty: every probe
    std::string step;
    std::function<void(Probe&)> action;
  };
  static inline std::vector<Rule> s_Rules;

  std::string Label;
  int Pings = 0;

  std::string label() const { return Label.empty() ? gameObject()->name() : Label; }

  void Awake() override { Run("Awake"); }
  void OnEnable() override { Run("OnEnable"); }
  void Start() override { Run("Start"); }
  void FixedUpdate() override { Run("FixedUpdate"); }
  void Update() override { Run("Update"); }
  void LateUpdate() override { Run("LateUpdate"); }
  void OnDisable() override { Run("OnDisable"); }
  void OnDestroy() override { Run("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Run(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
  void OnApplicationFocus(bool focused) override { Run(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
  void OnApplicationQuit() override { Run("OnApplicationQuit"); }
  void Ping() {
    ++Pings;
    Run("Ping");
  }
  void Pong() { Run("Pong"); }

  template <class S>
  static void Describe(S& s) {
    s.Field("Label", &Probe::Label);
    s.Method("Ping", &Probe::Ping);
    s.Method("Pong", &Probe::Pong);
  }

 private:
  void Run(std::string_view step) {
    const std::string name = label();
    Record(name + "." + std::string(step));
    // Rules may add rules or destroy this probe: walk the rules present now, by
    // index, and keep a copy of each action while it runs.
    const std::size_t count = s_Rules.size();
    for (std::size_t i = 0; i < count && i < s_Rules.size(); ++i) {
      if (s_Rules[i].step != step || (!s_Rules[i].label.empty() && s_Rules[i].label != name)) continue;
      auto action = s_Rules[i].action;
      action(*this);
    }
  }
};

// Gives probes with this label extra work at a step ("" for every probe).
inline void When(std::string label, std::string step, std::function<void(Probe&)> action) {
  Probe::s_Rules.push_back(Probe::Rule{std::move(label), std::move(step), std::move(action)});
}

// Everything the engine logs while it lives: what code running with no runtime
// logs (to a logger of its own, made current by a scope), and what the runtimes
// it listens to log (the one current when it is made, and each one given to
// Listen). The current runtime's default sink comes back after.
class LogCapture {
 public:
  struct Entry {
    Engine::LogType type;
    std::string text;
  };
  LogCapture() {
    Listen(m_Own);
    if (Engine::Runtime::HasCurrent()) Listen(Engine::Runtime::Current().logger());
  }
  ~LogCapture() {
    if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().logger().SetSink({});
  }
  // Enables the logger and takes its sink.
  void Listen(Engine::Logger& logger) {
    logger.setLogEnabled(true);
    logger.SetSink(
        [this](Engine::LogType type, std::string_view text) { m_Entries.push_back(Entry{type, std::string(text)}); });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return m_Entries; }
  // Errors and reported exceptions.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& e : m_Entries)
      if (e.type == Engine::LogType::Error || e.type == Engine::LogType::Exception) out.push_back(e.text);
    return out;
  }
  void Clear() { m_Entries.clear(); }

 private:
  std::vector<Entry> m_Entries;
  Engine::Logger m_Own;
  Engine::Logger::Scope m_Scope{m_Own};
};

inline Engine::Json J(std::string_view text) { return Engine::Json::parse(text); }

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline void RegisterProbe() { Engine::Registry::Get().Component<Probe>("Test.Probe"); }

// A runtime on fresh content and data folders, stepped by hand. Frames last
// 0.05 s unless a test says otherwise; the default clock follows the target
// frame rate for Step() without a length.
class CoreFixture : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterProbe();
    g_Calls.clear();
    Probe::s_Rules.clear();
    std::filesystem::create_directories(m_Content.path() / "scenes");
    std::filesystem::create_directories(m_Content.path() / "assets");
    StartRuntime();
  }
  void TearDown() override {
    // The rules may hold references to the test's locals; the teardown of the
    // runtime still calls OnDisable and OnDestroy.
    Probe::s_Rules.clear();
    m_Runtime.reset();
    g_Calls.clear();
  }

  // Replaces the runtime (the previous one goes first: one runtime is current).
  void StartRuntime(std::unique_ptr<Engine::Clock> clock = nullptr) {
    m_Runtime.reset();
    Engine::RuntimeSettings settings;
    settings.contentDir = m_Content.path();
    settings.dataDir = m_Data.path();
    settings.clock = std::move(clock);
    m_Runtime = std::make_unique<Engine::Runtime>(std::move(settings));
    m_Log.Listen(m_Runtime->logger());
  }

  Engine::Runtime& runtime() { return *m_Runtime; }
  LogCapture& log() { return m_Log; }
  const std::filesystem::path& contentDir() const { return m_Content.path(); }
  const std::filesystem::path& dataDir() const { return m_Data.path(); }

  // Builds scene JSON into a fresh active scene and runs its creation steps.
  Engine::Scene& Load(std::string_view sceneJson, const std::string& source = "test-scene.json") {
    Engine::Scene& scene = runtime().CreateScene("Test");
    runtime().InstantiateSceneData(scene, J(sceneJson), source);
    return scene;
  }
  void Step(double seconds = 0.05) { runtime().Step(seconds); }
  // Frames of the given length.
  void Steps(int frames, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) runtime().Step(seconds);
  }

  // The object at a path from a root of any loaded scene (surviving objects too).
  Engine::GameObject* Find(std::string_view path) {
    return runtime().FindByPath(path);
  }
  Probe* ProbeAt(std::string_view path) {
    Engine::GameObject* go = Find(path);
    return go != nullptr ? go->GetComponent<Probe>() : nullptr;
  }

  void WriteScene(const std::string& name, std::string_view json) {
    WriteText(contentDir() / "scenes" / (name + ".json"), json);
  }
  void WriteBuildList(std::string_view namesJsonArray) {
    WriteText(contentDir() / "scenes" / "build.json", std::string("{\"scenes\": ") + std::string(namesJsonArray) + "}");
  }

 private:
  LogCapture m_Log;
  TempDir m_Content{"snug-core-content"};
  TempDir m_Data{"snug-core-data"};
  std::unique_ptr<Engine::Runtime> m_Runtime;
};

}  // namespace CoreTest
