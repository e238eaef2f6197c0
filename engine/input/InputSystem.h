#pragma once
// The input of one runtime (a runtime service). At the start of each frame, in
// the BeforeUpdate phase (after the fixed steps, before the first Update), it
// asks its source for the frame's touches and mouse, so that every Update,
// LateUpdate and routine of the frame sees the same input. Right after that, in
// the same phase, it turns taps into OnMouseDown calls:
//
//   for every touch that Began this frame, in list order, then for a press of
//   mouse button 0: unless PointerOverUI claims the point, a ray from the main
//   camera through it, as far as the camera's far clip plane, against every
//   layer but "Ignore Raycast"; the nearest collider hit has OnMouseDown called
//   on each enabled behaviour of its object, in component order.
//
// With no source there is no input. The service starts sampling when it is
// first used; make it (by setting the source) before frames run.
//
// A full-screen window over the game (an ad) covers the screen, as on a
// device: while any cover is up no touch, mouse button or tap reaches the
// game. A finger the game was following ends with Canceled in the first
// covered frame, a held mouse button with a release; fingers and buttons that
// went down under the cover stay hidden until they lift, also after the cover
// is gone. The source is sampled all the same, so scripted input goes on.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace Engine {

class MonoBehaviour;
class Runtime;

class InputSystem {
 public:
  explicit InputSystem(Runtime& runtime);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Replaces the source (null: no input from the next frame on). The current
  // frame's input stays as sampled.
  void SetSource(std::unique_ptr<InputSource> source);
  template <class T, class... A>
  T& UseSource(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& source = *made;
    SetSource(std::move(made));
    return source;
  }
  InputSource* source() const { return m_Source.get(); }

  // This frame's input.
  const InputFrame& frame() const { return m_Frame; }

  // Set by the UI layer: true when a widget under the screen point takes the
  // pointer, which then reaches no collider. Empty: nothing claims it.
  std::function<bool(Vector2 screen)> PointerOverUI;

  // Main thread. Covers nest: the screen is covered until every Cover has
  // had its Uncover (an Uncover with no cover up is ignored).
  void Cover() { ++m_Covers; }
  void Uncover() {
    if (m_Covers > 0) --m_Covers;
  }
  bool covered() const { return m_Covers > 0; }

  // The frame-start step (run by the runtime; public for tools that drive frames themselves).
  void BeginFrame(const TimeState& time);

 private:
  void DispatchTap(Vector2 screen);
  // Takes from this frame's input what the cover hides (see above).
  void HideCovered();

  std::unique_ptr<InputSource> m_Source;
  InputFrame m_Frame;
  std::vector<Ref<MonoBehaviour>> m_Receivers;  // reused by each tap
  int m_Covers = 0;
  std::vector<int> m_Following;  // fingers the game saw last frame, not ended
  std::vector<int> m_Hidden;     // fingers down under a cover, until they lift
  std::array<bool, MouseState::k_ButtonCount> m_MouseFollowing{};
  std::array<bool, MouseState::k_ButtonCount> m_MouseHidden{};
};

}  // namespace Engine
