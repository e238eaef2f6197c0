#pragma once
// The play controller of a room. Each frame it follows the touches (a finger
// that lands on the thrown item picks it up, the item follows the finger in the
// plane of the hover point, and on release it is placed when the ray through it
// meets the silhouette bearing its name, else it flies back), then runs the
// room's countdown, shows it in the HUD and fails the level when it runs out.
// The countdown holds while a full-screen ad is open.
//
// A level either fails or completes, never both: the countdown holds from the
// moment the last item is placed, and while the level stands failed (the
// countdown ran out and no revive came yet) a drop only sends the item back.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

class BoxObjectsThorw;

class GamePlay : public Engine::MonoBehaviour {
 public:
  static constexpr float k_RayDistance = 100;
  static constexpr float k_PickUpTurnDuration = 0.25f;

  Engine::Ref<Engine::GameObject> dragObj;
  float zPos = 0;  // carried for the scene; nothing reads it
  Engine::Vector3 offset{0, 0, 0};
  bool isDrag = false;
  int draggingFingerId = -1;
  float speed = 0;  // carried for the scene; nothing reads it
  bool isLevelStart = false;
  bool isLevelComplete = false;
  std::string layerDragObj;
  std::string layerTransparentObj;
  std::string layerGround;  // carried for the scene; nothing reads it
  std::vector<Engine::Ref<Engine::Camera>> cameras;
  float zoomOutCamera = 60;
  float zoomInCamera = 50;
  float cameraZoomDuration = 0.5f;

  // The countdown ran out and no revive has come since.
  bool isLevelFailed = false;
  // The last item has been placed (its snap may still run): the countdown holds.
  bool isAllPlaced = false;

  template <class S>
  static void Describe(S& s) {
    s.Field("dragObj", &GamePlay::dragObj);
    s.Field("zPos", &GamePlay::zPos);
    s.Field("offset", &GamePlay::offset);
    s.Field("isDrag", &GamePlay::isDrag);
    s.Field("draggingFingerId", &GamePlay::draggingFingerId);
    s.Field("speed", &GamePlay::speed);
    s.Field("isLevelStart", &GamePlay::isLevelStart);
    s.Field("isLevelComplete", &GamePlay::isLevelComplete);
    s.Field("layerDragObj", &GamePlay::layerDragObj);
    s.Field("layerTransparentObj", &GamePlay::layerTransparentObj);
    s.Field("layerGround", &GamePlay::layerGround);
    s.Field("cameras", &GamePlay::cameras);
    s.Field("zoomOutCamera", &GamePlay::zoomOutCamera);
    s.Field("zoomInCamera", &GamePlay::zoomInCamera);
    s.Field("cameraZoomDuration", &GamePlay::cameraZoomDuration);
  }

  void Start() override { Initialize(); }
  void OnDisable() override { UnsubscribeEvents(); }
  void OnDestroy() override { UnsubscribeEvents(); }
  void Update() override {
    HandleDragging();
    UpdateTimer();
  }

  void Initialize();
  void SubscribeEvents();
  void UnsubscribeEvents();
  void OnLevelStart();
  void OnLevelContinue();

  void HandleDragging();
  void TryStartDragging(int fingerId, Engine::Vector2 screenPosition);
  // The same pick-up driven by the mouse position; no caller in the game.
  void TryStartDragging(int fingerId);
  void DragObject(Engine::Vector2 screenPosition);
  void TryDropObject();
  // The objects of the silhouette colliders under the dragged item, nearest
  // first. The list is reused by the next call.
  const std::vector<Engine::GameObject*>& GetClickedObjects(const std::string& layerName);
  // Mouse pick-up ray; no hit gives null and a cleared hit. No caller in the game.
  Engine::GameObject* GetClickedObject(Engine::RaycastHit& hit, const std::string& layerName);
  void ResetDrag();
  void CompleteLevel();

  void UpdateTimer();
  void UpdateTimerDisplay();
  void HandleTimerEnd();

  // Field of view of every camera in `cameras` to targetZoom, ease in-out quadratic.
  void ZoomCamera(float targetZoom);

 private:
  void StartDrag(Engine::GameObject* item, int fingerId);
  BoxObjectsThorw* Box() const;

  std::vector<Engine::RaycastHit> m_Hits;
  std::vector<Engine::GameObject*> m_Clicked;
  bool m_Subscribed = false;
};
