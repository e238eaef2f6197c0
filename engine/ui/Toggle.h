#pragma once
// An on/off switch. A click flips it (while interactable); setIsOn stores the
// state and, when it changed, raises onValueChanged with the new state. Its
// graphic (the check mark), when set, is shown while on and hidden while off:
// its tint alpha is 1 or 0.
//
// Scene data: the Selectable fields, plus
//   {"type": "Toggle", "isOn": true, "graphic": "path/to/checkmark"}
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void setIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Graphic* graphic() const { return m_Graphic.get(); }
  void setGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override;

  template <class S>
  static void Describe(S& s) {
    Selectable::Describe(s);
    s.Field("isOn", &Toggle::m_IsOn);
    s.Field("graphic", &Toggle::m_Graphic);
  }

 private:
  void Set(bool on, bool notify);
  void UpdateVisuals();

  bool m_IsOn = true;
  Ref<Graphic> m_Graphic;
};

}  // namespace Engine
