#include "engine/ui/WidgetChain.h"

#include "engine/core/GameObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void WidgetChain::Refresh(const GameObject& object) {
  const std::uint64_t now = StructureVersion::Current();
  if (m_FoundAt == now) return;
  m_Canvases.clear();
  m_Groups.clear();
  // Components marked for destruction are kept too: the answers skip them as
  // the walks they stand for do, and the mark itself moves the count.
  m_Rect = nullptr;
  for (const auto& c : object.components())
    if (auto* rect = c->As<RectTransform>(); rect != nullptr && !rect->IsDestroyPending()) {
      m_Rect = rect;
      break;
    }
  std::uint32_t level = 0;
  for (const GameObject* go = &object; go != nullptr; go = go->parent(), ++level) {
    for (const auto& c : go->components()) {
      if (const auto* canvas = c->As<const Canvas>()) m_Canvases.push_back(canvas);
      else if (const auto* group = c->As<const CanvasGroup>()) m_Groups.push_back({group, level});
    }
  }
  m_FoundAt = now;
}

bool WidgetChain::UnderEnabledCanvas() const {
  bool found = false;
  for (const Canvas* canvas : m_Canvases) {
    if (canvas->IsDestroyPending()) continue;
    if (!canvas->enabled()) return false;
    found = true;
  }
  return found;
}

// The groups' walk: every enabled group, nearest first, up to and including the
// object level of the first one that ignores its parents; any that does not
// block raycasts stops the pointer.
bool WidgetChain::GroupsAllowRaycasts() const {
  bool stopAfterLevel = false;
  std::uint32_t stopLevel = 0;
  for (const KeptGroup& kept : m_Groups) {
    if (stopAfterLevel && kept.level > stopLevel) break;
    const CanvasGroup& group = *kept.group;
    if (!group.enabled() || group.IsDestroyPending()) continue;
    if (!group.blocksRaycasts()) return false;
    if (group.ignoreParentGroups() && !stopAfterLevel) {
      stopAfterLevel = true;
      stopLevel = kept.level;
    }
  }
  return true;
}

}  // namespace Engine
