#pragma once
// The root of a widget tree. Only screen-space overlay canvases exist: a root
// canvas covers the whole screen, its units are screen pixels divided by its
// scale factor (see RectTransform.h), and its widgets are drawn, and hit by the
// pointer, above the 3D scene. Among canvases the higher sortingOrder is on
// top; at equal orders the one later in the hierarchy is.
//
// A Canvas below another Canvas is a nested canvas: it lays out as an ordinary
// rect, and its sortingOrder counts for the widgets below it only with
// overrideSorting set (else they take the order of the canvas above). A
// disabled Canvas hides, and stops the pointer for, everything below it.
//
// A canvas marked "ScreenSpaceCamera" is laid out and hit the same way here
// (nothing is drawn); the mark only tells code looking for the game's main
// canvas which one it is.
//
// Scene data:
//   {"type": "Canvas", "sortingOrder": 0, "scaleFactor": 1, "overrideSorting": false,
//    "renderMode": "ScreenSpaceOverlay"}
#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

namespace Engine {

class EventSystem;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// Final, as RectTransform and CanvasGroup are: layout looks these types up on
// every object it places, and a lookup of a final type compares the
// component's recorded type instead of casting (Component::As).
class Canvas final : public MonoBehaviour {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder() const { return m_SortingOrder; }
  void setSortingOrder(int order) { m_SortingOrder = order; }
  bool overrideSorting() const { return m_OverrideSorting; }
  void setOverrideSorting(bool value) { m_OverrideSorting = value; }
  // Screen pixels per canvas unit; values of 0 or below (or not a number) are ignored.
  float scaleFactor() const { return m_ScaleFactor; }
  void setScaleFactor(float scale);
  RenderMode renderMode() const { return m_RenderMode; }
  void setRenderMode(RenderMode mode) { m_RenderMode = mode; }

  // No Canvas on an ancestor object.
  bool isRootCanvas() const;
  // The top-most canvas at or above this one.
  Canvas* rootCanvas() const;
  // The screen in pixels, and in this canvas's units.
  Vector2 screenSize() const;
  Vector2 canvasSize() const { return screenSize() / m_ScaleFactor; }

  // The drawing order of widgets on the object: the order of the nearest canvas
  // at or above it that is a root canvas or overrides sorting; 0 when none is.
  static int SortingOrderOf(const GameObject& object);

  // Re-lays out the widget tree when the screen or the scale factor changed
  // since the last layout (the event system calls it at every frame's start).
  void LayoutIfScreenChanged();
  // The same, with the screen's size already read (once for every canvas of a frame).
  void LayoutIfScreenChanged(Vector2 screen);

  void Awake() override;

  template <class S>
  static void Describe(S& s) {
    s.Field("sortingOrder", &Canvas::m_SortingOrder);
    s.Field("overrideSorting", &Canvas::m_OverrideSorting);
    s.template Property<float>("scaleFactor", [](Canvas& c, float v) { c.setScaleFactor(v); });
    s.template Property<Json>("renderMode", [](Canvas& c, Json v) { c.m_RenderMode = ReadRenderMode(v); });
  }

 private:
  friend class EventSystem;
  static RenderMode ReadRenderMode(const Json& value);
  void Layout();

  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  float m_ScaleFactor = 1;
  RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 m_LaidOutScreen{-1, -1};
  float m_LaidOutScale = -1;
  EventSystem* m_System = nullptr;  // null once the event system is gone
  // isRootCanvas's answer, and the structure count it was found at (StructureVersion.h).
  mutable std::uint64_t m_RootFoundAt = 0;
  mutable bool m_IsRoot = true;
};

}  // namespace Engine
