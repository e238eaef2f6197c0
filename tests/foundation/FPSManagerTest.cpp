// The debug frame-rate widget: the button and the counter are shown only while
// the game configuration asks for the counter, and a click flips the counter.
#include "src/foundation/FPSManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/KitTypes.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiTypes.h"
#include "src/foundation/GameConfig.h"
#include "FoundationFixture.h"

namespace {

using BrevikSDKSlim::FPSManager;
using BrevikSDKSlim::GameConfig;
using Engine::GameObject;

// The widget as a scene holds it: the manager on "Debug", the button and the
// counter below it, set by path.
constexpr const char* k_DebugScene = R"({"objects": [{"name": "Debug",
  "components": [{"type": "BrevikSDKSlim.FPSManager", "ToggleButton": "Debug/FPSButton", "FPSObject": "Debug/FPSCounter"}],
  "children": [{"name": "FPSButton", "components": [{"type": "Button"}]}, {"name": "FPSCounter"}]}]})";

// Each test works on raw pointers to objects the runtime owns, so they are valid only until
// TearDown resets it. The usual order is Configure, LoadWidget, Frame: the expectations on the
// shown state are read after a step, and a later change to m_Config is picked up by the next Frame
// without loading again.
class FPSManagerTest : public FoundationTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Scene data names its component types by string, so both registrations run before a test
    // loads the widget.
    RegisterKitTypes();
    Engine::RegisterUiTypes();
    // The runtime takes ownership of the config; m_Config is a borrowed pointer for changing the
    // flags.
    m_Config = static_cast<GameConfig*>(runtime().AddAsset(std::make_unique<GameConfig>()));
  }

  // A development build in debug mode with the counter switched on, unless told otherwise.
  void Configure(bool debugBuild, bool debugMode, bool showCounter) {
    runtime().application().isDebugBuild = debugBuild;
    m_Config->Debug.m_DebugMode = debugMode;
    m_Config->Debug.m_ShowFPSCounter = showCounter;
  }

  // Each call makes another scene and repoints the three members to it. The scene name plays no
  // part in the lookups, because the paths start at the root object "Debug".
  void LoadWidget(const std::string& sceneName = "Debug") {
    Engine::Scene& scene = runtime().CreateScene(sceneName);
    runtime().InstantiateSceneData(scene, Engine::Json::parse(k_DebugScene), "fps test");
    m_Manager = scene.FindByPath("Debug")->GetComponent<FPSManager>();
    m_Button = scene.FindByPath("Debug/FPSButton");
    m_Counter = scene.FindByPath("Debug/FPSCounter");
  }
  void Frame() { runtime().Step(1.0 / 60.0); }
  void Click() { m_Button->GetComponent<Engine::Button>()->Press(); }

  GameConfig* m_Config = nullptr;
  FPSManager* m_Manager = nullptr;
  GameObject* m_Button = nullptr;
  GameObject* m_Counter = nullptr;
};

TEST_F(FPSManagerTest, ButtonAndCounterShowOnlyInADebugBuildAskingForTheCounter) {
  struct Case {
    bool debugBuild, debugMode, showCounter;
  };
  // The eight rows are all the combinations of three flags, each once; only the first expects the
  // widget to be shown.
  const Case cases[] = {{true, true, true},   {false, true, true}, {true, false, true}, {true, true, false},
                        {false, false, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const Case& c : cases) {
    const bool shown = c.debugBuild && c.debugMode && c.showCounter;
    const std::string what = std::string("build ") + (c.debugBuild ? "debug" : "release") + ", debug mode " +
                             (c.debugMode ? "on" : "off") + ", counter " + (c.showCounter ? "on" : "off");
    Configure(c.debugBuild, c.debugMode, c.showCounter);
    LoadWidget(what);
    ASSERT_NE(m_Manager, nullptr) << what;
    // Loading alone hides nothing, so a hidden object after Frame shows that the step did it.
    ASSERT_TRUE(m_Button->activeSelf() && m_Counter->activeSelf()) << what << ": both start shown";

    Frame();
    EXPECT_EQ(m_Button->activeSelf(), shown) << what;
    EXPECT_EQ(m_Counter->activeSelf(), shown) << what;
  }
}

TEST_F(FPSManagerTest, AClickFlipsTheCounter) {
  Configure(true, true, true);
  LoadWidget();
  Frame();
  ASSERT_TRUE(m_Counter->activeSelf());

  // The click takes effect at once, before another frame runs.
  Click();
  EXPECT_FALSE(m_Counter->activeSelf());
  Frame();
  EXPECT_FALSE(m_Counter->activeSelf()) << "a shown button leaves the counter as clicked";
  Click();
  EXPECT_TRUE(m_Counter->activeSelf());
}

TEST_F(FPSManagerTest, SwitchingTheCounterOffHidesBothAndOnAgainShowsOnlyTheButton) {
  Configure(true, true, true);
  LoadWidget();
  Frame();

  m_Config->Debug.m_ShowFPSCounter = false;
  Frame();
  EXPECT_FALSE(m_Button->activeSelf());
  EXPECT_FALSE(m_Counter->activeSelf());

  // Coming back is not the mirror of hiding: the frame reactivates the button alone, and the click
  // then flips the counter from hidden to shown.
  m_Config->Debug.m_ShowFPSCounter = true;
  Frame();
  EXPECT_TRUE(m_Button->activeSelf());
  EXPECT_FALSE(m_Counter->activeSelf()) << "the counter waits for a click";
  Click();
  EXPECT_TRUE(m_Counter->activeSelf());
}

TEST_F(FPSManagerTest, WithoutAButtonTheCounterStaysHidden) {
  Configure(true, true, true);
  GameObject* root = Make("Debug");
  // The root is inactive while the component is added and wired, so the manager first becomes
  // active with FPSObject in place and ToggleButton still unset.
  root->SetActive(false);
  GameObject* counter = Make("FPSCounter", root);
  auto* manager = root->AddComponent<FPSManager>();
  manager->FPSObject = counter;
  root->SetActive(true);

  Frame();
  EXPECT_FALSE(counter->activeSelf());
}

TEST_F(FPSManagerTest, AGoneWidgetStopsListeningToItsButton) {
  Configure(true, true, true);
  LoadWidget();
  Frame();
  auto* button = m_Button->GetComponent<Engine::Button>();
  ASSERT_EQ(button->onClick.Count(), 1u);

  // Only the manager component is destroyed. The button lives on, so the pointer taken above can
  // still be used, and its listener count falls from 1 to 0.
  runtime().DestroyImmediate(m_Manager);
  EXPECT_EQ(button->onClick.Count(), 0u);
  Click();
  EXPECT_TRUE(m_Counter->activeSelf());
}

}  // namespace
