// The scene-loading panel: a background scene load with the panel up and the
// bar following it until the scene is let in, a room load through the room
// loader, and the panel's small switches.
#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LoadingScreen.h"
#include "src/levels/PopUpManager.h"

namespace {

using namespace LevelTest;
using Engine::Json;

// Checks a scene-loading panel by placing it in the running game scene, calling its methods
// directly and looking at the scene, the bar and the animators between frames. Frames advance just
// where a test steps them, so an assertion straight after a call sees what that call did by
// itself. A load that succeeds replaces the scene and takes the panel with it.
class LoadingScreenTest : public LevelFixture {
 protected:
  // The bar starts at 0.4 and the panel inactive, so a reset to 0 or a switch to active can be
  // told from the starting state. The returned reference is good while the Game scene lives.
  LoadingScreen& MakePanel() {
    const Json data = Json::parse(R"({"name": "SceneLoading", "components": [
        {"type": "LoadingScreen", "loadingBar": "SceneLoading/Panel/Bar", "loadingScreen": "SceneLoading/Panel",
         "sceneName": "Splash", "sceneReload": "Game", "morePositionUi": "SceneLoading/More"},
        {"type": "Animator", "states": [{"name": "Fake", "length": 1, "loop": true}]}],
      "children": [
        {"name": "Panel", "active": false, "children": [
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.4}]}]},
        {"name": "More", "components": [{"type": "Animator", "defaultState": "Idle",
          "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "CanonPositionAnim", "length": 0.5}]}]}]})");
    return *Engine::Assets::Instantiate(data)->GetComponent<LoadingScreen>();
  }
};

TEST_F(LoadingScreenTest, ABackgroundLoadShowsThePanelAndLetsTheSceneInOnceItsDataIsReady) {
  LoadingScreen& panel = MakePanel();
  // Held as a Ref, since the scene change destroys the image; the Ref then tests false, where a
  // plain reference would dangle.
  const Engine::Ref<Engine::Image> bar = panel.loadingBar;
  panel.StartLoading(panel.sceneName);
  EXPECT_TRUE(panel.loadingScreen->activeSelf());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);  // nothing read yet
  Step();  // the scene's data is read: 90%
  EXPECT_EQ(runtime().activeScene().name(), "Game");
  Step();  // the bar fills and the scene is let in
  EXPECT_EQ(runtime().activeScene().name(), "Splash");
  EXPECT_FALSE(bar);  // the panel went with the old scene
}

TEST_F(LoadingScreenTest, AnUnknownSceneLeavesTheGameWhereItIs) {
  LoadingScreen& panel = MakePanel();
  panel.StartLoading("NoSuchScene");
  // One frame more than the two a known scene needs to come in, so a wrong switch would have shown
  // by now.
  Frames(3);
  EXPECT_EQ(runtime().activeScene().name(), "Game");
  EXPECT_NE(runtime().FindObjectOfType<LoadingScreen>(), nullptr);
}

TEST_F(LoadingScreenTest, ARoomLoadsThroughTheRoomLoader) {
  LoadingScreen& panel = MakePanel();
  PopUps().levelSelection->SetActive(false);
  panel.InitializeLevel(1);
  // The loader has a loading screen of its own, apart from this panel's. Waiting for both
  // conditions means the room is in place and that screen has gone.
  StepUntil([&] { return Loader().loadedRoom() != nullptr && !Loader().loadingScreen->activeInHierarchy(); });
  EXPECT_EQ(Loader().loadedRoom()->name(), "Level_1_Instance");
}

TEST_F(LoadingScreenTest, TheSwitchesHideThePanelAndReplayTheMoreWidget) {
  LoadingScreen& panel = MakePanel();
  // The panel is built inactive; without this the check after OffFake would pass even if the call
  // did nothing.
  panel.loadingScreen->SetActive(true);
  panel.OffFake();
  EXPECT_FALSE(panel.loadingScreen->activeSelf());
  EXPECT_FLOAT_EQ(panel.loadingBar->fillAmount(), 0);
  EXPECT_FALSE(panel.GetComponent<Engine::Animator>()->enabled());

  auto* more = panel.morePositionUi->GetComponent<Engine::Animator>();
  // Switched off first, so the enabled check proves the call switched it on. No frame runs after
  // the call, so the new state's time is still exactly 0.
  more->setEnabled(false);
  panel.SpawnPoistionMoreUi();
  EXPECT_TRUE(more->enabled());
  EXPECT_TRUE(more->IsInState("CanonPositionAnim"));
  EXPECT_FLOAT_EQ(more->normalizedTime(), 0);
}

}  // namespace
