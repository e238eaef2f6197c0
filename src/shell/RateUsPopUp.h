#pragma once
// The rate-us flow: at the configured levels and moment, asks the store for its
// in-app review; and a star popup (later, no, yes and a row of stars) that
// records the player's answer, reports it and, with every star lit, opens the
// app's store page. The app never opens the popup by itself.
//
// An attempt (TryShowRateUsOnSpecificLevel) passes when rate-us is enabled
// remotely, the moment is the configured one, the level is a configured one,
// it is not in the stored list of used levels ("RateUsLevelsBlackList", tokens
// "_<level>_") and the player has not declined ("IsAllowedToShow" reads 1,
// absent counts as 1). It then asks the review service for a flow, and launches
// it. The level is stored as used only once the launch completed, so a request
// or launch that fails neither uses the level up nor counts as shown; while a
// flow runs, further attempts start nothing.
//
// Scene data: {"type": "BrevikSDKSlim.RateUsPopUp", "ButtonLater": "path", "ButtonNo": "path",
//   "ButtonYes": "path", "CanvasRoot": "path", "SelectedSchema": "asset:RateUsPopupSchema",
//   "StarsOnByDefault": false, "Stars": ["path", ...], "StarsButtons": ["path", ...]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/services/InAppReview.h"
#include "src/shell/RateUsPopupSchema.h"
#include "src/shell/RateUsTypes.h"

namespace BrevikSDKSlim {

class RateUsPopUp : public Engine::MonoBehaviour {
 public:
  static constexpr const char* k_BlackListKey = "RateUsLevelsBlackList";
  static constexpr const char* k_IsAllowedToShowKey = "IsAllowedToShow";

  Engine::Ref<Engine::Button> ButtonLater;
  Engine::Ref<Engine::Button> ButtonNo;
  Engine::Ref<Engine::Button> ButtonYes;
  Engine::Ref<Engine::GameObject> CanvasRoot;
  std::vector<Engine::Ref<RateUsPopupSchema>> Schemas;
  Engine::Ref<RateUsPopupSchema> SelectedSchema;
  bool StarsOnByDefault = false;
  Engine::Ref<Engine::Image> PanelBg;
  Engine::Ref<Engine::Image> TitleBg;
  Engine::Ref<Engine::Text> TitleText;
  std::vector<Engine::Ref<Engine::Image>> Stars;
  std::vector<Engine::Ref<Engine::Button>> StarsButtons;
  Engine::Ref<Engine::Image> YesButtonBg;
  Engine::Ref<Engine::Text> YesButtonTextColor;
  std::string Message = "This field is missing a reference.";

  template <class S>
  static void Describe(S& s) {
    using R = RateUsPopUp;
    s.Field("ButtonLater", &R::ButtonLater);
    s.Field("ButtonNo", &R::ButtonNo);
    s.Field("ButtonYes", &R::ButtonYes);
    s.Field("CanvasRoot", &R::CanvasRoot);
    s.Field("Schemas", &R::Schemas);
    s.Field("SelectedSchema", &R::SelectedSchema);
    s.Field("StarsOnByDefault", &R::StarsOnByDefault);
    s.Field("PanelBg", &R::PanelBg);
    s.Field("TitleBg", &R::TitleBg);
    s.Field("TitleText", &R::TitleText);
    s.Field("Stars", &R::Stars);
    s.Field("StarsButtons", &R::StarsButtons);
    s.Field("YesButtonBg", &R::YesButtonBg);
    s.Field("YesButtonTextColor", &R::YesButtonTextColor);
    s.Field("Message", &R::Message);
    s.Method("ShowRateUs", &R::ShowRateUs);
    s.Method("CloseRateUs", &R::CloseRateUs);
    s.Method("ButtonLaterOnClick", &R::ButtonLaterOnClick);
    s.Method("ButtonNoOnClick", &R::ButtonNoOnClick);
    s.Method("ButtonYesOnClick", &R::ButtonYesOnClick);
  }

  // True when a review request was started for the level (see the header).
  bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
  // Starts the review flow for no level (nothing is stored).
  void ShowRateUs();
  bool RequestReview() {
    ShowRateUs();
    return true;
  }
  void CloseRateUs();
  void OnSelectedSchema() {}

  // ---- the star popup
  void ButtonLaterOnClick();
  void ButtonNoOnClick();
  void ButtonYesOnClick();
  // Lights the stars up to the clicked one (its place in StarsButtons); a button
  // that is not one of the star buttons changes nothing.
  void StarButtonOnClick(Engine::Button* i_Button);
  // Every present star shows the schema's StarOn; false without a schema or stars.
  bool IsFiveStars() const;
  int NumberOfStars() const;
  // Authoring step: every star on or off as StarsOnByDefault says.
  void onStarsDefaultStateChange();

  // The last attempt started a flow whose launch completed.
  bool isShownRateUs() const { return m_IsShownRateUs; }
  bool isReviewRunning() const { return m_ReviewRunning; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int k_NoLevel = -1;
  Engine::Routine ReviewRoutine(int i_Level);
  void updateStarsSprites(bool i_On);
  const RateUsPopupSchema* Schema() const { return SelectedSchema.get(); }

  bool m_RepaintCanvas = false;
  bool m_IsShownRateUs = false;
  bool m_ReviewRunning = false;
  bool m_Wired = false;
  std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::Delegate<>>> m_StarHandlers;
  std::shared_ptr<const Engine::Services::ReviewOperation> m_ReviewRequest;
  std::shared_ptr<const Engine::Services::ReviewOperation> m_ReviewLaunch;
};

}  // namespace BrevikSDKSlim
