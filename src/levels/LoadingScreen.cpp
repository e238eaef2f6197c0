/*
 * Loads rooms and scenes on behalf of bound controls. StartLoading raises the panel and starts
 * LoadSceneAsync, which moves the bar every frame until the load is done, while OffFake puts panel
 * and bar back. Widgets are checked before use, so a missing one does not stop a load.
 */
#include "src/levels/LoadingScreen.h"

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/render/Animator.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelLookup.h"

namespace {

void SetFill(const Engine::Ref<Engine::Image>& bar, float fill) {
  if (Engine::Image* image = bar.get()) image->setFillAmount(fill);
}

}  // namespace

void LoadingScreen::InitializeLevel(int level) {
  GameManagerLoadable* loader = Levels::FindExisting<GameManagerLoadable>();
  if (loader == nullptr) {
    Engine::Logger::Default().LogError("LoadingScreen: no room loader to load room " + std::to_string(level));
    return;
  }
  // The loader supplies the routine but this component runs it, so disabling the panel's component
  // stops the room load too.
  StartCoroutine(loader->LoadLevelAssets(level));
}

void LoadingScreen::SceneChange(const std::string& name) { Engine::Runtime::Current().LoadScene(name); }

void LoadingScreen::StartLoading(const std::string& name) {
  if (Engine::GameObject* panel = loadingScreen.get()) panel->SetActive(true);
  StartCoroutine(LoadSceneAsync(name));
}

// The name is taken by value because the routine outlives the call: its frame needs its own copy
// across the waits.
Engine::Routine LoadingScreen::LoadSceneAsync(std::string name) {
  Engine::SceneLoadOperation load = Engine::Runtime::Current().LoadSceneAsync(name);
  load.setAllowSceneActivation(false);
  while (!load.isDone()) {
    SetFill(loadingBar, load.progress());
    // A held load has its data ready at 0.9, so waiting for 1 here would never release it.
    // Progress 0.45 fills the bar to 0.45, and 0.9 fills it to 1.
    if (load.progress() >= k_ReadyProgress) {
      SetFill(loadingBar, 1);
      load.setAllowSceneActivation(true);
    }
    co_await Engine::NextFrame();
  }
}

void LoadingScreen::OffFake() {
  if (auto* animator = gameObject()->GetComponent<Engine::Animator>()) animator->setEnabled(false);
  if (Engine::GameObject* panel = loadingScreen.get()) panel->SetActive(false);
  SetFill(loadingBar, 0);
}

void LoadingScreen::SpawnPoistionMoreUi() {
  Engine::GameObject* more = morePositionUi.get();
  if (more == nullptr) return;
  auto* animator = more->GetComponent<Engine::Animator>();
  if (animator == nullptr) return;
  animator->setEnabled(true);
  animator->Rebind();
  animator->Play(k_MoreUiState);
}
