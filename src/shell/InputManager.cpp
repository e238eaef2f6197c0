/*
 * Turns the pointer into drag values. A press fixes the start point, each FixedUpdate measures the
 * drag from there and the change since the previous step, and a release zeroes both. Positions are
 * multiplied by the screen scaling, so CalculateData must run on awake before they are read.
 */
#include "src/shell/InputManager.h"

#include "engine/input/Input.h"
#include "src/foundation/GameConfig.h"

namespace BrevikSDKSlim {

void InputManager::OnAwakeEvent() { m_ScreenData.CalculateData(LogScreenData); }

Engine::Vector3 InputManager::PointerPosition() {
  const auto& touches = Engine::Input::touches();
  // The first touch takes precedence; the mouse is read only when there are no touches.
  if (!touches.empty()) return Engine::Vector3(touches.front().position, 0);
  return Engine::Input::mousePosition();
}

Engine::Vector3 InputManager::mousePos() const { return PointerPosition() * m_ScreenData.Scaling; }

void InputManager::InputDown() {
  m_IsInputDown = true;
  const Engine::Vector3 p = mousePos();
  m_InputDownPos = p;
  // Starting from the press point keeps the first delta free of a jump from the previous press.
  m_LastInputPos = p;
  m_Drag = Engine::Vector2(0, 0);
  m_DeltaDrag = Engine::Vector2(0, 0);
}

void InputManager::InputUp() {
  m_IsInputDown = false;
  m_Drag = Engine::Vector2(0, 0);
  m_DeltaDrag = Engine::Vector2(0, 0);
}

void InputManager::ResetValues() {
  m_Drag = Engine::Vector2(0, 0);
  m_DeltaDrag = Engine::Vector2(0, 0);
}

void InputManager::FixedUpdate() {
  // While released the values keep their last results until the next press.
  if (!m_IsInputDown) return;
  const Engine::Vector3 p = mousePos();
  m_Drag = Engine::Vector2(p.x - m_InputDownPos.x, p.y - m_InputDownPos.y);
  m_DeltaDrag = Engine::Vector2(p.x - m_LastInputPos.x, p.y - m_LastInputPos.y);
  // Moved only after the delta is taken: a press at x 100 followed by 110 and 125 gives drags of
  // 10 and 25, but deltas of 10 and 15.
  m_LastInputPos = p;
}

Engine::Vector2 InputManager::Scaled(Engine::Vector2 pixels) const {
  // Without a configuration asset the sensitivity is its construction default.
  const GameConfig* config = GameConfig::Instance();
  const Engine::Vector2 sensitivity =
      config != nullptr ? config->Input.DragSensitivity : InputVariablesEditorBase{}.DragSensitivity;
  // Multiply, divide, multiply, in that order: the float rounding follows it.
  return Engine::Vector2(pixels.x * sensitivity.x / m_ScreenData.FinalDPI * m_ScreenData.Scaling,
                         pixels.y * sensitivity.y / m_ScreenData.FinalDPI * m_ScreenData.Scaling);
}

}  // namespace BrevikSDKSlim
