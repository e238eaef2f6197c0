#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle, in the
// parent's units. A root canvas's units are screen pixels divided by its scale
// factor, so every widget below a canvas of scale 2 is drawn twice as large.
//
// Layout, for an object whose parent has a RectTransform of size S and pivot Q:
//   parent rect       P = (x, y, w, h) = (-Q * S, S), around the parent's pivot
//   size              = sizeDelta + (anchorMax - anchorMin) * S
//   anchor reference  = P.min + (anchorMin + (anchorMax - anchorMin) * pivot) * S
//   pivot point       = anchor reference + anchoredPosition  (the local position)
//   own rect (rect()) = (-pivot * size, size), around the pivot point
// With anchorMin == anchorMax the reference is just that anchor point of the
// parent rect: (0, 0) is its bottom-left corner, (1, 1) its top-right one. With
// stretched anchors the size follows the parent and sizeDelta is what is added
// to it. An object whose parent has no RectTransform (or that has no parent)
// lays out in an empty parent rect at the parent's origin.
//
// A root canvas (an object with a Canvas and no Canvas above it) drives its own
// rect: pivot (0.5, 0.5), anchors (0, 0), size = screen size / scale factor,
// and its transform sits at the screen's centre with a uniform scale of the
// scale factor. Its data values are ignored.
//
// The Transform is kept in step: the object's local position (x and y; z is
// left alone) is the pivot point above, so transform()->position() of a widget
// is its pivot's point on the screen. The transform's rotation and scale apply
// to the rect as well (corners and Contains go through the full matrix).
//
// Other code may move the transform itself (a tween of the position). The
// RectTransform remembers the local position it wrote last; when it finds
// another one there, it takes that as the new anchored position before
// anything else. Re-parenting: after SetParent(p, true), which keeps the world
// placement, the anchored position is read from where the object now is;
// after SetParent(p, false), which keeps the local values, the anchored
// position is kept and the object moves into its new parent's rect. (Where
// both would leave the transform exactly alike, the world placement is kept.) Setters re-place the object and
// every RectTransform below it at once; on an object the scene builder is
// still building they only keep their values, and what they would have placed
// is placed once when the scene is built (OnSceneBuilt), before any creation
// step; a scene that is only checked is never laid out. A change of screen size or canvas scale
// reaches the transforms at the next frame's start (EventSystem) or at the next
// world query, whichever comes first. A RectTransform added in code places its
// object at its first use (at its default anchored position (0, 0)); a widget
// (Graphic, Selectable) re-places its object whenever it becomes enabled. A "transform" position given in scene data for a
// widget is replaced by its layout.
//
// Scene data (all optional; defaults shown):
//   {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//    "pivot": [0.5, 0.5], "sizeDelta": [100, 100], "anchoredPosition": [0, 0]}
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace Engine {

class Canvas;

class RectTransform final : public Component {
 public:
  // The object's RectTransform, added with default values when it has none.
  static RectTransform& On(GameObject& object);

  Vector2 anchorMin() const { return m_AnchorMin; }
  void setAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return m_AnchorMax; }
  void setAnchorMax(Vector2 anchor);
  Vector2 pivot() const;
  void setPivot(Vector2 pivot);
  Vector2 sizeDelta() const;
  void setSizeDelta(Vector2 sizeDelta);
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);

  // Width and height in the parent's units.
  Vector2 size() const;
  // The rect in the object's own space: the pivot is at the origin.
  Rect rect() const;
  // The corners on the screen: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> worldCorners() const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // The screen rectangle that holds the four corners.
  Rect worldRect() const;
  // A screen point in the object's own space (the space of rect()).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  // Whether a screen point falls inside the rect (lower edges in, upper edges out).
  bool Contains(Vector2 screenPoint) const;

  // The parent object's RectTransform; null when it has none.
  RectTransform* parentRect() const;
  // The root canvas this rect lays out in (its own when it is one); null when none.
  Canvas* rootCanvas() const;

  // Brings the transforms from the root canvas down to this object in step
  // (after a SetParent that kept local values, for example).
  void Sync() const { SyncChain(); }
  // The same, and every RectTransform below this one too (canvases call it
  // when the screen or their scale changes).
  void Relayout();

  template <class S>
  static void Describe(S& s) {
    s.template Property<Vector2>("anchorMin", [](RectTransform& r, Vector2 v) { r.setAnchorMin(v); });
    s.template Property<Vector2>("anchorMax", [](RectTransform& r, Vector2 v) { r.setAnchorMax(v); });
    s.template Property<Vector2>("pivot", [](RectTransform& r, Vector2 v) { r.setPivot(v); });
    s.template Property<Vector2>("sizeDelta", [](RectTransform& r, Vector2 v) { r.setSizeDelta(v); });
    s.template Property<Vector2>("anchoredPosition", [](RectTransform& r, Vector2 v) { r.setAnchoredPosition(v); });
  }

 protected:
  void OnSceneBuilt() override;

 private:
  // What setters called during a scene build left to place after it, each
  // including the one before: the rect itself (anchored position), its
  // children too (the other setters), the rects above it too (Relayout).
  enum class Placement : unsigned char { None, Own, WithChildren, Chain };
  // True (noting the placement) when the object is still being built.
  bool KeepForBuild(Placement placement) const;
  // The Canvas on this object when it is a root canvas (it then drives the rect).
  Canvas* DrivingCanvas() const;
  // Finds the driving canvas and the parent rect again when the object
  // structure has changed since they were last found (StructureVersion.h).
  void FindNeighbours() const;
  Vector2 AnchorReference() const;
  // Takes a position written to the transform by other code as the anchored position.
  void Pull() const;
  // Writes the pivot point (or a root canvas's placement) to the transform.
  void Push() const;
  // Pull and Push for every rect from the root down to this one.
  void SyncChain() const;
  void LayoutChildren() const;
  // Notes what the transform holds after a write or a take-over.
  void Remember() const;

  Vector2 m_AnchorMin{0.5f, 0.5f};
  Vector2 m_AnchorMax{0.5f, 0.5f};
  Vector2 m_Pivot{0.5f, 0.5f};
  Vector2 m_SizeDelta{100, 100};
  mutable Vector2 m_AnchoredPosition{0, 0};
  // The transform as this rect last wrote or took it over: local and world
  // position, and parent.
  mutable Vector2 m_Written{0, 0};
  mutable Vector2 m_WrittenWorld{0, 0};
  mutable Ref<GameObject> m_WrittenParent;
  mutable bool m_HasWritten = false;
  // What FindNeighbours found, and the structure count it found it at.
  mutable std::uint64_t m_FoundAt = 0;
  mutable Canvas* m_DrivingCanvas = nullptr;
  mutable RectTransform* m_ParentRect = nullptr;
  mutable Placement m_PendingPlacement = Placement::None;
};

}  // namespace Engine
