/*
 * Turns touches into the pick-up, drag and drop of one item at a time and ticks the countdown kept
 * by the current SnugHomeManager. Initialize puts the time scale back, copies the loader's cameras
 * and subscribes to the game-loop events, whose handlers then set the level flags that UpdateTimer
 * tests. The drag state is dragObj, isDrag and draggingFingerId, which are set together on pick-up
 * and cleared together on release. Scene managers are looked up at each use, and a step whose
 * manager is absent is skipped.
 */
#include "src/levels/GamePlay.h"

#include "src/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMasks.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/levels/AudioSound.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"

using BrevikSDKSlim::GameManagerBase;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

int MaskOf(const std::string& layerName) { return Engine::GetLayerMask({std::string_view(layerName)}); }

}  // namespace

// Asked for at each use instead of cached, so the answer follows the current home; callers must
// test for null.
BoxObjectsThorw* GamePlay::Box() const {
  SnugHomeManager* home = SnugHomeManager::Current();
  return home != nullptr ? home->boxObjectsThorw.get() : nullptr;
}

void GamePlay::Initialize() {
  // The time scale is global and outlasts a room, so normal speed is restored before the countdown
  // runs.
  Engine::Time::setTimeScale(1);
  // Cleared even when there is no loader, so cameras set in the scene data are dropped and
  // ZoomCamera then has nothing to animate.
  cameras.clear();
  if (GameManagerLoadable* loader = Levels::FindExisting<GameManagerLoadable>())
    cameras.assign(loader->Cameras.begin(), loader->Cameras.end());
  SubscribeEvents();
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) {
    // A freeze, silhouettes or pause left from the last room do not hold this one.
    popUps->EndBoosterTimers();
    popUps->HintSave();
    popUps->TimerAddSave();
    popUps->FrozenTimerSave();
    popUps->ShadowTimerSave();
  }
  // Shows the starting time now, because UpdateTimer stays idle until the level start event
  // arrives.
  UpdateTimerDisplay();
}

// The flag makes a repeated call harmless: a second subscription would run OnLevelContinue twice
// and add timerAdd twice for one revive.
void GamePlay::SubscribeEvents() {
  if (m_Subscribed) return;
  m_Subscribed = true;
  GameManagerBase::OnLevelStarted += Engine::Delegate<>::Bind(this, &GamePlay::OnLevelStart);
  GameManagerBase::OnLevelContinue += Engine::Delegate<>::Bind(this, &GamePlay::OnLevelContinue);
}

// Reached from both OnDisable and OnDestroy, so the flag turns the second call into a no-op. The
// events are static and would otherwise keep delegates bound to a destroyed component.
void GamePlay::UnsubscribeEvents() {
  if (!m_Subscribed) return;
  m_Subscribed = false;
  GameManagerBase::OnLevelStarted -= Engine::Delegate<>::Bind(this, &GamePlay::OnLevelStart);
  GameManagerBase::OnLevelContinue -= Engine::Delegate<>::Bind(this, &GamePlay::OnLevelContinue);
}

void GamePlay::OnLevelStart() {
  isLevelStart = true;
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) {
    if (popUps->pauseObject) popUps->pauseObject->SetActive(true);
    if (popUps->power) popUps->power->SetActive(true);
  }
}

// The bonus is added to what the timer holds, which is slightly below zero after running out:
// -0.02 plus a timerAdd of 30 leaves 29.98.
void GamePlay::OnLevelContinue() {
  isLevelStart = true;
  isLevelFailed = false;
  if (SnugHomeManager* home = SnugHomeManager::Current()) home->timer += static_cast<float>(home->timerAdd);
}

// ---------------------------------------------------------------- touches

void GamePlay::HandleDragging() {
  const std::vector<Engine::Touch>& touches = Engine::Input::touches();
  for (const Engine::Touch& touch : touches) {
    // The finger that picked an item up owns the drag, and others are ignored until it lifts. A
    // finger that misses leaves the id at -1, so a later touch in the same list can still pick up.
    if (touch.phase == Engine::TouchPhase::Began && draggingFingerId == -1)
      TryStartDragging(touch.fingerId, touch.position);
    if (isDrag && touch.fingerId == draggingFingerId && touch.phase == Engine::TouchPhase::Moved)
      DragObject(touch.position);
    // A cancelled touch ends the drag like a release, otherwise the item would hang in the air
    // with its finger id still taken.
    if (isDrag && touch.fingerId == draggingFingerId &&
        (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled)) {
      // The drop reads dragObj, so it has to run before the reference is cleared.
      TryDropObject();
      dragObj = nullptr;
      isDrag = false;
      draggingFingerId = -1;
    }
  }
}

void GamePlay::TryStartDragging(int fingerId, Vector2 screenPosition) {
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  const Engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0));
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(ray, hit, k_RayDistance, MaskOf(layerDragObj))) return;
  if (GameObject* item = hit.gameObject()) StartDrag(item, fingerId);
}

void GamePlay::TryStartDragging(int fingerId) {
  Engine::RaycastHit hit;
  if (GameObject* item = GetClickedObject(hit, layerDragObj)) StartDrag(item, fingerId);
}

// Shared end of both pick-up overloads; it needs a non-null item.
void GamePlay::StartDrag(GameObject* item, int fingerId) {
  dragObj = item;
  Levels::LightHaptic();
  if (BoxObjectsThorw* box = Box()) box->RotationDragObj(box->rotationStartObj, k_PickUpTurnDuration);
  // Switched off so that an animation cannot drive the item against the positions DragObject
  // writes.
  if (auto* animator = item->GetComponent<Engine::Animator>()) animator->setEnabled(false);
  draggingFingerId = fingerId;
  isDrag = true;
}

void GamePlay::DragObject(Vector2 screenPosition) {
  Engine::Camera* camera = Engine::Camera::main();
  GameObject* item = dragObj.get();
  if (camera == nullptr || item == nullptr) return;
  Engine::Transform* t = item->transform();
  // Unprojecting a screen point needs a distance from the camera; the item's own depth keeps it
  // under the finger.
  const float depth = camera->WorldToScreenPoint(t->position()).z;
  const Vector3 p = camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, depth));
  // The z of the unprojected point is discarded: the item takes the hover point's z, or keeps its
  // own when there is none. Only the x and y of offset are used.
  float z = t->position().z;
  if (BoxObjectsThorw* box = Box(); box != nullptr && box->moveUpPosition) z = box->moveUpPosition->transform()->position().z;
  t->setPosition(Vector3(p.x + offset.x, p.y + offset.y, z));
}

void GamePlay::TryDropObject() {
  GameObject* item = dragObj.get();
  BoxObjectsThorw* box = Box();
  if (item == nullptr || box == nullptr) return;
  // A level the countdown has failed cannot be completed behind the revive
  // offer: the item goes back to the hover point until a revive.
  if (!isLevelFailed) {
    // Silhouettes with other names are passed over, so a matching one behind them still counts.
    // The first match ends the search, which keeps a drop to one placement.
    for (GameObject* hit : GetClickedObjects(layerTransparentObj)) {
      if (hit->name() != item->name()) continue;
      // Nothing when the item is already being placed (the hint got there first).
      box->MovePositionObj(item);
      return;
    }
  }
  box->defaultDragObjPos(item);
}

// Casts through the item's own position on screen, not through the finger, so with a non-zero
// offset the item must visibly cover its silhouette. The result keeps the order RaycastAll
// delivers, as nothing is sorted here.
const std::vector<GameObject*>& GamePlay::GetClickedObjects(const std::string& layerName) {
  // Emptied before the early return, so a missing camera or item yields no hits instead of those
  // of the previous call.
  m_Clicked.clear();
  Engine::Camera* camera = Engine::Camera::main();
  GameObject* item = dragObj.get();
  if (camera == nullptr || item == nullptr) return m_Clicked;
  const Engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(item->transform()->position()));
  Engine::Physics::RaycastAll(ray, m_Hits, k_RayDistance, MaskOf(layerName));
  for (const Engine::RaycastHit& hit : m_Hits)
    if (GameObject* go = hit.gameObject()) m_Clicked.push_back(go);
  return m_Clicked;
}

GameObject* GamePlay::GetClickedObject(Engine::RaycastHit& hit, const std::string& layerName) {
  hit = Engine::RaycastHit();
  Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
  if (!Engine::Physics::Raycast(ray, hit, k_RayDistance, MaskOf(layerName))) return nullptr;
  return hit.gameObject();
}

// Ends a drag without trying a placement: the item stays where it is, and a new touch must begin
// before anything is dragged again.
void GamePlay::ResetDrag() {
  dragObj = nullptr;
  isDrag = false;
  draggingFingerId = -1;
}

// A later start event would set isLevelStart again but leaves isLevelComplete alone, so the
// countdown stays stopped.
void GamePlay::CompleteLevel() {
  isLevelStart = false;
  isLevelComplete = true;
}

// ---------------------------------------------------------------- countdown

void GamePlay::UpdateTimer() {
  if (isLevelComplete || !isLevelStart || isAllPlaced) return;
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>(); popUps != nullptr && popUps->isFrozenTimer) return;
  // A full-screen ad (a booster's video, say) covers the room and takes every
  // touch: the player cannot play, so the countdown waits for it to close.
  if (auto* ads = Levels::FindExisting<BrevikSDKSlim::AdsManager>(); ads != nullptr && ads->IsFullScreenAdOpen()) return;
  SnugHomeManager* home = SnugHomeManager::Current();
  if (home == nullptr) return;
  home->timer -= Engine::Time::deltaTime();
  // Exactly zero still counts as time left. With 0.01 remaining, a frame of 0.016 gives -0.006,
  // which fails the level without sending a negative time to the HUD.
  if (home->timer >= 0) UpdateTimerDisplay();
  else HandleTimerEnd();
}

void GamePlay::UpdateTimerDisplay() {
  SnugHomeManager* home = SnugHomeManager::Current();
  PopUpManager* popUps = Levels::FindExisting<PopUpManager>();
  if (home != nullptr && popUps != nullptr) popUps->TimerDisplay(home->timer, static_cast<float>(home->totalTime));
}

// The flags change before GameOver, so code it triggers already sees a failed level. Clearing
// isLevelStart also keeps the next frame from ending the level again.
void GamePlay::HandleTimerEnd() {
  isLevelStart = false;
  isLevelFailed = true;
  if (auto* loop = Levels::FindExisting<BrevikSDKSlim::GameManager>()) loop->GameOver(false);
  AudioSound::PlaySFX(&AudioSound::levelFailSound);
}

void GamePlay::ZoomCamera(float targetZoom) {
  for (const auto& ref : cameras)
    if (Engine::Camera* camera = ref.get())
      Engine::Tweens::FieldOfView(camera, targetZoom, cameraZoomDuration).SetEase(Engine::Ease::InOutQuad);
}
