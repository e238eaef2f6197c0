#pragma once
// Holds the rate-us popup and the look chosen for it; the hub's way to the
// popup (Managers::InteractionManager->RateUsPopup).
//
// Scene data: {"type": "BrevikSDKSlim.InteractionManager", "RateUsPopup": "path",
//              "SelectedSchema": "asset:RateUsPopupSchema"}
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "src/shell/RateUsPopUp.h"

namespace BrevikSDKSlim {

class InteractionManager : public Engine::MonoBehaviour {
 public:
  Engine::Ref<RateUsPopUp> RateUsPopup;
  Engine::Ref<RateUsPopupSchema> SelectedSchema;

  template <class S>
  static void Describe(S& s) {
    s.Field("RateUsPopup", &InteractionManager::RateUsPopup);
    s.Field("SelectedSchema", &InteractionManager::SelectedSchema);
  }

  void ShowRateUsPopup() {
    if (RateUsPopUp* popup = RateUsPopup.get()) popup->ShowRateUs();
  }
  void CloseRateUsPopup() {
    if (RateUsPopUp* popup = RateUsPopup.get()) popup->CloseRateUs();
  }
  std::vector<Engine::Ref<RateUsPopupSchema>> getSchemas() const {
    const RateUsPopUp* popup = RateUsPopup.get();
    return popup != nullptr ? popup->Schemas : std::vector<Engine::Ref<RateUsPopupSchema>>{};
  }
  void onSelectedSchema() {
    if (RateUsPopUp* popup = RateUsPopup.get()) popup->SelectedSchema = SelectedSchema;
  }
};

}  // namespace BrevikSDKSlim
