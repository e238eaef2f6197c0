/*
 * Runs two separate paths that share a stored permission. The review path checks its conditions,
 * then waits frame by frame in ReviewRoutine for the request and the launch, with m_ReviewRunning
 * keeping a second flow from starting. The popup path wires the buttons on enable, keeps the
 * player's rating in the star sprites alone and reads it back when yes is pressed. No and yes both
 * store a flag that stops later level attempts, but ShowRateUs does not look at it.
 */
#include "src/shell/RateUsPopUp.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/InAppReview.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Managers.h"

namespace BrevikSDKSlim {
namespace {

// The underscores on both sides keep one level from matching inside another: a stored "_12_"
// contains "2_" but not "_2_". Levels 12 and 3 together are stored as "_12__3_".
std::string Token(int i_Level) { return "_" + std::to_string(i_Level) + "_"; }

void ReportAnswer(const std::string& i_Answer, std::optional<int> i_Stars) {
  AnalyticsManager* analytics = Managers::Instance().Analytics.get();
  if (analytics == nullptr) return;
  if (i_Stars) analytics->LogRateUsEvent(i_Answer, *i_Stars);
  else analytics->LogRateUsEvent(i_Answer);
}

}  // namespace

// ---------------------------------------------------------------- the review flow

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) {
  // Cleared before the checks, so a refused attempt also reads as not shown. The return value
  // tells only that a flow was started; this flag follows once the launch completes.
  m_IsShownRateUs = false;
  const RateUsEditor& rateUs = GameSettings::Require().RateUs;
  if (!rateUs.IsRateUsEnabled()) return false;
  if (i_PopupMode != rateUs.RateUsPopupMode) return false;
  if (std::find(rateUs.RateUsLevels.begin(), rateUs.RateUsLevels.end(), i_LevelId) == rateUs.RateUsLevels.end())
    return false;
  if (Engine::PlayerPrefs::GetString(k_BlackListKey, "").find(Token(i_LevelId)) != std::string::npos) return false;
  if (Engine::PlayerPrefs::GetInt(k_IsAllowedToShowKey, 1) != 1) return false;
  if (m_ReviewRunning) return false;
  StartCoroutine(ReviewRoutine(i_LevelId));
  return true;
}

void RateUsPopUp::ShowRateUs() {
  if (!m_ReviewRunning) StartCoroutine(ReviewRoutine(k_NoLevel));
}

Engine::Routine RateUsPopUp::ReviewRoutine(int i_Level) {
  // Set before the first wait, so attempts in later frames are turned away; both ways out of the
  // routine clear it again.
  m_ReviewRunning = true;
  auto& review = Engine::Runtime::Current().Service<Engine::Services::InAppReview>();
  // The operations are the component's (the review information of a running
  // flow), so nothing the routine waits on lives in its own frame.
  m_ReviewRequest = review.RequestReviewFlow();
  while (!m_ReviewRequest->isDone()) co_await Engine::NextFrame();
  // The launch needs the review information, so a request that ends without an error but also
  // without information counts as failed.
  if (m_ReviewRequest->error() != Engine::Services::ReviewErrorCode::NoError || !m_ReviewRequest->info()) {
    // Nothing was shown: the level stays available for a later run.
    m_ReviewRequest.reset();
    m_ReviewRunning = false;
    co_return;
  }
  m_ReviewLaunch = review.LaunchReviewFlow(*m_ReviewRequest->info());
  while (!m_ReviewLaunch->isDone()) co_await Engine::NextFrame();
  if (m_ReviewLaunch->error() == Engine::Services::ReviewErrorCode::NoError) {
    // The store had its chance to show the dialog: the level is used up.
    if (i_Level != k_NoLevel)
      Engine::PlayerPrefs::SetString(k_BlackListKey, Engine::PlayerPrefs::GetString(k_BlackListKey, "") + Token(i_Level));
    m_IsShownRateUs = true;
  }
  m_ReviewRequest.reset();
  m_ReviewLaunch.reset();
  m_ReviewRunning = false;
}

void RateUsPopUp::CloseRateUs() {
  if (Engine::GameObject* canvas = CanvasRoot.get()) canvas->SetActive(false);
}

// ---------------------------------------------------------------- the star popup

void RateUsPopUp::OnEnable() {
  if (m_Wired) return;
  m_Wired = true;
  if (Engine::Button* later = ButtonLater.get()) later->onClick += Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonLaterOnClick);
  if (Engine::Button* no = ButtonNo.get()) no->onClick += Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonNoOnClick);
  if (Engine::Button* yes = ButtonYes.get()) {
    yes->onClick += Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonYesOnClick);
    // With the stars off by default, yes is locked until StarButtonOnClick unlocks it.
    if (!StarsOnByDefault) yes->setInteractable(false);
  }
  for (const Engine::Ref<Engine::Button>& star : StarsButtons) {
    Engine::Button* button = star.get();
    if (button == nullptr) continue;
    // Captures the reference object by copy, because the loop variable is gone by the time of a
    // click; the button is resolved again then.
    Engine::Delegate<> handler([this, star] { StarButtonOnClick(star.get()); });
    button->onClick += handler;
    m_StarHandlers.emplace_back(star, handler);
  }
}

// The flow state is cleared even when no buttons are wired. A routine stopped during a wait never
// reaches its own clearing line, and a flag left set would turn away every later attempt. The
// level of such a flow is not stored as used.
void RateUsPopUp::OnDisable() {
  // A routine stops with its owner: no flow runs any more.
  m_ReviewRunning = false;
  m_ReviewRequest.reset();
  m_ReviewLaunch.reset();
  if (!m_Wired) return;
  m_Wired = false;
  if (Engine::Button* later = ButtonLater.get()) later->onClick -= Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonLaterOnClick);
  if (Engine::Button* no = ButtonNo.get()) no->onClick -= Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonNoOnClick);
  if (Engine::Button* yes = ButtonYes.get()) yes->onClick -= Engine::Delegate<>::Bind(this, &RateUsPopUp::ButtonYesOnClick);
  for (const Engine::Ref<Engine::Button>& star : StarsButtons)
    if (Engine::Button* button = star.get()) button->onClick.Clear();
  m_StarHandlers.clear();
}

void RateUsPopUp::StarButtonOnClick(Engine::Button* i_Button) {
  // The null test matters because an entry whose button is missing also yields null and would
  // otherwise match.
  const auto at = std::find_if(StarsButtons.begin(), StarsButtons.end(),
                               [i_Button](const Engine::Ref<Engine::Button>& b) { return i_Button != nullptr && b.get() == i_Button; });
  if (at == StarsButtons.end()) return;
  if (Engine::Button* yes = ButtonYes.get()) yes->setInteractable(true);
  const RateUsPopupSchema* schema = Schema();
  if (schema == nullptr) return;
  // The position among the buttons serves as the position among the images, so both lists need the
  // same order. A click on the fourth button gives k = 3 and lights images 0 to 3.
  const auto k = static_cast<std::size_t>(at - StarsButtons.begin());
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Engine::Image* star = Stars[i].get()) star->setSprite(i <= k ? schema->StarOn : schema->StarOff);
}

bool RateUsPopUp::IsFiveStars() const {
  const RateUsPopupSchema* schema = Schema();
  // An empty StarOn would equal the sprite of a star that has none and make it count as lit.
  if (schema == nullptr || schema->StarOn.empty()) return false;
  int present = 0;
  for (const Engine::Ref<Engine::Image>& ref : Stars) {
    const Engine::Image* star = ref.get();
    if (star == nullptr) continue;
    ++present;
    if (star->sprite() != schema->StarOn) return false;
  }
  // Missing images are skipped, not counted as unlit: three present stars, all lit, pass, but a
  // row with none present does not.
  return present > 0;
}

int RateUsPopUp::NumberOfStars() const {
  const RateUsPopupSchema* schema = Schema();
  if (schema == nullptr || schema->StarOn.empty()) return 0;
  return static_cast<int>(std::count_if(Stars.begin(), Stars.end(), [schema](const Engine::Ref<Engine::Image>& ref) {
    return ref && ref->sprite() == schema->StarOn;
  }));
}

// Leaves the stored permission alone, so later levels can still ask for a review.
void RateUsPopUp::ButtonLaterOnClick() {
  ReportAnswer("Later", std::nullopt);
  CloseRateUs();
}

void RateUsPopUp::ButtonNoOnClick() {
  Engine::PlayerPrefs::SetInt(k_IsAllowedToShowKey, 0);
  ReportAnswer("No", std::nullopt);
  CloseRateUs();
}

void RateUsPopUp::ButtonYesOnClick() {
  // Yes ends later level attempts just as no does, whatever the number of stars.
  Engine::PlayerPrefs::SetInt(k_IsAllowedToShowKey, 0);
  ReportAnswer("Yes", NumberOfStars());
  if (IsFiveStars()) GameSettings::Require().General.OpenAppStoreURL();
  CloseRateUs();
}

void RateUsPopUp::updateStarsSprites(bool i_On) {
  const RateUsPopupSchema* schema = Schema();
  if (schema == nullptr) return;
  for (const Engine::Ref<Engine::Image>& ref : Stars)
    if (Engine::Image* star = ref.get()) star->setSprite(i_On ? schema->StarOn : schema->StarOff);
}

void RateUsPopUp::onStarsDefaultStateChange() {
  updateStarsSprites(StarsOnByDefault);
  m_RepaintCanvas = true;
}

}  // namespace BrevikSDKSlim
