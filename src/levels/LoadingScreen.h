#pragma once
// A scene-loading panel with its own progress bar, for controls to bind: it
// can load a room through the room loader, change scenes at once, or load a
// scene in the background with the panel up, its bar following the load and
// the scene let in once its data is ready (90%).
//
// sceneName, sceneReload and loadingLevel are carried for the scene; the
// operations take their values as arguments.
//
// Scene data:
//   {"type": "LoadingScreen", "loadingBar": "path", "loadingScreen": "path", "sceneName": "Game",
//    "sceneReload": "Game", "morePositionUi": "path", "loadingLevel": 0}
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

class LoadingScreen : public Engine::MonoBehaviour {
 public:
  static constexpr const char* k_MoreUiState = "CanonPositionAnim";
  // The progress at which a held scene load has its data ready.
  static constexpr float k_ReadyProgress = 0.9f;

  Engine::Ref<Engine::Image> loadingBar;
  Engine::Ref<Engine::GameObject> loadingScreen;
  std::string sceneName;
  std::string sceneReload;
  Engine::Ref<Engine::GameObject> morePositionUi;
  int loadingLevel = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("loadingBar", &LoadingScreen::loadingBar);
    s.Field("loadingScreen", &LoadingScreen::loadingScreen);
    s.Field("sceneName", &LoadingScreen::sceneName);
    s.Field("sceneReload", &LoadingScreen::sceneReload);
    s.Field("morePositionUi", &LoadingScreen::morePositionUi);
    s.Field("loadingLevel", &LoadingScreen::loadingLevel);
    s.Method("OffFake", &LoadingScreen::OffFake);
    s.Method("SpawnPoistionMoreUi", &LoadingScreen::SpawnPoistionMoreUi);
  }

  // The room loader's load of that room, run as a routine of this panel.
  void InitializeLevel(int loadingLevel);
  // Loads the scene of that name at once.
  void SceneChange(const std::string& sceneName);
  // Shows the panel and loads the scene in the background.
  void StartLoading(const std::string& sceneName);
  Engine::Routine LoadSceneAsync(std::string sceneName);
  // Hides the panel: its animator off, the bar empty.
  void OffFake();
  // Plays the "more" widget's entrance from its start.
  void SpawnPoistionMoreUi();
};
