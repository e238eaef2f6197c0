/*
 * Combines the settings of nested canvas groups by walking from an object up through its parents,
 * and refreshes the selectables below a group when its usability settings change. AlphaOf and
 * AllowsInteraction share the one walk, ForGroups, and differ only in what they gather and when
 * they stop.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// Calls visit(group) for every enabled group at and above the object, nearest
// first, up to and including the first one that ignores its parents. visit
// returns false to stop early.
template <class F>
void ForGroups(const GameObject& object, F&& visit) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    bool stop = false;
    for (const auto& c : go->components()) {
      const auto* group = c->As<CanvasGroup>();
      if (group == nullptr || !group->enabled() || group->IsDestroyPending()) continue;
      if (!visit(*group)) return;
      // The flag is acted on only after the object's remaining components, so other groups on the
      // same object still count.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
  // NaN is dropped and the old alpha kept, since clamping by comparison cannot be relied on to
  // remove it.
  if (!std::isnan(alpha)) m_Alpha = Mathf::Clamp01(alpha);
}

void CanvasGroup::setInteractable(bool interactable) {
  if (m_Interactable == interactable) return;
  m_Interactable = interactable;
  RefreshSelectables();
}

void CanvasGroup::setIgnoreParentGroups(bool ignore) {
  if (m_IgnoreParentGroups == ignore) return;
  m_IgnoreParentGroups = ignore;
  RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
  if (gameObject() == nullptr) return;
  std::vector<Selectable*> below;
  gameObject()->GetComponentsInChildren(below, true);
  for (Selectable* s : below) s->UpdateTransition();
}

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1;
  ForGroups(object, [&](const CanvasGroup& g) {
    // Two nested groups of 0.5 give 0.25.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment's value is also the return value, so the walk ends at the first group that is
  // not interactable.
  ForGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

}  // namespace Engine
