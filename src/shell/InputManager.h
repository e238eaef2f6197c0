#pragma once
// The kit's pointer tracker. While the HUD's full-screen "Input" surface is held
// (the HUD calls InputDown and InputUp), each physics step samples the pointer
// and keeps the drag since the press and since the previous step. The drag
// getters turn pixels into inches of screen (through the screen density) times
// the game configuration's drag sensitivity. Games that steer by dragging read
// it; nothing in Snug does.
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "src/foundation/ScreenData.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class InputManager : public Singleton<InputManager> {
 public:
  // Passed to the screen-metrics calculation (which ignores it).
  bool LogScreenData = false;
  // Kept for scenes that set it; read and written by nothing.
  bool WasDebugKeyPressed = false;

  template <class S>
  static void Describe(S& s) {
    Singleton<InputManager>::Describe(s);
    s.Field("m_ScreenData", &InputManager::m_ScreenData);
    s.Field("LogScreenData", &InputManager::LogScreenData);
    s.Field("WasDebugKeyPressed", &InputManager::WasDebugKeyPressed);
    s.Method("InputDown", &InputManager::InputDown);
    s.Method("InputUp", &InputManager::InputUp);
    s.Method("ResetValues", &InputManager::ResetValues);
  }

  void OnAwakeEvent() override;
  void FixedUpdate() override;

  // The press and release of the "Input" surface. Both zero the drag values.
  void InputDown();
  void InputUp();
  // Zeroes both drag values and leaves the pressed flag alone.
  void ResetValues();

  bool isInputDown() const { return m_IsInputDown; }
  // Drag since the press and since the previous physics step, in inches of
  // screen at sensitivity 1: pixels x sensitivity / density x scaling.
  Engine::Vector2 drag() const { return Scaled(m_Drag); }
  Engine::Vector2 deltaDrag() const { return Scaled(m_DeltaDrag); }
  // The pointer position now, in pixels times the screen scaling.
  Engine::Vector3 mousePos() const;

  const ScreenData& screenData() const { return m_ScreenData; }
  Engine::Vector3 inputDownPos() const { return m_InputDownPos; }
  Engine::Vector3 lastInputPos() const { return m_LastInputPos; }
  // The raw pixel drags behind drag() and deltaDrag().
  Engine::Vector2 rawDrag() const { return m_Drag; }
  Engine::Vector2 rawDeltaDrag() const { return m_DeltaDrag; }

  // The pointer as the tracker reads it: the first finger on the screen when
  // there is one, else the mouse. Pixels, z = 0.
  static Engine::Vector3 PointerPosition();

 private:
  Engine::Vector2 Scaled(Engine::Vector2 pixels) const;

  ScreenData m_ScreenData;
  bool m_IsInputDown = false;
  Engine::Vector3 m_InputDownPos{0, 0, 0};
  Engine::Vector3 m_LastInputPos{0, 0, 0};
  Engine::Vector2 m_DeltaDrag{0, 0};
  Engine::Vector2 m_Drag{0, 0};
};

}  // namespace BrevikSDKSlim
