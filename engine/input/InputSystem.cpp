/*
 * Samples the source once per frame, filters the result through the cover state and sends the
 * remaining taps to colliders. BeginFrame fixes that order: HideCovered must run before
 * DispatchTap, or a tap under a cover would reach the game. The follow and hidden lists carry over
 * between frames, so a finger or button keeps its standing until it lifts.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Logger.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) {
  // The callback holds `this`, so the system must stay at its address for as long as the runtime
  // runs it.
  runtime.AddFrameSystem([this](const TimeState& time) { BeginFrame(time); }, FramePhase::Input, "input sampling");
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) { m_Source = std::move(source); }

void InputSystem::BeginFrame(const TimeState& time) {
  if (m_Source) {
    m_Source->Sample(time, m_Frame);
  } else {
    m_Frame.touches.clear();
    // Without a source the pointer stays where it was, while the buttons and touches are reset.
    const Vector2 position = m_Frame.mouse.position;
    m_Frame.mouse = MouseState{};
    m_Frame.mouse.position = position;
  }
  HideCovered();
  // OnMouseDown may change anything but this frame's input, which stays put.
  for (std::size_t i = 0; i < m_Frame.touches.size(); ++i)
    if (m_Frame.touches[i].phase == TouchPhase::Began) DispatchTap(m_Frame.touches[i].position);
  if (m_Frame.mouse.pressed[0]) DispatchTap(m_Frame.mouse.position);
}

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
void Remove(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// Say the game follows finger 3 when a cover goes up. That frame it joins m_Hidden and is passed
// on as Canceled, so it leaves m_Following; in later covered frames it is skipped. With the cover
// gone it is still in m_Hidden and stays skipped up to and including the frame it lifts, after
// which its id can be seen again.
void InputSystem::HideCovered() {
  const bool covered = m_Covers > 0;
  if (covered || !m_Hidden.empty()) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Frame.touches.size(); ++i) {
      Touch touch = m_Frame.touches[i];
      if (covered) {
        if (Lifted(touch.phase)) Remove(m_Hidden, touch.fingerId);
        else if (!Contains(m_Hidden, touch.fingerId)) m_Hidden.push_back(touch.fingerId);
        if (!Contains(m_Following, touch.fingerId)) continue;
        touch.phase = TouchPhase::Canceled;  // the game lets go of it
      } else if (Contains(m_Hidden, touch.fingerId)) {
        if (Lifted(touch.phase)) Remove(m_Hidden, touch.fingerId);
        continue;
      }
      // Compacts in place; kept never passes i, so no unread touch is overwritten.
      m_Frame.touches[kept++] = touch;
    }
    m_Frame.touches.resize(kept);
  }
  // Rebuilt after the filter, so it lists what the game saw and not what the source reported.
  m_Following.clear();
  for (const Touch& touch : m_Frame.touches)
    if (!Lifted(touch.phase)) m_Following.push_back(touch.fingerId);

  MouseState& mouse = m_Frame.mouse;
  for (std::size_t b = 0; b < m_MouseHidden.size(); ++b) {
    if (covered) {
      // A button held under the cover stays hidden until it is released.
      m_MouseHidden[b] = mouse.held[b];
      mouse.released[b] = m_MouseFollowing[b];  // a button the game saw held is let go for it
      mouse.held[b] = false;
      mouse.pressed[b] = false;
    } else if (m_MouseHidden[b]) {
      // In the frame of the release this turns false, yet the release below is still cleared: the
      // game never saw a matching press.
      m_MouseHidden[b] = mouse.held[b];
      mouse.held[b] = false;
      mouse.pressed[b] = false;
      mouse.released[b] = false;
    }
    m_MouseFollowing[b] = mouse.held[b];
  }
}

void InputSystem::DispatchTap(Vector2 screen) {
  if (PointerOverUI) {
    bool claimed = false;
    try {
      claimed = PointerOverUI(screen);
    } catch (...) {
      ReportCallbackException("PointerOverUI");
      // A claim that throws leaves the point undecided, and the tap is dropped rather than sent
      // through the UI.
      return;
    }
    if (claimed) return;
  }
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  int mask = Physics::k_AllLayers;
  // A negative result means no such layer, and shifting by it would be undefined. For a layer
  // numbered 2, bit value 4 is cleared from the mask.
  if (const int ignored = LayerMask::NameToLayer("Ignore Raycast"); ignored >= 0) mask &= ~(1 << ignored);
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen, 0)), hit, camera->farClipPlane(), mask)) return;
  GameObject* target = hit.gameObject();
  if (target == nullptr) return;

  // Each call may disable, destroy or add behaviours: the receivers are fixed
  // first and each is checked again just before its call.
  m_Receivers.clear();
  for (const auto& component : target->components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(component.get()); b != nullptr && b->isActiveAndEnabled())
      m_Receivers.emplace_back(b);
  for (std::size_t i = 0; i < m_Receivers.size(); ++i) {
    MonoBehaviour* b = m_Receivers[i].get();
    if (b == nullptr || b->IsDestroyPending() || !b->isActiveAndEnabled()) continue;
    try {
      b->OnMouseDown();
    } catch (...) {
      ReportCallbackException("OnMouseDown");
    }
  }
  m_Receivers.clear();
}

}  // namespace Engine
