// Creation, enabling, start, per-frame steps and destruction of scene objects
// and their behaviours, as a loaded scene and run-time code drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "engine/core/Event.h"

namespace {

using namespace CoreTest;
using Engine::GameObject;
using Engine::Ref;
using Strings = std::vector<std::string>;

std::ptrdiff_t IndexOf(const Strings& calls, const std::string& entry) {
  auto it = std::find(calls.begin(), calls.end(), entry);
  return it == calls.end() ? -1 : it - calls.begin();
}

// Lifecycle tests look at per-frame steps; physics steps are kept out of the
// way (their own tests are in the frame order and time tests).
class LifecycleTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    runtime().time().fixedDeltaTime = 1000.0f;
  }
};

TEST_F(LifecycleTest, LoadedSceneAwakensAndEnablesEveryComponentBeforeAnyStart) {
  // Every object of the scene exists (with its data set) when the first Awake runs.
  bool allExistedAtFirstAwake = false;
  When("A", "Awake", [&](Probe&) {
    allExistedAtFirstAwake = Find("A/B") != nullptr && Find("C") != nullptr && ProbeAt("A/B") != nullptr &&
                             !ProbeAt("A/B")->awoken() && ProbeAt("C")->Label.empty();
  });
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Test.Probe"}, {"type": "Test.Probe", "Label": "A2"}],
     "children": [{"name": "B", "components": [{"type": "Test.Probe"}]},
                  {"name": "Off", "active": false, "components": [{"type": "Test.Probe"}]}]},
    {"name": "C", "components": [{"type": "Test.Probe"}]}
  ]})");
  EXPECT_TRUE(allExistedAtFirstAwake);
  EXPECT_EQ(TakeCalls(), (Strings{"A.Awake", "A.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake", "B.OnEnable",
                                  "C.Awake", "C.OnEnable"}));

  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Start", "A2.Start", "B.Start", "C.Start", "A.Update", "A2.Update", "B.Update",
                                  "C.Update", "A.LateUpdate", "A2.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "A2.Update", "B.Update", "C.Update", "A.LateUpdate", "A2.LateUpdate",
                                  "B.LateUpdate", "C.LateUpdate"}));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(LifecycleTest, ComponentDisabledInDataAwakensButWaitsForItsEnableStep) {
  Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe", "enabled": false}]}]})");
  EXPECT_EQ(TakeCalls(), (Strings{"P.Awake"}));
  Steps(2);
  EXPECT_EQ(TakeCalls(), Strings{});

  ProbeAt("P")->setEnabled(true);
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnEnable"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakensInsideAddComponentAndStartsNextFrame) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]}]})");
  Step();
  TakeCalls();

  bool added = false;
  When("A", "Update", [&](Probe&) {
    if (added) return;
    added = true;
    GameObject::Create("New")->AddComponent<Probe>();
    Record("A.after AddComponent");
  });
  Step();
  // Not updated in the frame it was added: its Start comes first, next frame.
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "New.Awake", "New.OnEnable", "A.after AddComponent", "A.LateUpdate"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"New.Start", "A.Update", "New.Update", "A.LateUpdate", "New.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsDeferAwakeUntilActivated) {
  Load(R"({"objects": [
    {"name": "Sleeper", "active": false, "components": [{"type": "Test.Probe"}]},
    {"name": "Parent", "active": false, "children": [{"name": "Kid", "components": [{"type": "Test.Probe"}]}]}
  ]})");
  GameObject* late = GameObject::Create("Late");
  late->SetActive(false);
  late->AddComponent<Probe>();
  Steps(2);
  EXPECT_EQ(TakeCalls(), Strings{});
  EXPECT_FALSE(ProbeAt("Parent/Kid")->awoken());

  Find("Sleeper")->SetActive(true);
  Find("Parent")->SetActive(true);
  late->SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"Sleeper.Awake", "Sleeper.OnEnable", "Kid.Awake", "Kid.OnEnable", "Late.Awake",
                                  "Late.OnEnable"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Sleeper.Start", "Kid.Start", "Late.Start", "Sleeper.Update", "Kid.Update",
                                  "Late.Update", "Sleeper.LateUpdate", "Kid.LateUpdate", "Late.LateUpdate"}));
}

// Switching a started behaviour off and on again by any of the three switches.
struct SwitchCase {
  const char* name;
  std::function<void(GameObject& root, Probe& probe, bool on)> set;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchTest : public LifecycleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, OffCallsOnDisableAndStopsFrameStepsOnCallsOnEnableWithoutNewAwakeOrStart) {
  Load(R"({"objects": [{"name": "Root", "children": [{"name": "P", "components": [{"type": "Test.Probe"}]}]}]})");
  GameObject& root = *Find("Root");
  Probe& probe = *ProbeAt("Root/P");
  Step();
  TakeCalls();

  GetParam().set(root, probe, false);
  GetParam().set(root, probe, false);  // a second switch-off changes nothing
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnDisable"}));
  runtime().time().fixedDeltaTime = 0.02f;  // a disabled behaviour gets no physics step either
  Steps(2);
  EXPECT_EQ(TakeCalls(), Strings{});

  GetParam().set(root, probe, true);
  GetParam().set(root, probe, true);
  EXPECT_EQ(TakeCalls(), (Strings{"P.OnEnable"}));
  runtime().time().fixedDeltaTime = 1000.0f;
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"P.Update", "P.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"ObjectActive", [](GameObject&, Probe& p, bool on) { p.gameObject()->SetActive(on); }},
                      SwitchCase{"ParentActive", [](GameObject& root, Probe&, bool on) { root.SetActive(on); }},
                      SwitchCase{"BehaviourEnabled", [](GameObject&, Probe& p, bool on) { p.setEnabled(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Test.Probe"}]},
    {"name": "B", "components": [{"type": "Test.Probe"}], "children": [{"name": "Bk", "components": [{"type": "Test.Probe"}]}]},
    {"name": "C", "components": [{"type": "Test.Probe"}, {"type": "Test.Probe", "Label": "C2"}]}
  ]})");
  Ref<GameObject> b = Find("B");
  Ref<Probe> kid = ProbeAt("B/Bk");
  Ref<Probe> c2;
  for (const auto& comp : Find("C")->components())
    if (auto* p = dynamic_cast<Probe*>(comp.get()); p != nullptr && p->Label == "C2") c2 = p;
  Step();
  TakeCalls();

  bool answered = false;
  When("A", "Update", [&](Probe&) {
    Engine::Destroy(b.get());
    Engine::Destroy(c2.get());
    // Still there for the rest of the frame, marked as going.
    answered = b && kid && c2 && b->name() == "B" && b->IsDestroyPending() && kid->IsDestroyPending() &&
               kid->gameObject()->parent() == b.get() && c2->IsDestroyPending();
    Record("A.destroyed");
  });
  When("A", "LateUpdate", [&](Probe&) { answered = answered && b && kid && c2; });
  Step();
  EXPECT_TRUE(answered);
  const Strings calls = TakeCalls();
  const auto lateUpdate = IndexOf(calls, "A.LateUpdate");
  ASSERT_GE(lateUpdate, 0);
  for (const char* label : {"B", "Bk", "C2"}) {
    SCOPED_TRACE(label);
    const auto disable = IndexOf(calls, std::string(label) + ".OnDisable");
    const auto destroy = IndexOf(calls, std::string(label) + ".OnDestroy");
    EXPECT_GT(disable, lateUpdate);
    EXPECT_GT(destroy, disable);
  }
  EXPECT_FALSE(b);
  EXPECT_FALSE(kid);
  EXPECT_FALSE(c2);
  // New objects reuse the freed handle slots; old references stay absent.
  for (int i = 0; i < 8; ++i) GameObject::Create("Filler");
  EXPECT_FALSE(b);
  EXPECT_FALSE(kid);
  EXPECT_FALSE(c2);
  EXPECT_TRUE(b == nullptr);
  ASSERT_NE(ProbeAt("C"), nullptr);  // destroying one component leaves its object and siblings

  Probe::s_Rules.clear();
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
  EXPECT_TRUE(log().errors().empty());
}

// Destroying from inside callbacks, the destroyed object's own ones included.
struct DestroyCase {
  const char* name;
  std::function<void(CoreFixture&)> arrange;  // installs the rules that destroy
  Strings gone;                               // paths absent after the frame
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyInsideTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInsideTest, IsSafeAndTakesEffectByTheEndOfTheFrame) {
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Test.Probe"}]},
    {"name": "B", "components": [{"type": "Test.Probe"}], "children": [{"name": "Bc", "components": [{"type": "Test.Probe"}]}]},
    {"name": "C", "components": [{"type": "Test.Probe"}]}
  ]})");
  Step();
  GetParam().arrange(*this);
  Step();
  const Strings all{"A", "B", "B/Bc", "C"};
  for (const auto& path : all) {
    const bool expectGone = std::find(GetParam().gone.begin(), GetParam().gone.end(), path) != GetParam().gone.end();
    EXPECT_EQ(Find(path) == nullptr, expectGone) << path;
  }
  Steps(2);
  // Whatever went got its OnDestroy exactly once and no call after it.
  for (const auto& path : GetParam().gone) {
    const std::string label = path.substr(path.rfind('/') + 1);
    SCOPED_TRACE(label);
    EXPECT_EQ(CountOf(label + ".OnDestroy"), 1);
    const auto destroyed = IndexOf(g_Calls, label + ".OnDestroy");
    for (std::size_t i = static_cast<std::size_t>(destroyed) + 1; i < g_Calls.size(); ++i)
      EXPECT_NE(g_Calls[i].rfind(label + ".", 0), 0u) << g_Calls[i];
  }
  EXPECT_TRUE(log().errors().empty());
}

DestroyCase Case(const char* name, std::function<void(CoreFixture&)> arrange, Strings gone) {
  return DestroyCase{name, std::move(arrange), std::move(gone)};
}

// Subscribers of the event used by the handler case; the handler destroys the
// object that raised it.
Engine::Event<> g_Signal;

INSTANTIATE_TEST_SUITE_P(
    Callbacks, DestroyInsideTest,
    ::testing::Values(
        Case("OwnObjectInUpdate", [](CoreFixture&) { When("B", "Update", [](Probe& p) { Engine::Destroy(p.gameObject()); }); },
             {"B", "B/Bc"}),
        Case("OwnComponentInUpdate", [](CoreFixture&) { When("C", "Update", [](Probe& p) { Engine::Destroy(&p); }); }, {}),
        Case("LaterObjectInUpdate",
             [](CoreFixture& f) {
               When("A", "Update", [&f](Probe&) { Engine::Destroy(f.Find("C")); });
             },
             {"C"}),
        Case("EarlierObjectInLateUpdate",
             [](CoreFixture& f) {
               When("C", "LateUpdate", [&f](Probe&) { Engine::Destroy(f.Find("A")); });
             },
             {"A"}),
        Case("LaterObjectImmediatelyInUpdate",
             [](CoreFixture& f) {
               When("A", "Update", [&f](Probe&) { Engine::DestroyImmediate(f.Find("B")); });
             },
             {"B", "B/Bc"}),
        Case("ChildThenParent",
             [](CoreFixture& f) {
               When("A", "Update", [&f](Probe&) {
                 Engine::Destroy(f.Find("B/Bc"));
                 Engine::Destroy(f.Find("B"));
               });
             },
             {"B", "B/Bc"}),
        Case("AgainInOwnOnDestroy",
             [](CoreFixture&) {
               When("B", "Update", [](Probe& p) { Engine::Destroy(p.gameObject()); });
               When("B", "OnDestroy", [](Probe& p) { Engine::Destroy(p.gameObject()); });
               When("Bc", "OnDestroy", [](Probe& p) { Engine::Destroy(&p); });
             },
             {"B", "B/Bc"}),
        Case("AnotherObjectInOnDestroy",
             [](CoreFixture& f) {
               When("B", "Update", [](Probe& p) { Engine::Destroy(p.gameObject()); });
               When("B", "OnDestroy", [&f](Probe&) { Engine::Destroy(f.Find("A")); });
             },
             {"A", "B", "B/Bc"}),
        Case("InAnEventHandler",
             [](CoreFixture& f) {
               g_Signal.Clear();
               g_Signal += [&f] { Engine::DestroyImmediate(f.Find("B")); };
               g_Signal += [&f] { Engine::Destroy(f.Find("C")); };
               When("B", "Update", [](Probe&) { g_Signal.Raise(); });
             },
             {"B", "B/Bc", "C"})),
    [](const auto& info) { return std::string(info.param.name); });

// While B goes, its callbacks switch things back on, add behaviours to the dying
// objects and start routines on themselves; none of it may outlive B.
class RevivalTest : public LifecycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RevivalTest, CallbacksDuringDestructionCannotKeepTheDyingObjectRunning) {
  const bool immediate = GetParam();
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Test.Probe"}]},
    {"name": "B", "components": [{"type": "Test.Probe"}], "children": [{"name": "Bc", "components": [{"type": "Test.Probe"}]}]}
  ]})");
  Step();
  std::vector<std::string> revived;  // each probe tries once (OnDisable would run again)
  const auto revive = [&revived](Probe& p) {
    if (std::find(revived.begin(), revived.end(), p.label()) != revived.end()) return;
    revived.push_back(p.label());
    p.gameObject()->AddComponent<Probe>()->Label = "Added";
    p.gameObject()->SetActive(false);
    p.gameObject()->SetActive(true);
    p.setEnabled(false);
    p.setEnabled(true);
    p.StartCoroutine([](Probe* owner) -> Engine::Routine {
      for (;;) {
        Record(owner->label() + ".routine");
        co_await Engine::NextFrame();
      }
    }(&p));
  };
  When("B", "OnDisable", revive);
  When("Bc", "OnDestroy", revive);
  When("A", "Update", [this, immediate](Probe&) {
    if (immediate) Engine::DestroyImmediate(Find("B"));
    else Engine::Destroy(Find("B"));
  });
  Step();
  EXPECT_EQ(Find("B"), nullptr);
  Probe::s_Rules.clear();
  TakeCalls();
  Steps(3);
  EXPECT_EQ(CallsWith("A.Update").size(), 3u);
  for (const auto& call : g_Calls) EXPECT_EQ(call.rfind("A.", 0), 0u) << call;
}

INSTANTIATE_TEST_SUITE_P(Destroys, RevivalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Immediate" : "AtEndOfFrame"; });

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
  Load(R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe"}], "children": [
    {"name": "K1", "components": [{"type": "Test.Probe"}], "children": [{"name": "G", "components": [{"type": "Test.Probe"}]}]},
    {"name": "K2", "active": false, "components": [{"type": "Test.Probe"}]}]}]})");
  Ref<Probe> k1 = ProbeAt("P/K1");
  Ref<Probe> g = ProbeAt("P/K1/G");
  Ref<Probe> k2 = ProbeAt("P/K2");
  Ref<Engine::Transform> gt = g->transform();
  Step();
  TakeCalls();
  Engine::Destroy(Find("P"));
  Step();
  EXPECT_FALSE(k1);
  EXPECT_FALSE(g);
  EXPECT_FALSE(k2);
  EXPECT_FALSE(gt);
  EXPECT_EQ(CountOf("G.OnDisable"), 1);
  EXPECT_EQ(CountOf("G.OnDestroy"), 1);
  // Never awoken (inactive since the load): nothing to undo.
  EXPECT_EQ(CountOf("K2.OnDisable"), 0);
  EXPECT_EQ(CountOf("K2.OnDestroy"), 0);
  EXPECT_TRUE(runtime().activeScene().roots().empty());
}

// A subtree goes as one: every behaviour in it is disabled, then every one is
// destroyed, each walk in hierarchy order, and the behaviours around it keep
// their steps in their order; the runtime's own teardown does the same root by
// root, the last root first.
TEST_F(LifecycleTest, DestroyingASubtreeDisablesThenDestroysInHierarchyOrder) {
  Load(R"({"objects": [{"name": "Keep1", "components": [{"type": "Test.Probe"}]},
    {"name": "Gone", "components": [{"type": "Test.Probe"}], "children": [
      {"name": "A", "components": [{"type": "Test.Probe"}], "children": [{"name": "B", "components": [{"type": "Test.Probe"}]}]},
      {"name": "C", "components": [{"type": "Test.Probe"}, {"type": "Test.Probe", "Label": "C2"}]}]},
    {"name": "Keep2", "components": [{"type": "Test.Probe"}]},
    {"name": "Keep3", "components": [{"type": "Test.Probe"}]}]})");
  Step();
  TakeCalls();
  Engine::DestroyImmediate(Find("Gone"));
  EXPECT_EQ(TakeCalls(), (Strings{"Gone.OnDisable", "A.OnDisable", "B.OnDisable", "C.OnDisable", "C2.OnDisable",
                                  "Gone.OnDestroy", "A.OnDestroy", "B.OnDestroy", "C.OnDestroy", "C2.OnDestroy"}));
  Engine::DestroyImmediate(Find("Keep2"));
  TakeCalls();
  Step();
  EXPECT_EQ(CallsWith(".Update"), (Strings{"Keep1.Update", "Keep3.Update"}));
  TakeCalls();
  StartRuntime();  // the old runtime is torn down first
  EXPECT_EQ(TakeCalls(), (Strings{"Keep3.OnDisable", "Keep3.OnDestroy", "Keep1.OnDisable", "Keep1.OnDestroy"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadObjectsSurviveASceneLoad) {
  WriteBuildList(R"(["First", "Second"])");
  WriteScene("First", R"({"objects": [
    {"name": "Keeper", "components": [{"type": "Test.Probe"}], "children": [{"name": "Held", "components": [{"type": "Test.Probe"}]}]},
    {"name": "Temp", "components": [{"type": "Test.Probe"}]}]})");
  WriteScene("Second", R"({"objects": [{"name": "Fresh", "components": [{"type": "Test.Probe"}]}]})");
  runtime().LoadScene(0);
  Ref<GameObject> keeper = Find("Keeper");
  Ref<Probe> held = ProbeAt("Keeper/Held");
  Engine::DontDestroyOnLoad(keeper.get());
  EXPECT_TRUE(runtime().IsMarkedDontDestroyOnLoad(keeper.get()));
  Step();
  TakeCalls();

  runtime().LoadScene(1);
  EXPECT_EQ(TakeCalls(), (Strings{"Temp.OnDisable", "Temp.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"}));
  EXPECT_EQ(runtime().activeScene().name(), "Second");
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(held);
  EXPECT_TRUE(runtime().IsMarkedDontDestroyOnLoad(keeper.get()));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Fresh.Start", "Keeper.Update", "Held.Update", "Fresh.Update", "Keeper.LateUpdate",
                                  "Held.LateUpdate", "Fresh.LateUpdate"}));
  EXPECT_EQ(Engine::FindObjectsOfType<Probe>().size(), 3u);  // Keeper, Held, Fresh
}

// A single-instance component: the first to wake registers, a later one
// destroys its own object in Awake and must never start.
enum class Arrival { InTheScene, AddedAtRunTime };

class SelfDestroyInAwakeTest : public LifecycleTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(SelfDestroyInAwakeTest, LeavesNoStartAndNoFrameSteps) {
  Ref<Probe> instance;
  When("", "Awake", [&](Probe& p) {
    if (!instance) instance = &p;
    else if (instance.get() != &p) Engine::Destroy(p.gameObject());
  });
  if (GetParam() == Arrival::InTheScene) {
    Load(R"({"objects": [{"name": "First", "components": [{"type": "Test.Probe"}]},
                         {"name": "Dup", "components": [{"type": "Test.Probe"}]}]})");
  } else {
    Load(R"({"objects": [{"name": "First", "components": [{"type": "Test.Probe"}]}]})");
    Step();
    GameObject::Create("Dup")->AddComponent<Probe>();
  }
  Ref<GameObject> dup = Find("Dup");
  ASSERT_TRUE(dup);
  Steps(2);
  EXPECT_FALSE(dup);
  EXPECT_EQ(instance->label(), "First");
  EXPECT_EQ(CallsWith("Dup."), (Strings{"Dup.Awake", "Dup.OnDestroy"}));
  EXPECT_EQ(Engine::FindObjectOfType<Probe>(), instance.get());
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SelfDestroyInAwakeTest, ::testing::Values(Arrival::InTheScene, Arrival::AddedAtRunTime),
                         [](const auto& info) { return info.param == Arrival::InTheScene ? "InTheScene" : "AddedAtRunTime"; });

TEST_F(LifecycleTest, InstantiateCopiesATemplateAndWakesTheCopy) {
  // Objects made from scene data at run time (as templates are) wake at once,
  // like added components, and start next frame.
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Test.Probe"}]}]})");
  Step();
  TakeCalls();
  When("A", "Update", [this](Probe&) {
    runtime().InstantiateSceneData(runtime().activeScene(),
                                   J(R"({"objects": [{"name": "Spawned", "components": [{"type": "Test.Probe"}]}]})"),
                                   "spawn");
    Record("A.spawned");
  });
  Step();
  Probe::s_Rules.clear();
  EXPECT_EQ(TakeCalls(), (Strings{"A.Update", "Spawned.Awake", "Spawned.OnEnable", "A.spawned", "A.LateUpdate"}));
  Step();
  EXPECT_EQ(TakeCalls(), (Strings{"Spawned.Start", "A.Update", "Spawned.Update", "A.LateUpdate", "Spawned.LateUpdate"}));
}

}  // namespace
