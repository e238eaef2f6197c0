/*
 * Runs the box as a tap-driven state machine and moves its items with tweens. BoxClick steps from
 * Pack through Knife to Unpack, where ObjectMoveUp throws entry 0 and raises isObjectPlace so that
 * further taps throw nothing. MovePositionObj goes through PlaceAt, which removes the item and its
 * silhouette from their lists, lowers the flag and starts the snap; defaultDragObjPos sends an
 * item back and leaves the flag up. When a snap ends with no items left, OnSnapped calls
 * ObjectPlaceAll, which forces Empty and schedules DelayLevelCompl.
 */
#include "src/levels/BoxObjectsThorw.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "src/levels/AudioSound.h"
#include "src/levels/GameManagerLoadable.h"
#include "src/levels/GamePlay.h"
#include "src/levels/InteractiveObject.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/RotationValueObj.h"
#include "src/levels/SnugHomeManager.h"
#include "src/shell/GameManager.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

const char* ToString(BoxState state) {
  switch (state) {
    case BoxState::Pack: return "Pack";
    case BoxState::Knife: return "Knife";
    case BoxState::Unpack: return "Unpack";
    case BoxState::Empty: return "Empty";
    case BoxState::None: return "None";
  }
  // Reached only by a value outside the enum, such as the integer 7 cast to BoxState.
  return "?";
}

namespace {

// Null when there is no current room or its gamePlay is unset, so callers test the result.
GamePlay* RoomPlay() {
  SnugHomeManager* home = SnugHomeManager::Current();
  return home != nullptr ? home->gamePlay.get() : nullptr;
}

void SetBoxColliderEnabled(GameObject* obj, bool enabled) {
  if (auto* collider = obj->GetComponent<Engine::BoxCollider>()) collider->setEnabled(enabled);
}

void SetAnimatorEnabled(GameObject* obj, bool enabled) {
  if (auto* animator = obj->GetComponent<Engine::Animator>()) animator->setEnabled(enabled);
}

void Play(Engine::Animator* animator, const char* state) {
  if (animator != nullptr) animator->Play(state);
}

}  // namespace

// Taps are dropped until isLevelStart is set. ObjectPlaceAll calls BoxClick directly and so does
// not pass this gate.
void BoxObjectsThorw::OnMouseDown() {
  GamePlay* play = RoomPlay();
  if (play != nullptr && play->isLevelStart) BoxClick();
}

void BoxObjectsThorw::Init() {
  // Items wait at zero scale; the throw grows them to 1.
  for (auto& item : dragObjs)
    if (item) item->transform()->setLocalScale(Vector3(0, 0, 0));
  // After the first completed level the silhouettes stay hidden; the guide
  // level shows each one as it becomes active.
  const bool guideDone = Engine::PlayerPrefs::HasKey(k_GuideKey);
  for (auto& silhouette : transparentObjs) {
    if (!silhouette) continue;
    if (auto* renderer = silhouette->GetComponent<Engine::MeshRenderer>()) renderer->setEnabled(!guideDone);
  }
  if (guideDone && handGuide) handGuide->SetActive(false);
}

void BoxObjectsThorw::BoxClick() {
  GamePlay* play = RoomPlay();
  switch (boxState) {
    case BoxState::Pack:
      AudioSound::PlaySFX(&AudioSound::tapToStart);
      if (play != nullptr) play->ZoomCamera(play->zoomInCamera);
      Play(animator.get(), k_OpenKnifeState);
      boxState = BoxState::Knife;
      break;
    case BoxState::Knife:
      AudioSound::PlaySFX(&AudioSound::tapToStart);
      Play(animator.get(), k_OpenState);
      boxState = BoxState::Unpack;
      break;
    case BoxState::Unpack:
      // Only the first Unpack tap zooms out. The sound and the hiding of the hand below run on
      // every Unpack tap, even when ObjectMoveUp finds an item still out and throws nothing.
      if (!isOnceCamera) {
        if (play != nullptr) play->ZoomCamera(play->zoomOutCamera);
        isOnceCamera = true;
      }
      AudioSound::PlaySFX(&AudioSound::tapToStart);
      if (handGuide) handGuide->SetActive(false);
      ObjectMoveUp();
      break;
    case BoxState::Empty:
      // The level completes once: taps while the completion is pending do nothing.
      if (m_CompletionScheduled) break;
      m_CompletionScheduled = true;
      Play(animator.get(), k_HideState);
      // The method is named by a string, so renaming it means changing this text and its entry in
      // Describe as well.
      Invoke("DelayLevelCompl", k_CompletionDelay);
      break;
    case BoxState::None:
      break;
  }
}

void BoxObjectsThorw::ObjectMoveUp() {
  // An item that is already out blocks the next throw until PlaceAt clears the flag.
  if (isObjectPlace || dragObjs.empty()) return;
  GameObject* item = dragObjs[0].get();
  if (item == nullptr) return;
  if (!moveDownPosition || !moveUpPosition) {
    Engine::Logger::Default().LogError("BoxObjectsThorw on \"" + gameObject()->name() +
                                       "\": the throw points (moveDownPosition, moveUpPosition) are not set");
    return;
  }
  BoxWidthLowHigh();
  if (!transparentObjs.empty() && transparentObjs[0]) transparentObjs[0]->SetActive(true);
  if (Engine::ParticleSystem* effect = particlesBoxUp.get()) {
    effect->gameObject()->SetActive(true);
    effect->Play();
  }
  Transform* t = item->transform();
  // Read before the throw turns the item, since it is also the target rotation when the item has
  // no RotationValueObj.
  rotationStartObj = t->localEulerAngles();
  // The box collider stays off during the flight; the completion callback in ParabloicJump turns
  // it on again at the hover point.
  SetBoxColliderEnabled(item, false);
  // Position and zero scale are set before activation, so the item first appears at the start of
  // the arc and not at its old place or size.
  t->setPosition(moveDownPosition->transform()->position());
  t->setLocalScale(Vector3(0, 0, 0));
  item->SetActive(true);
  // An item without its front rotation keeps the rotation it has rather than
  // stopping the throw.
  if (auto* front = item->GetComponent<RotationValueObj>()) {
    rotationFrontObj = front->rotationValue;
  } else {
    rotationFrontObj = rotationStartObj;
    Engine::Logger::Default().LogWarning("item \"" + item->name() + "\" has no RotationValueObj; it keeps its rotation");
  }
  ParabloicJump(t, Vector3(1, 1, 1), durationMove, rotationFrontObj);
  // On the first throw this pulse starts while the same tap's zoom-out is still
  // running on the same cameras; neither kills the other, so both drive the
  // field of view until the zoom-out ends. Both are property tweens of the
  // cameras, so a camera destroyed meanwhile ends them.
  CamerasFocus(k_FocusStart, k_FocusEnd, k_FocusDuration);
  isObjectPlace = true;
}

void BoxObjectsThorw::BoxWidthLowHigh() {
  Transform* t = transform();
  // The punch is the gap between 0.24 and the current height scale: at y = 0.2 it is 0.04 upwards,
  // at 0.3 it is -0.06, and at 0.24 there is no movement.
  Engine::Tweens::PunchScale(t, Vector3(0, 0.24f - t->localScale().y, 0), 0.3f, 1, 0).SetEase(Engine::Ease::InOutSine);
}

// Moves, grows and turns the object together over one duration. The curve passes through a middle
// point 2 units above the average of both ends: with the start at y = 1 and the end at y = 3, the
// middle is at y = 4, so the item rises past the hover point and settles down onto it.
void BoxObjectsThorw::ParabloicJump(Transform* moveObj, Vector3 targetScale, float duration, Vector3 rotation) {
  if (moveObj == nullptr || !moveDownPosition || !moveUpPosition) return;
  const Vector3 down = moveDownPosition->transform()->position();
  const Vector3 up = moveUpPosition->transform()->position();
  const Vector3 mid = (down + up) * 0.5f + Vector3(0, 2, 0);
  const Vector3 path[] = {down, mid, up};
  using Engine::Ease;
  Engine::Sequence jump = Engine::Tweens::CreateSequence();
  jump.Join(Engine::Tweens::Path(moveObj, path, duration, Engine::PathType::CatmullRom, Engine::PathMode::Full3D, 10)
                .SetEase(Ease::InOutSine))
      .Join(Engine::Tweens::Scale(moveObj, targetScale, duration).SetEase(Ease::InOutSine))
      .Join(Engine::Tweens::LocalRotateQuaternion(moveObj, Engine::Euler(rotation), duration).SetEase(Ease::InOutSine));
  // Placing the item kills the throw (PlaceAt), so a landed item is still in play.
  Ref<GameObject> item = moveObj->gameObject();
  // The sequence is tagged with the game object, not the transform, which is why PlaceAt kills
  // tweens by both targets.
  jump.SetTarget(moveObj->gameObject());
  jump.OnComplete([item] {
    GameObject* landed = item.get();
    if (landed == nullptr) return;
    SetBoxColliderEnabled(landed, true);
    SetAnimatorEnabled(landed, true);
  });
}

// Despite its name, cameraViewStart is the first target and not the initial value: a camera at 60
// given (57, 60, 0.5) narrows to 57 in half a second, then widens to 60 in another half. The
// second tween is created when the first completes, and the camera is looked up again then because
// it may have been destroyed.
void BoxObjectsThorw::CamerasFocus(int cameraViewStart, int cameraViewEnd, float duration) {
  GameManagerLoadable* loader = Levels::FindExisting<GameManagerLoadable>();
  if (loader == nullptr) return;
  for (const Ref<Engine::Camera>& ref : loader->Cameras) {
    Engine::Camera* camera = ref.get();
    if (camera == nullptr) continue;
    const float end = static_cast<float>(cameraViewEnd);
    Engine::Tweens::FieldOfView(camera, static_cast<float>(cameraViewStart), duration)
        .SetEase(Engine::Ease::InOutSine)
        .OnComplete([ref, end, duration] {
          if (Engine::Camera* still = ref.get()) Engine::Tweens::FieldOfView(still, end, duration).SetEase(Engine::Ease::InOutSine);
        });
  }
}

// The second prop is reached only when the first is set. The leading :: is required, as this
// method's name hides the class of the same name.
void BoxObjectsThorw::InteractiveObject() {
  if (!interactiveObject) return;
  if (auto* prop = interactiveObject->GetComponent<::InteractiveObject>()) prop->Interact();
  if (!interactiveObject2) return;
  if (auto* prop = interactiveObject2->GetComponent<::InteractiveObject>()) prop->Interact();
}

// Sets Empty first so that BoxClick takes the completion branch without waiting for a tap.
void BoxObjectsThorw::ObjectPlaceAll() {
  InteractiveObject();
  boxState = BoxState::Empty;
  BoxClick();
}

void BoxObjectsThorw::DelayLevelCompl() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>(); popUps != nullptr && popUps->power)
    popUps->power->SetActive(false);
  if (auto* loop = Levels::FindExisting<BrevikSDKSlim::GameManager>()) loop->LevelCompleted();
  else Engine::Logger::Default().LogError("BoxObjectsThorw: no game manager to complete the level");
  AudioSound::PlaySFX(&AudioSound::levelComplSound);
  // None makes later taps on the box do nothing.
  boxState = BoxState::None;
  // GameManagerLoadable reads this flag when it unloads the room, and moves on to another room
  // only if it is set.
  if (GamePlay* play = RoomPlay()) play->isLevelComplete = true;
  // Init tests only that this key exists, so from now on each box starts with its silhouettes and
  // hand guide hidden.
  Engine::PlayerPrefs::SetInt(k_GuideKey, 1);
  Engine::PlayerPrefs::Save();
}

// ---------------------------------------------------------------- placement

int BoxObjectsThorw::IndexOfItem(const GameObject* item) const {
  // Without this test a null argument would match an entry whose object is gone and return its
  // index.
  if (item == nullptr) return -1;
  for (std::size_t i = 0; i < dragObjs.size(); ++i)
    if (dragObjs[i].get() == item) return static_cast<int>(i);
  return -1;
}

void BoxObjectsThorw::MovePositionObj() {
  if (dragObjs.empty()) return;  // nothing left to place
  PlaceAt(0);
}

bool BoxObjectsThorw::MovePositionObj(GameObject* item) {
  const int index = IndexOfItem(item);
  if (index < 0) return false;
  return PlaceAt(static_cast<std::size_t>(index));
}

// The index must be below dragObjs.size(); both callers check that. Removing entry 1 from A, B, C
// leaves A, C in both lists, so C and its silhouette share index 1. On failure the lists and
// colliders are left untouched.
bool BoxObjectsThorw::PlaceAt(std::size_t index) {
  GameObject* item = dragObjs[index].get();
  GameObject* silhouette = index < transparentObjs.size() ? transparentObjs[index].get() : nullptr;
  if (item == nullptr || silhouette == nullptr) {
    Engine::Logger::Default().LogError("BoxObjectsThorw on \"" + gameObject()->name() + "\": entry " +
                                       std::to_string(index) + " has no item or no silhouette to place it on");
    return false;
  }
  ColliderOff(item);
  ColliderOff(silhouette);
  isObjectPlace = false;  // the next item may be thrown at once
  dragObjs.erase(dragObjs.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < transparentObjs.size()) transparentObjs.erase(transparentObjs.begin() + static_cast<std::ptrdiff_t>(index));
  // Set as soon as the last item is accepted, a quarter of a second before its snap ends and
  // ObjectPlaceAll runs.
  if (dragObjs.empty())
    if (GamePlay* play = RoomPlay()) play->isAllPlaced = true;

  Transform* t = item->transform();
  Transform* target = silhouette->transform();
  // The throw (a sequence on the item) and a turn still running from the
  // pick-up would go on moving it under the snap.
  Engine::TweenStore::Current().KillTarget(item);
  Engine::TweenStore::Current().KillTarget(t);
  using Engine::Ease;
  Engine::Tweens::Scale(t, Vector3(1, 1, 1), k_SnapDuration).SetEase(Ease::InOutSine);
  Engine::Tweens::LocalRotateQuaternion(t, target->localRotation(), k_SnapDuration).SetEase(Ease::InOutSine);
  // Neither list holds these two objects any more, so the callback carries its own references and
  // tests them when the snap ends.
  Ref<GameObject> itemRef = item;
  Ref<GameObject> silhouetteRef = silhouette;
  Ref<BoxObjectsThorw> self = this;
  Engine::Tweens::Move(t, target->position(), k_SnapDuration).SetEase(Ease::InOutSine).OnComplete([=] {
    if (BoxObjectsThorw* box = self.get()) box->OnSnapped(itemRef.get(), silhouetteRef.get());
  });
  return true;
}

void BoxObjectsThorw::OnSnapped(GameObject* item, GameObject* silhouette) {
  if (item != nullptr) {
    std::vector<Engine::Outline*> outlines;
    item->GetComponentsInChildren(outlines, true);
    for (Engine::Outline* outline : outlines) outline->setEnabled(false);
  }
  if (GameObject* effect = particles.get()) {
    // The effect sits half a unit along negative z from the item: an item at z = 2 puts it at 1.5.
    // If the item is gone, the effect plays where it last was.
    if (item != nullptr) effect->transform()->setPosition(item->transform()->position() + Vector3(0, 0, -0.5f));
    effect->SetActive(true);
    if (auto* system = effect->GetComponent<Engine::ParticleSystem>()) system->Play();
  }
  if (silhouette != nullptr) silhouette->SetActive(false);
  if (item != nullptr) SetAnimatorEnabled(item, false);
  AudioSound::PlaySFX(&AudioSound::placeObjectSound);
  Levels::LightHaptic();
  if (dragObjs.empty()) ObjectPlaceAll();
}

void BoxObjectsThorw::defaultDragObjPos() {
  if (dragObjs.empty()) return;
  SendBack(dragObjs[0].get());
}

void BoxObjectsThorw::defaultDragObjPos(GameObject* item) {
  // An item that has left the list is already snapping to its silhouette and must not be pulled
  // back.
  if (IndexOfItem(item) < 0) return;
  SendBack(item);
}

// Returns an item to the hover point with its box collider off until it arrives. isObjectPlace is
// not touched, so the box throws nothing new meanwhile.
void BoxObjectsThorw::SendBack(GameObject* item) {
  if (item == nullptr || !moveUpPosition) return;
  SetBoxColliderEnabled(item, false);
  Transform* t = item->transform();
  Engine::TweenStore::Current().KillTarget(t);
  using Engine::Ease;
  Ref<GameObject> itemRef = item;
  Ref<BoxObjectsThorw> self = this;
  Engine::Tweens::Move(t, moveUpPosition->transform()->position(), k_SnapDuration)
      .SetEase(Ease::InOutSine)
      .OnComplete([itemRef, self] {
        GameObject* back = itemRef.get();
        BoxObjectsThorw* box = self.get();
        // The item must still be in the list; otherwise this would re-enable the collider and
        // animator of one that has been placed.
        if (back == nullptr || box == nullptr || box->IndexOfItem(back) < 0) return;
        SetBoxColliderEnabled(back, true);
        SetAnimatorEnabled(back, true);
      });
  // Uses the angles stored by the latest throw, which bring the item back to the pose it had at
  // the hover point.
  Engine::Tweens::LocalRotateQuaternion(t, Engine::Euler(rotationFrontObj), k_SnapDuration).SetEase(Ease::InOutSine);
}

void BoxObjectsThorw::RotationDragObj(Vector3 rotation, float duration) {
  if (dragObjs.empty() || !dragObjs[0]) return;
  Engine::Tweens::LocalRotateQuaternion(dragObjs[0]->transform(), Engine::Euler(rotation), duration)
      .SetEase(Engine::Ease::InOutSine);
}

void BoxObjectsThorw::ColliderOff(GameObject* obj) {
  if (obj == nullptr) return;
  if (auto* mesh = obj->GetComponent<Engine::MeshCollider>()) mesh->setEnabled(false);
  else if (auto* box = obj->GetComponent<Engine::BoxCollider>()) box->setEnabled(false);
}
