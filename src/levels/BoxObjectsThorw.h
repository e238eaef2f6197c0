#pragma once
// The closed moving box of a room. Taps cut it open in two steps; each further
// tap throws the next item out on an arc to the hover point, where the player
// picks it up (GamePlay). Placing an item snaps it onto its silhouette; when the
// last one is placed the box hides and, a second later, completes the level.
//
// Items and silhouettes are two lists of the same length and order (each
// silhouette named like its item); entry 0 is the current item.
#include <cstddef>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

enum class BoxState : int { Pack = 0, Knife = 1, Unpack = 2, Empty = 3, None = 4 };

const char* ToString(BoxState state);

class BoxObjectsThorw : public Engine::MonoBehaviour {
 public:
  // Box animation states (scene data of every box animator).
  static constexpr const char* k_OpenKnifeState = "Box_Open_Knife";
  static constexpr const char* k_OpenState = "1tap_Open";
  static constexpr const char* k_HideState = "Box_Hide";
  static constexpr const char* k_GuideKey = "Guide";
  // The focus pulse of every throw: field of view to 57, then back to 60, 0.5 s each.
  static constexpr int k_FocusStart = 57;
  static constexpr int k_FocusEnd = 60;
  static constexpr float k_FocusDuration = 0.5f;
  static constexpr float k_SnapDuration = 0.25f;
  static constexpr float k_CompletionDelay = 1.0f;

  std::vector<Engine::Ref<Engine::GameObject>> transparentObjs;
  std::vector<Engine::Ref<Engine::GameObject>> dragObjs;
  Engine::Ref<Engine::GameObject> moveDownPosition;
  Engine::Ref<Engine::GameObject> moveUpPosition;
  Engine::Ref<Engine::GameObject> particles;
  Engine::Ref<Engine::GameObject> interactiveObject;
  Engine::Ref<Engine::GameObject> interactiveObject2;
  Engine::Ref<Engine::ParticleSystem> particlesBoxUp;
  Engine::Ref<Engine::Animator> animator;
  BoxState boxState = BoxState::Pack;
  bool isObjectPlace = false;  // an item is out: thrown and not yet being placed
  bool isGuide = false;        // carried for the scene; nothing reads it
  bool isOnceCamera = false;
  Engine::Ref<Engine::GameObject> handGuide;
  float durationMove = 1;
  Engine::Vector3 rotationFrontObj{0, 0, 0};
  Engine::Vector3 rotationStartObj{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    s.Field("transparentObjs", &BoxObjectsThorw::transparentObjs);
    s.Field("dragObjs", &BoxObjectsThorw::dragObjs);
    s.Field("moveDownPosition", &BoxObjectsThorw::moveDownPosition);
    s.Field("moveUpPosition", &BoxObjectsThorw::moveUpPosition);
    s.Field("particles", &BoxObjectsThorw::particles);
    s.Field("interactiveObject", &BoxObjectsThorw::interactiveObject);
    s.Field("interactiveObject2", &BoxObjectsThorw::interactiveObject2);
    s.Field("particlesBoxUp", &BoxObjectsThorw::particlesBoxUp);
    s.Field("animator", &BoxObjectsThorw::animator);
    s.Field("boxState", &BoxObjectsThorw::boxState);
    s.Field("isObjectPlace", &BoxObjectsThorw::isObjectPlace);
    s.Field("isGuide", &BoxObjectsThorw::isGuide);
    s.Field("isOnceCamera", &BoxObjectsThorw::isOnceCamera);
    s.Field("handGuide", &BoxObjectsThorw::handGuide);
    s.Field("durationMove", &BoxObjectsThorw::durationMove);
    s.Field("rotationFrontObj", &BoxObjectsThorw::rotationFrontObj);
    s.Field("rotationStartObj", &BoxObjectsThorw::rotationStartObj);
    s.Method("DelayLevelCompl", &BoxObjectsThorw::DelayLevelCompl);
  }

  void Start() override { Init(); }
  // A tap on the box's collider: one step of the state machine while the level runs.
  void OnMouseDown() override;

  void Init();
  void BoxClick();
  void ObjectMoveUp();
  void BoxWidthLowHigh();
  void ParabloicJump(Engine::Transform* moveObj, Engine::Vector3 targetScale, float duration, Engine::Vector3 rotation);
  void CamerasFocus(int cameraViewStart, int cameraViewEnd, float duration);
  void InteractiveObject();
  void ObjectPlaceAll();
  void DelayLevelCompl();
  Engine::Vector3 RotationStartObj() const { return rotationStartObj; }

  // ---- placement (drop and hint)
  // Places the current item (entry 0) on its silhouette; nothing with no item left.
  void MovePositionObj();
  // Places this item on the silhouette of its own entry. False (and nothing
  // done) when the item is no longer in play, being placed already.
  bool MovePositionObj(Engine::GameObject* item);
  // Sends the current item back to the hover point after a failed drop.
  void defaultDragObjPos();
  // The same for this item; nothing when it is no longer in play.
  void defaultDragObjPos(Engine::GameObject* item);
  // Turns the current item to these local Euler angles (shortest way).
  void RotationDragObj(Engine::Vector3 rotation, float duration);
  // Disables the object's mesh collider if it has one, else its box collider.
  void ColliderOff(Engine::GameObject* obj);

  // True once the Empty tap has scheduled the completion.
  bool isCompletionScheduled() const { return m_CompletionScheduled; }
  // The entry of an item among those still in play, or -1.
  int IndexOfItem(const Engine::GameObject* item) const;

 private:
  bool PlaceAt(std::size_t index);
  void SendBack(Engine::GameObject* item);
  void OnSnapped(Engine::GameObject* item, Engine::GameObject* silhouette);

  bool m_CompletionScheduled = false;
};
