#pragma once
// What a widget's pointer test reads from the objects at and above it: the
// canvases and canvas groups on that chain, and the widget's own rect. They are
// found by one walk that runs again only after the object structure changed
// (StructureVersion.h: a component attached, detached or marked for
// destruction, an object re-parented or freed), so a raycast over every widget
// casts no component and walks no ancestor's component list.
//
// Only the membership is kept: each answer reads the kept canvases' enabled
// state and the groups' enabled, blocksRaycasts and ignoreParentGroups values
// at the time it is asked, so a change of any of them shows at once, without a
// count of its own. Activation plays no part here (the widget's own
// isActiveAndEnabled covers it).
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;

class WidgetChain {
 public:
  // Walks the chain again when the structure moved since the last walk.
  void Refresh(const GameObject& object);

  // Whether the object is below an enabled canvas, with no disabled one
  // between (canvases marked for destruction do not count).
  bool UnderEnabledCanvas() const;
  // Whether every enabled group at and above the object, nearest first, up to
  // and including the object of the first one that ignores its parents, blocks
  // raycasts (the walk CanvasGroup::AlphaOf and AllowsInteraction make).
  bool GroupsAllowRaycasts() const;
  // The object's own RectTransform; null when it has none.
  RectTransform* rect() const { return m_Rect; }

 private:
  struct KeptGroup {
    const CanvasGroup* group;
    std::uint32_t level;  // 0 for the object itself, 1 for its parent, ...
  };

  std::uint64_t m_FoundAt = 0;  // 0: never walked (the count starts at 1)
  std::vector<const Canvas*> m_Canvases;
  std::vector<KeptGroup> m_Groups;  // nearest first, in component order on each object
  RectTransform* m_Rect = nullptr;
};

}  // namespace Engine
