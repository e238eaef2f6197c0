#pragma once
// Settings shared by every widget at and below an object: an alpha multiplied
// into their displayed colour, whether their selectables can be used, and
// whether they take the pointer at all. Groups nest: the alphas multiply, and
// any group that is not interactable (or does not block raycasts) switches
// that off for everything below it, up to a group with ignoreParentGroups,
// where the walk up stops. A disabled group has no effect.
//
// With blocksRaycasts off the widgets are not hit: the pointer passes through
// to what lies behind them (other widgets, or the 3D scene).
//
// Changes take effect at once for use and for the pointer. The selectables'
// disabled colour follows setInteractable and setIgnoreParentGroups at once;
// enabling or disabling the group component itself shows in their colours at
// their next state change.
//
// Scene data:
//   {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true,
//    "ignoreParentGroups": false}
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Engine {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  // Kept within 0..1.
  float alpha() const { return m_Alpha; }
  void setAlpha(float alpha);
  bool interactable() const { return m_Interactable; }
  void setInteractable(bool interactable);
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void setBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
  bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
  void setIgnoreParentGroups(bool ignore);

  // The combined effect of the groups at and above an object.
  static float AlphaOf(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);

  template <class S>
  static void Describe(S& s) {
    s.template Property<float>("alpha", [](CanvasGroup& g, float v) { g.setAlpha(v); });
    s.template Property<bool>("interactable", [](CanvasGroup& g, bool v) { g.setInteractable(v); });
    s.Field("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    s.template Property<bool>("ignoreParentGroups", [](CanvasGroup& g, bool v) { g.setIgnoreParentGroups(v); });
  }

 private:
  // The selectables below show their disabled colour, or stop showing it.
  void RefreshSelectables();

  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace Engine
