#pragma once
// The room loader. Every room is an object template kept by the asset loader
// under its own key; this loads one room at a time by room index behind a
// loading screen with a progress bar, names the instance "Level_{index}_Instance"
// so it can find it again, and on every game reset releases the room's assets
// and loads the next room (after a completed level), the same room (after a
// failure) or returns to the room list (no later room is unlocked). It never
// raises a game-loop event itself.
//
// A room that fails to load leaves its error in lastLoadError() and the log
// (naming the room's key and the reason), releases what it loaded and shows the
// room list again, so the player can choose another room; stored progress is
// not touched. A level started anyway over the failed room is reset a frame
// later (back to the room list), and a reset with no room never asks for the
// failed room again.
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "src/foundation/Singleton.h"

class LevelUnlockManager;
class PopUpManager;

class GameManagerLoadable : public BrevikSDKSlim::Singleton<GameManagerLoadable> {
 public:
  static constexpr const char* k_LoadingLevelKey = "LoadingLevel";
  static constexpr float k_SettleDelay = 0.3f;

  std::vector<std::string> loadableAssetPaths;  // asset key of each room, by room index
  std::vector<Engine::Ref<Engine::Camera>> Cameras;
  Engine::Ref<Engine::GameObject> loadingScreen;
  Engine::Ref<Engine::Image> progressBar;
  std::vector<Engine::AssetHandle> loadedAssets;  // every handle since the last release, in request order
  int currentLevelIndex = 0;

  template <class S>
  static void Describe(S& s) {
    Singleton<GameManagerLoadable>::Describe(s);
    s.Field("loadableAssetPaths", &GameManagerLoadable::loadableAssetPaths);
    s.Field("Cameras", &GameManagerLoadable::Cameras);
    s.Field("loadingScreen", &GameManagerLoadable::loadingScreen);
    s.Field("progressBar", &GameManagerLoadable::progressBar);
    s.Field("currentLevelIndex", &GameManagerLoadable::currentLevelIndex);
    s.Method("NextScene", &GameManagerLoadable::NextScene);
    s.Method("OnLevelComplete", &GameManagerLoadable::OnLevelComplete);
    s.Method("BackToLevelSelection", &GameManagerLoadable::BackToLevelSelection);
    s.Method("MainMenuReturn", &GameManagerLoadable::MainMenuReturn);
  }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Loads a room (the room list's buttons).
  void EnterRoom(int currentLevelIndex);
  Engine::Routine LoadLevelAssets(int index);
  // The game reset's handler.
  void NextScene();
  void OnLevelComplete() { NextScene(); }
  Engine::Routine UnloadCurrentAndLoadNextLevel();
  // The home button: back to the room list without touching the game loop.
  void BackToLevelSelection();
  Engine::Routine DestroyCurrentLevel();
  void MainMenuReturn();
  void PrefsLevel();

  // "Level_{index}_Instance".
  static std::string InstanceName(int index);
  // Why the last room load failed; empty after a load that succeeded.
  const std::string& lastLoadError() const { return m_LastLoadError; }
  // The instance made by the last successful load (absent once destroyed).
  Engine::GameObject* loadedRoom() const { return m_Room.get(); }

 private:
  LevelUnlockManager* RoomList() const;
  void SetProgress(float fill);
  // Steps 1 to 5 shared by the reset and home routines: the loading screen, the
  // release of every handle (one per frame), the destruction of the room.
  Engine::Routine ReleaseRoom(int index);
  Engine::Delegate<> ResetHandler() { return Engine::Delegate<>::Bind(this, &GameManagerLoadable::NextScene); }
  void OnLevelStarted();
  Engine::Delegate<> StartHandler() { return Engine::Delegate<>::Bind(this, &GameManagerLoadable::OnLevelStarted); }
  Engine::Routine ResetLevelWithoutRoom();

  std::string m_LastLoadError;
  Engine::Ref<Engine::GameObject> m_Room;
  bool m_Subscribed = false;
};
