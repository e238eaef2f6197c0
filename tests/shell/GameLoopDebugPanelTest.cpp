// The debug game-loop panel as the debug settings create it: present only in a
// debug build with the debug mode and its switch on, shown in Idle and Playing
// only, the row of buttons behind its own switch, the hide button ending it
// for the run, and each button driving one game-loop step.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/foundation/GameConfig.h"
#include "src/shell/GameLoopDebugButtons.h"
#include "src/shell/GameManager.h"

namespace {

using namespace BrevikSDKSlim;
using Engine::Json;

// Builds the debug panel from a JSON template, lets the creation of a GameManager turn it into
// objects, and checks which parts are shown and what a button does. The fixture puts the template
// into the shared GameConfig, CreateGameManager sets the flags and looks up the root, and the
// tests then drive the panel through GameState and button events. Template and flags must be in
// place before the GameManager is added. After a GameState change, a Step has to run before
// visibility is read.
Json PanelTemplate() {
  const Json rect = {{"type", "RectTransform"}};
  const Json button = {{"type", "Button"}};
  return Json{
      {"name", "DebugPanel"},
      {"components",
       Json::array({rect,
                    {{"type", "BrevikSDKSlim.GameLoopDebugButtonManager"},
                     {"SwitchButtonsState", "DebugPanel/Switch"},
                     {"HideButton", "DebugPanel/Hide"},
                     {"ButtonsParent", "DebugPanel/Row"}}})},
      {"children",
       Json::array({{{"name", "Switch"}, {"components", Json::array({rect, button})}},
                    {{"name", "Hide"}, {"components", Json::array({rect, button})}},
                    {{"name", "Row"},
                     {"components", Json::array({rect})},
                     {"children",
                      Json::array({{{"name", "Complete"},
                                    {"components", Json::array({rect,
                                                                {{"type", "BrevikSDKSlim.ExtendedButton"}},
                                                                {{"type", "BrevikSDKSlim.GameLoopDebugButton"},
                                                                 {"m_Type", 0},
                                                                 {"m_Button", "DebugPanel/Row/Complete"}}})}}})}}})}};
}

class GameLoopDebugPanelTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    config = &GameConfig::Require();
    config->Debug.GameLoopButtonsTemplate = PanelTemplate();
  }

  // The game manager's creation runs the debug settings' set-up.
  Engine::GameObject* CreateGameManager(bool debugBuild, bool debugMode, bool panelSwitch) {
    // The flags come first because AddComponent below already reads them. A null result means that
    // no panel was made.
    runtime().application().isDebugBuild = debugBuild;
    config->Debug.m_DebugMode = debugMode;
    config->Debug.m_ShowGameLoopButtons = panelSwitch;
    Engine::GameObject::Create("Game")->AddComponent<GameManager>();
    return runtime().FindByPath("DebugPanel");
  }
  Engine::GameObject* Find(const std::string& path) { return runtime().FindByPath("DebugPanel/" + path); }
  // A missing object counts as hidden, so a false result alone doesn't prove that the object
  // exists.
  bool Shown(const std::string& path) {
    Engine::GameObject* go = Find(path);
    return go != nullptr && go->activeSelf();
  }

  GameConfig* config = nullptr;
};

TEST_F(GameLoopDebugPanelTest, ThePanelExistsOnlyWhenEveryDebugSwitchAllowsIt) {
  struct Row {
    bool debugBuild, debugMode, panelSwitch;
  };
  // One row with everything on, then one row for each flag turned off alone, so each flag is shown
  // to block the panel by itself. For {true, false, true} the expected value is false and the
  // lookup must give null.
  for (const Row row : {Row{true, true, true}, Row{false, true, true}, Row{true, false, true}, Row{true, true, false}}) {
    // Each row needs a run without the previous row's GameManager and panel. The config is fetched
    // and filled again afterwards instead of relying on what SetUp stored.
    Restart();
    config = &GameConfig::Require();
    config->Debug.GameLoopButtonsTemplate = PanelTemplate();
    const bool expected = row.debugBuild && row.debugMode && row.panelSwitch;
    EXPECT_EQ(CreateGameManager(row.debugBuild, row.debugMode, row.panelSwitch) != nullptr, expected)
        << "build=" << row.debugBuild << " mode=" << row.debugMode << " switch=" << row.panelSwitch;
  }
}

TEST_F(GameLoopDebugPanelTest, ThePanelShowsInIdleAndPlayingAndTheHideButtonEndsItForTheRun) {
  ASSERT_NE(CreateGameManager(true, true, true), nullptr);
  GameManager& loop = GameManager::Instance();
  Step();
  EXPECT_TRUE(Shown("Switch"));
  EXPECT_TRUE(Shown("Hide"));
  EXPECT_FALSE(Shown("Row")) << "the row waits for its own switch";

  Find("Switch")->GetComponent<Engine::Button>()->Press();
  Step();
  EXPECT_TRUE(Shown("Row"));

  // The row was switched on just before, so its absence here comes from the state. Playing isn't
  // restored between rounds: the first state hides the panel, the other two must keep it hidden.
  for (const eGameState hidden : {eGameState::GamePreOver, eGameState::GameOver, eGameState::Finished}) {
    loop.GameState = hidden;
    Step();
    EXPECT_FALSE(Shown("Switch")) << ToString(hidden);
    EXPECT_FALSE(Shown("Row")) << ToString(hidden);
  }
  // Switch isn't pressed again, so the row's return shows that its setting outlasted the hidden
  // states.
  loop.GameState = eGameState::Playing;
  Step();
  EXPECT_TRUE(Shown("Switch"));
  EXPECT_TRUE(Shown("Row")) << "back as it was";

  Find("Hide")->GetComponent<Engine::Button>()->Press();
  Step();
  EXPECT_FALSE(Shown("Switch"));
  EXPECT_FALSE(Shown("Hide"));
  EXPECT_FALSE(Shown("Row"));
  // Idle would normally show the panel, so this state change tests that Hide still wins.
  loop.GameState = eGameState::Idle;
  Step();
  EXPECT_FALSE(Shown("Switch")) << "hidden for the rest of the run";
}

TEST_F(GameLoopDebugPanelTest, AButtonRunsItsGameLoopStepWhileEnabled) {
  ASSERT_NE(CreateGameManager(true, true, true), nullptr);
  GameManager& loop = GameManager::Instance();
  runtime().FindByPath("DebugPanel")->GetComponent<GameLoopDebugButtonManager>()->SetButtonsState(true);
  Step();
  // Both pointers are taken before SetRefs renames the object, after which the path Row/Complete
  // no longer leads to it.
  auto* button = Find("Row/Complete")->GetComponent<GameLoopDebugButton>();
  auto* extended = Find("Row/Complete")->GetComponent<ExtendedButton>();
  button->m_Type = eGameLoopDebugType::NextLevel;
  button->SetRefs();
  EXPECT_EQ(button->gameObject()->name(), "NextLevel") << "named after its step";
  EXPECT_EQ(button->m_Button.get(), extended);
  button->m_Type = eGameLoopDebugType::Complete;

  loop.GameState = eGameState::Playing;
  extended->onDown.Raise();
  EXPECT_EQ(loop.GameState, eGameState::Finished) << "Complete ends the level";

  // The row hidden (here by the Finished state) disables its buttons: a press reaches nothing.
  Step();
  ASSERT_FALSE(Shown("Row"));
  // No Step follows this change, so the row is still hidden when the press is raised. A frame in
  // between would show it again and enable its button.
  loop.GameState = eGameState::Playing;
  extended->onDown.Raise();
  EXPECT_EQ(loop.GameState, eGameState::Playing);
  // Disabled while the row is hidden, so the Step that brings the row back must not make the
  // button listen again.
  button->setEnabled(false);
  Step();
  ASSERT_TRUE(Shown("Row"));
  extended->onDown.Raise();
  EXPECT_EQ(loop.GameState, eGameState::Playing) << "a disabled button listens to nothing";
}

}  // namespace
