#include "src/levels/GameManagerLoadable.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "src/levels/GamePlay.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/RoomCheck.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"

using Engine::GameObject;

namespace {

PopUpManager* PopUps() { return Levels::FindExisting<PopUpManager>(); }

void SetActive(const Engine::Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.get()) go->SetActive(active);
}

// A root of the active scene with this name that is not being destroyed.
GameObject* FindRoot(const std::string& name) {
  GameObject* found = nullptr;
  Engine::Runtime::Current().ForEachRoot([&](GameObject& root) {
    if (found == nullptr && !root.IsDestroyPending() && root.name() == name) found = &root;
  });
  return found;
}

}  // namespace

std::string GameManagerLoadable::InstanceName(int index) { return "Level_" + std::to_string(index) + "_Instance"; }

void GameManagerLoadable::Start() {
  Singleton::Start();
  PrefsLevel();
  if (!m_Subscribed) {
    BrevikSDKSlim::GameManagerBase::OnGameReset += ResetHandler();
    BrevikSDKSlim::GameManagerBase::OnLevelStarted += StartHandler();
    m_Subscribed = true;
  }
}

void GameManagerLoadable::OnDisable() {
  Singleton::OnDisable();
  if (m_Subscribed) {
    BrevikSDKSlim::GameManagerBase::OnGameReset -= ResetHandler();
    BrevikSDKSlim::GameManagerBase::OnLevelStarted -= StartHandler();
    m_Subscribed = false;
  }
}

void GameManagerLoadable::OnDestroy() {
  Singleton::OnDestroy();
  OnDisable();
}

LevelUnlockManager* GameManagerLoadable::RoomList() const {
  PopUpManager* popUps = PopUps();
  return popUps != nullptr ? popUps->unlockManagerRoom.get() : nullptr;
}

void GameManagerLoadable::SetProgress(float fill) {
  if (Engine::Image* bar = progressBar.get()) bar->setFillAmount(fill);
}

void GameManagerLoadable::PrefsLevel() {
  if (Engine::PlayerPrefs::HasKey(k_LoadingLevelKey)) {
    currentLevelIndex = Engine::PlayerPrefs::GetInt(k_LoadingLevelKey);
  } else {
    currentLevelIndex = 0;
    Engine::PlayerPrefs::SetInt(k_LoadingLevelKey, 0);
  }
  Engine::PlayerPrefs::Save();
}

void GameManagerLoadable::EnterRoom(int index) { Instance().StartCoroutine(Instance().LoadLevelAssets(index)); }

void GameManagerLoadable::NextScene() { StartCoroutine(UnloadCurrentAndLoadNextLevel()); }

void GameManagerLoadable::BackToLevelSelection() {
  if (PopUpManager* popUps = PopUps()) popUps->isHome = true;
  StartCoroutine(DestroyCurrentLevel());
}

void GameManagerLoadable::MainMenuReturn() {
  if (PopUpManager* popUps = PopUps()) {
    SetActive(popUps->levelSelection, true);
    SetActive(popUps->timerObj, false);
    SetActive(popUps->power, false);
    SetActive(popUps->levelStart, false);
  }
  SetActive(loadingScreen, false);
}

Engine::Routine GameManagerLoadable::LoadLevelAssets(int index) {
  if (LevelUnlockManager* rooms = RoomList()) rooms->currentRoom = index;
  if (PopUpManager* popUps = PopUps()) popUps->StarReqToOpenPower();
  SetActive(loadingScreen, true);
  SetProgress(0);
  m_LastLoadError.clear();

  if (index >= 0 && static_cast<std::size_t>(index) < loadableAssetPaths.size()) {
    Engine::AssetHandle handle = Engine::Assets::LoadAssetAsync(loadableAssetPaths[static_cast<std::size_t>(index)]);
    loadedAssets.push_back(handle);
    // A template already in memory is done at once and goes on without a frame.
    while (!handle.isDone()) {
      SetProgress(handle.percentComplete());
      co_await Engine::NextFrame();
    }
    const std::string room = "room " + std::to_string(index) + " (" + handle.key() + ")";
    if (handle.status() == Engine::AsyncOperationStatus::Succeeded) {
      // Checked as it is built, against the registry and for a room that can be
      // won: any fault is a failed load naming the file, the object and the key.
      Engine::TemplateBuild build;
      build.source = (Engine::Runtime::Current().contentDir() / handle.path()).string();
      build.check = Levels::CheckRoomCanBeWon;
      if (GameObject* instance = Engine::Assets::Instantiate(handle.result(), nullptr, build)) {
        instance->setName(InstanceName(index));
        m_Room = instance;
      } else {
        m_LastLoadError = room + ": " + (build.error.empty() ? "the template could not be built" : build.error);
      }
    } else {
      m_LastLoadError = room + ": " + handle.error();
    }
    if (!m_LastLoadError.empty()) {
      // Nothing of the broken room is kept: its handle goes at once.
      handle.Release();
      std::erase(loadedAssets, handle);
    }
  } else {
    m_LastLoadError = "room " + std::to_string(index) + " has no asset key (the loader lists " +
                      std::to_string(loadableAssetPaths.size()) + ")";
  }
  if (!m_LastLoadError.empty())
    Engine::Logger::Default().LogError("GameManagerLoadable: " + m_LastLoadError + "; back to the room list");
  SetProgress(1);

  co_await Engine::WaitForSeconds(k_SettleDelay);
  SetActive(loadingScreen, false);
  // A room that did not load cannot be played: the player chooses again.
  if (!m_LastLoadError.empty()) MainMenuReturn();
  else if (PopUpManager* popUps = PopUps()) popUps->LevelStart();
}

void GameManagerLoadable::OnLevelStarted() {
  if (m_Room || m_LastLoadError.empty()) return;
  // The level was started over a room that failed to load (the start tap came
  // anyway): nothing could ever end it. Reset the loop, which takes the player
  // back to the room list, a frame later so the start finishes first.
  StartCoroutine(ResetLevelWithoutRoom());
}

Engine::Routine GameManagerLoadable::ResetLevelWithoutRoom() {
  co_await Engine::NextFrame();
  auto& loop = BrevikSDKSlim::GameManager::Instance();
  if (m_Room || loop.GameState != BrevikSDKSlim::eGameState::Playing) co_return;
  Engine::Logger::Default().LogError("GameManagerLoadable: a level started with no room (" + m_LastLoadError +
                                     "); the game is reset");
  loop.ResetGame();
}

Engine::Routine GameManagerLoadable::ReleaseRoom(int index) {
  SetActive(loadingScreen, true);
  if (PopUpManager* popUps = PopUps()) SetActive(popUps->pauseObject, false);
  SetProgress(0);
  // Only the handles present now: a load started meanwhile keeps its own.
  const std::size_t total = loadedAssets.size();
  for (std::size_t released = 0; released < total && released < loadedAssets.size();) {
    loadedAssets[released].Release();
    ++released;
    SetProgress(static_cast<float>(released) / static_cast<float>(total));
    co_await Engine::NextFrame();
  }
  if (GameObject* room = FindRoot(InstanceName(index))) Engine::Runtime::Current().Destroy(room);
  loadedAssets.erase(loadedAssets.begin(),
                     loadedAssets.begin() + static_cast<std::ptrdiff_t>(std::min(total, loadedAssets.size())));
}

Engine::Routine GameManagerLoadable::UnloadCurrentAndLoadNextLevel() {
  LevelUnlockManager* rooms = RoomList();
  const int index = rooms != nullptr ? rooms->currentRoom : 0;
  co_await ReleaseRoom(index);

  // The room is destroyed at the end of this frame, so it still answers here.
  // After a failed load there is no room: the level counts as not completed
  // (asking the manager's Instance() would make an empty one instead), and the
  // player goes back to the room list rather than into the same failure.
  const bool failed = !m_Room && !m_LastLoadError.empty();
  SnugHomeManager* home = SnugHomeManager::Current();
  const bool completed = home != nullptr && home->gamePlay && home->gamePlay->isLevelComplete;
  int next = index;
  bool backToList = false;
  rooms = RoomList();
  if (completed && rooms != nullptr) {
    rooms->LevelCompl();
    next = rooms->EnterIntoNextRoom();
    backToList = next == 0;
  }

  co_await Engine::WaitForSeconds(k_SettleDelay);
  if (backToList || failed) MainMenuReturn();
  else co_await LoadLevelAssets(next);
}

Engine::Routine GameManagerLoadable::DestroyCurrentLevel() {
  LevelUnlockManager* rooms = RoomList();
  co_await ReleaseRoom(rooms != nullptr ? rooms->currentRoom : 0);
  co_await Engine::WaitForSeconds(k_SettleDelay);
  if (PopUpManager* popUps = PopUps()) {
    SetActive(popUps->power, false);
    SetActive(popUps->timerObj, false);
    SetActive(popUps->levelSelection, true);
    popUps->isHome = false;
    popUps->isMenu = false;
  }
  SetActive(loadingScreen, false);
}
