// The rate-us flow: which attempts ask the store for a review, what is stored
// once the review ran, what a failed request leaves, and the star popup's
// answer buttons.
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTestKit.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace {

using namespace AnalyticsTest;
using BrevikSDKSlim::ePopupMode;
using BrevikSDKSlim::RateUsPopUp;
using Engine::PlayerPrefs;
using Engine::Services::ReviewAnswer;

class RateUsFlow : public AnalyticsFixture {
 protected:
  // Each test starts with a hub already built with the default analytics fields, so settings
  // changed in a test body take effect only where they are read after the start.
  void SetUp() override {
    AnalyticsFixture::SetUp();
    Build();
  }
  // Lets a started review flow run to its end.
  void RunReview() { StepFor(1.0); }
  // The fallback text tells a key that was never stored from one stored as an empty string.
  static std::string BlackList() { return PlayerPrefs::GetString(RateUsPopUp::k_BlackListKey, "<absent>"); }
  // Counts requests alone, since the other review calls in the journal do not mean that the store
  // was asked again.
  int ReviewRequests() {
    int n = 0;
    for (const auto& c : Journal().CallsOf("review")) n += c.call == "RequestReviewFlow" ? 1 : 0;
    return n;
  }
  Engine::Button& Button(const char* name) {
    return *runtime().FindByPath(std::string("Managers/InteractionManager/RateUsPopUp/Canvas/") + name)->GetComponent<Engine::Button>();
  }
  // Clicking star n lights all stars up to n, so LightStars(3) presses only Star3 and leaves a
  // count of three.
  void LightStars(int count) { Popup().StarButtonOnClick(&Button(("Star" + std::to_string(count)).c_str())); }
};

// An attempt needs the remote switch on, the configured moment, a listed level, a stored
// permission that is either absent or exactly 1, and no token for the level in the stored history.
// The failing cases break one of these at a time.
TEST_F(RateUsFlow, AnAttemptAsksForAReviewOnlyWhenEveryTestPasses) {
  struct Case {
    const char* name;
    bool enabled;
    ePopupMode mode;
    int level;
    // Without a value the key is absent, which for the permission differs from a stored 0: absent
    // lets the attempt through, 0 stops it.
    std::optional<std::string> blackList;
    std::optional<int> allowed;
    bool asks;
    std::string storedAfter;
  };
  // A level is stored as its number between two underscores and appended to what is there, so 15
  // after "_6_" gives "_6__15_". The underscores belong to the search: "_6_" is not found in
  // "_16_", because the 6 there follows a 1.
  const Case cases[] = {
      {"listed level at completion", true, ePopupMode::LevelComplete, 6, std::nullopt, std::nullopt, true, "_6_"},
      {"appended after earlier levels", true, ePopupMode::LevelComplete, 15, "_6_", 1, true, "_6__15_"},
      {"\"_16_\" does not block level 6", true, ePopupMode::LevelComplete, 6, "_16_", std::nullopt, true, "_16__6_"},
      {"token already stored", true, ePopupMode::LevelComplete, 6, "_15__6_", std::nullopt, false, "_15__6_"},
      {"rate-us switched off remotely", false, ePopupMode::LevelComplete, 6, std::nullopt, std::nullopt, false, "<absent>"},
      {"other moment", true, ePopupMode::LevelLoad, 6, std::nullopt, std::nullopt, false, "<absent>"},
      {"level not listed", true, ePopupMode::LevelComplete, 7, std::nullopt, std::nullopt, false, "<absent>"},
      {"player declined", true, ePopupMode::LevelComplete, 6, std::nullopt, 0, false, "<absent>"},
      {"any stored value but 1 declines", true, ePopupMode::LevelComplete, 6, std::nullopt, 2, false, "<absent>"},
      {"allowed stored as 1", true, ePopupMode::LevelComplete, 25, std::nullopt, 1, true, "_25_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one runtime and its preferences, so both keys are removed first; otherwise
    // the token stored by one case would block the next case with the same level.
    PlayerPrefs::DeleteKey(RateUsPopUp::k_BlackListKey);
    PlayerPrefs::DeleteKey(RateUsPopUp::k_IsAllowedToShowKey);
    if (c.blackList) PlayerPrefs::SetString(RateUsPopUp::k_BlackListKey, *c.blackList);
    if (c.allowed) PlayerPrefs::SetInt(RateUsPopUp::k_IsAllowedToShowKey, *c.allowed);
    Settings().RateUs.setIsRateUsEnabled(c.enabled);
    ClearJournal();
    // The result says that a flow was started, not that it succeeded, so the stored state is
    // checked only after RunReview.
    EXPECT_EQ(Popup().TryShowRateUsOnSpecificLevel(c.level, c.mode), c.asks);
    RunReview();
    EXPECT_EQ(ReviewRequests(), c.asks ? 1 : 0);
    // The popup is the same object throughout the loop, so the flag has to fall again: the third
    // case leaves it true, and the fourth, whose attempt is refused, expects false.
    EXPECT_EQ(Popup().isShownRateUs(), c.asks);
    EXPECT_EQ(BlackList(), c.storedAfter);
  }
}

// The level hooks pass the reported number to the popup, not the stored one, which is why the
// token is "_6_" for a stored 5.
TEST_F(RateUsFlow, TheLevelHooksAskAtTheConfiguredMomentOnce) {
  Storage().setCurrentLevel(5);  // reported as level 6
  Analytics().LevelLoaded();
  RunReview();
  EXPECT_EQ(ReviewRequests(), 0) << "the configured moment is the completion";
  Analytics().LevelCompleted();
  RunReview();
  EXPECT_EQ(ReviewRequests(), 1);
  EXPECT_EQ(BlackList(), "_6_");
  // Neither level nor moment has changed since the first completion; what stops this attempt is
  // the token that the first review stored.
  Analytics().LevelCompleted();
  RunReview();
  EXPECT_EQ(ReviewRequests(), 1) << "a level asks once over the stored history";
}

TEST_F(RateUsFlow, AFailedRequestOrLaunchNeitherUsesTheLevelNorCountsAsShown) {
  // The answers are used up in order, one per flow: the first fails at the request, the second at
  // the launch, and the third flow runs normally.
  Review().ScriptAnswers({ReviewAnswer::RequestError, ReviewAnswer::LaunchError});
  EXPECT_TRUE(Popup().TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
  // Asked before RunReview, while the first flow is still open. The refused attempt takes no
  // scripted answer, so the launch error is left for the next flow.
  EXPECT_FALSE(Popup().TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete)) << "one flow at a time";
  RunReview();
  EXPECT_FALSE(Popup().isShownRateUs());
  EXPECT_EQ(BlackList(), "<absent>");
  EXPECT_EQ(Journal().CallsOf("review").size(), 2u) << "a failed request launches nothing";

  // The same level may be tried again because the failed flow stored no token; the token is
  // written only once the review has run.
  EXPECT_TRUE(Popup().TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
  RunReview();
  EXPECT_FALSE(Popup().isShownRateUs()) << "the launch failed";
  EXPECT_EQ(BlackList(), "<absent>");

  EXPECT_TRUE(Popup().TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
  RunReview();
  EXPECT_TRUE(Popup().isShownRateUs());
  EXPECT_EQ(BlackList(), "_6_");
}

// Later stores nothing and so leaves future attempts open. No and Yes both store 0, which ends
// them, whatever the number of stars.
TEST_F(RateUsFlow, TheAnswerButtonsStoreReportAndClose) {
  struct Case {
    const char* button;
    int stars;
    std::string design;
    std::optional<int> allowedAfter;
    bool opensStore;
  };
  // The order matters, because no case resets the stars: the two that expect none come before the
  // first that lights some. Three stars store the answer but open nothing; only five open the
  // store.
  const Case cases[] = {
      {"Later", 0, "RateUs:Later:None", std::nullopt, false},
      {"No", 0, "RateUs:No:None", 0, false},
      {"Yes", 3, "RateUs:Yes:None", 0, false},
      {"Yes", 5, "RateUs:Yes:None", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.stars) + " stars");
    PlayerPrefs::DeleteKey(RateUsPopUp::k_IsAllowedToShowKey);
    // Opened links pile up in one list for the whole test, so it is emptied before each answer.
    runtime().application().openedUrls.clear();
    // The answer of the previous case closed the popup, so it is opened again by hand.
    Popup().CanvasRoot->SetActive(true);
    if (c.stars > 0) LightStars(c.stars);
    EXPECT_EQ(Popup().NumberOfStars(), c.stars);
    ClearJournal();
    Button(c.button).Press();
    std::vector<Design> expected{Sent(c.design)};
    // The answer is reported before the store is opened, and opening it adds a second design event
    // through the store-link event.
    if (c.opensStore) expected.push_back(Sent("OpenStoreURL:com.marvane.snug:None"));
    EXPECT_EQ(Designs(), expected);
    // The fallback of -1 differs from the expected 0, so an absent key cannot pass for a stored
    // refusal.
    if (c.allowedAfter) EXPECT_EQ(PlayerPrefs::GetInt(RateUsPopUp::k_IsAllowedToShowKey, -1), *c.allowedAfter);
    else EXPECT_FALSE(PlayerPrefs::HasKey(RateUsPopUp::k_IsAllowedToShowKey));
    EXPECT_EQ(runtime().application().openedUrls,
              c.opensStore ? std::vector<std::string>{"market://details?id=com.marvane.snug"} : std::vector<std::string>{});
    EXPECT_FALSE(Popup().CanvasRoot->activeSelf());
  }
}

TEST_F(RateUsFlow, YesStaysOffUntilAStarIsChosenAndAMisconfiguredPopupNeverOpensTheStore) {
  EXPECT_FALSE(Button("Yes").IsInteractable());
  LightStars(2);
  EXPECT_TRUE(Button("Yes").IsInteractable());
  EXPECT_EQ(Popup().NumberOfStars(), 2);
  // A button that is not one of the stars lights nothing.
  Popup().StarButtonOnClick(&Button("Later"));
  // The count stays at the two stars lit before; an unknown button does not reset it either.
  EXPECT_EQ(Popup().NumberOfStars(), 2);
  // Without stars, or without a look to compare them with, it is not five stars.
  RateUsPopUp& popup = Popup();
  // A copy and not a reference, since the popup's own list is emptied on the next line and
  // restored from this one.
  const auto stars = popup.Stars;
  popup.Stars.clear();
  // With no stars there is none that could be unlit, so a plain check that all are lit would say
  // yes; the empty list has to be refused separately.
  EXPECT_FALSE(popup.IsFiveStars());
  popup.Stars = stars;
  LightStars(5);
  EXPECT_TRUE(popup.IsFiveStars());
  // The lit look is taken away while all five stars stay lit, so the answer changes only because
  // there is nothing left to compare them with.
  popup.SelectedSchema = nullptr;
  EXPECT_FALSE(popup.IsFiveStars());
  runtime().application().openedUrls.clear();
  // Yes can still be pressed, since stars have been chosen, but without five recognised stars no
  // link is opened.
  Button("Yes").Press();
  EXPECT_TRUE(runtime().application().openedUrls.empty());
}

}  // namespace
