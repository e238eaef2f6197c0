#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

// World points this close (relative to their size) count as the same place.
constexpr float k_SamePlace = 1e-5f;

}  // namespace

RectTransform& RectTransform::On(GameObject& object) {
  if (auto* own = object.GetComponent<RectTransform>()) return *own;
  return *object.AddComponent<RectTransform>();
}

// ---------------------------------------------------------------- values

void RectTransform::setAnchorMin(Vector2 anchor) {
  if (KeepForBuild(Placement::WithChildren)) {
    m_AnchorMin = anchor;
    return;
  }
  Pull();
  m_AnchorMin = anchor;
  Push();
  LayoutChildren();
}

void RectTransform::setAnchorMax(Vector2 anchor) {
  if (KeepForBuild(Placement::WithChildren)) {
    m_AnchorMax = anchor;
    return;
  }
  Pull();
  m_AnchorMax = anchor;
  Push();
  LayoutChildren();
}

Vector2 RectTransform::pivot() const { return DrivingCanvas() != nullptr ? Vector2(0.5f, 0.5f) : m_Pivot; }

void RectTransform::setPivot(Vector2 pivot) {
  if (KeepForBuild(Placement::WithChildren)) {
    m_Pivot = pivot;
    return;
  }
  Pull();
  m_Pivot = pivot;
  Push();
  LayoutChildren();
}

Vector2 RectTransform::sizeDelta() const { return DrivingCanvas() != nullptr ? size() : m_SizeDelta; }

void RectTransform::setSizeDelta(Vector2 sizeDelta) {
  if (KeepForBuild(Placement::WithChildren)) {
    m_SizeDelta = sizeDelta;
    return;
  }
  Pull();
  m_SizeDelta = sizeDelta;
  Push();
  LayoutChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  Pull();
  return m_AnchoredPosition;
}

void RectTransform::setAnchoredPosition(Vector2 position) {
  m_AnchoredPosition = position;
  if (KeepForBuild(Placement::Own)) return;
  Push();
}

// ---------------------------------------------------------------- during a scene build

// A setter on an object the scene builder is still building places nothing:
// the values of the whole scene (and the canvas above) are not all there yet,
// and a scene that is only checked is never laid out. What the setter would
// have placed is noted and placed once in OnSceneBuilt, with the final values,
// which gives the transforms the setters would have left.
bool RectTransform::KeepForBuild(Placement placement) const {
  const GameObject* go = gameObject();
  if (go == nullptr || !go->loading()) return false;
  m_PendingPlacement = std::max(m_PendingPlacement, placement);
  return true;
}

void RectTransform::OnSceneBuilt() {
  const Placement pending = std::exchange(m_PendingPlacement, Placement::None);
  switch (pending) {
    case Placement::None: return;
    case Placement::Own: Pull(); Push(); return;
    case Placement::WithChildren: Pull(); Push(); LayoutChildren(); return;
    case Placement::Chain: Relayout(); return;
  }
}

// ---------------------------------------------------------------- geometry

// Layout asks for the canvas and the parent rect at every level of every
// setter and query; searching the components (and, for a canvas, every object
// above it) each time was most of a widget update's cost.
void RectTransform::FindNeighbours() const {
  const std::uint64_t now = StructureVersion::Current();
  if (m_FoundAt == now) return;
  Canvas* canvas = GetComponent<Canvas>();
  m_DrivingCanvas = canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
  GameObject* parent = gameObject()->parent();
  m_ParentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
  m_FoundAt = now;
}

Canvas* RectTransform::DrivingCanvas() const {
  FindNeighbours();
  return m_DrivingCanvas;
}

RectTransform* RectTransform::parentRect() const {
  FindNeighbours();
  return m_ParentRect;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (GameObject* go = gameObject(); go != nullptr; go = go->parent())
    if (Canvas* c = go->GetComponent<Canvas>()) found = c;
  return found;
}

Vector2 RectTransform::size() const {
  if (const Canvas* canvas = DrivingCanvas()) return canvas->canvasSize();
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2(0, 0);
  return m_SizeDelta + (m_AnchorMax - m_AnchorMin) * parentSize;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (parent == nullptr) return {0, 0};
  const Vector2 parentSize = parent->size();
  const Vector2 parentMin = -parent->pivot() * parentSize;
  return parentMin + (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot) * parentSize;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  const Vector2 p = pivot();
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  SyncChain();
  const Rect r = rect();
  const glm::mat4 m = transform()->localToWorldMatrix();
  auto at = [&m](float x, float y) { return Vector3(m * glm::vec4(x, y, 0, 1)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const auto c = worldCorners();
  std::copy(c.begin(), c.end(), corners);
}

Rect RectTransform::worldRect() const {
  const auto c = worldCorners();
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  SyncChain();
  return Vector2(transform()->InverseTransformPoint(Vector3(screenPoint, 0)));
}

bool RectTransform::Contains(Vector2 screenPoint) const { return rect().Contains(ScreenToLocal(screenPoint)); }

// ---------------------------------------------------------------- keeping the transform in step

void RectTransform::Pull() const {
  if (!m_HasWritten || DrivingCanvas() != nullptr) return;
  Transform* t = transform();
  const Vector3 local = t->localPosition();
  const bool moved = local.x != m_Written.x || local.y != m_Written.y;
  GameObject* parent = gameObject()->parent();
  if (m_WrittenParent.get() == parent) {
    if (!moved) return;
  } else if (!moved) {
    // Re-parented with the local values unchanged: either SetParent kept them
    // (the anchored position stays, and the object moves into the new parent's
    // rect), or it kept the world placement and the new parent happens to give
    // the same local values; then the world placement is kept.
    const Vector3 world = t->position();
    const float scale = std::max({1.0f, std::fabs(world.x), std::fabs(world.y)});
    if (std::fabs(world.x - m_WrittenWorld.x) > k_SamePlace * scale ||
        std::fabs(world.y - m_WrittenWorld.y) > k_SamePlace * scale) {
      Push();
      return;
    }
  }
  // Moved by other code, or re-parented keeping its world placement.
  m_AnchoredPosition = Vector2(local) - AnchorReference();
  Remember();
}

void RectTransform::Remember() const {
  Transform* t = transform();
  m_Written = Vector2(t->localPosition());
  m_WrittenWorld = Vector2(t->position());
  m_WrittenParent = gameObject()->parent();
  m_HasWritten = true;
}

void RectTransform::Push() const {
  Transform* t = transform();
  if (const Canvas* canvas = DrivingCanvas()) {
    // Overlay: the canvas covers the screen, its pivot at the centre.
    const Vector2 centre = canvas->screenSize() * 0.5f;
    const float scale = canvas->scaleFactor();
    t->setPosition(Vector3(centre, 0));
    t->setLocalScale(Vector3(scale, scale, 1));
    m_AnchoredPosition = centre;
    Remember();
    return;
  }
  const Vector2 pivotPoint = AnchorReference() + m_AnchoredPosition;
  Vector3 local = t->localPosition();
  local.x = pivotPoint.x;
  local.y = pivotPoint.y;
  t->setLocalPosition(local);
  Remember();
}

void RectTransform::SyncChain() const {
  if (const RectTransform* parent = parentRect()) parent->SyncChain();
  Pull();
  Push();
}

void RectTransform::LayoutChildren() const {
  // The walk calls no game code, so the hierarchy holds still under it. A rect
  // placed here has what was kept for after a build done, unless that reaches
  // the rects above it too.
  auto visit = [](auto& self, const GameObject& go) -> void {
    for (const auto& child : go.children()) {
      if (const auto* rect = child->GetComponent<RectTransform>()) {
        if (rect->m_PendingPlacement != Placement::Chain) rect->m_PendingPlacement = Placement::None;
        rect->Pull();
        rect->Push();
      }
      self(self, *child);
    }
  };
  visit(visit, *gameObject());
}

void RectTransform::Relayout() {
  if (KeepForBuild(Placement::Chain)) return;
  SyncChain();
  LayoutChildren();
}

}  // namespace Engine
