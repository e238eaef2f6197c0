// The consent step: mediation starts once, at the first poll after consent is
// obtained or not required; an update error is retried every 5 s; a form
// dismissed without consent never starts it. The module's completions arrive
// on a worker and reach the status through the main-thread queue. Also the
// privacy-options button.
#include <gtest/gtest.h>

#include <string>

#include "AdsTestKit.h"
#include "src/ads/ConsentButton.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using namespace AdsTest;
using namespace BrevikSDKSlim;
using Engine::Services::ConsentFormOutcome;
using Engine::Services::ConsentModule;
using Engine::Services::ConsentStatus;
using Engine::Services::FormError;

// Follows consent from the device's region to the start of mediation, which the fake network
// counts as calls to Init. Device() resets the service with a region and a form outcome,
// StartScene() builds the managers and sends the first request, and pumped time then carries the
// poll at 1.5 s and every 5 s after. The order matters, because the service reads stored consent
// when it is reset. Each poll acts on the status it finds: obtained starts mediation and ends the
// polling, an error asks again, and anything else waits. The button tests use the static privacy
// event that the manager raises.
class ConsentTest : public AdsFixture {
 protected:
  // The service as a device in the given region; its stored consent is read now.
  void Device(bool inEea, ConsentFormOutcome form = ConsentFormOutcome::Consent) {
    MobileAdsSettings s = QuickSettings();
    s.consent.inEea = inEea;
    s.consent.formOutcome = form;
    ads().Reset(s);
  }
  // Expects Device() to have been called already. The single frame runs the consent manager's
  // start, and time for the polls counts from about there.
  void StartScene() {
    remote();
    storage();
    Engine::GameObject* go = Engine::GameObject::Create("Ads");
    network = go->AddComponent<FakeNetwork>();
    auto* ads = go->AddComponent<AdsManager>();
    ads->m_MediationNetwork = network;
    consent = Engine::GameObject::Create("Consent")->AddComponent<ConsentManager>();
    Pump();  // start: the consent information is requested
  }
  long MediationStarts() const { return network->Count("Init"); }

  FakeNetwork* network = nullptr;
  ConsentManager* consent = nullptr;
};

TEST_F(ConsentTest, NotRequiredStartsMediationOnceAtTheFirstPoll) {
  Device(false);
  StartScene();
  // Enough frames for the answer to reach the status, yet far short of 1.5 s, so a start here
  // would have bypassed the poll.
  Pump(2);
  EXPECT_EQ(consent->consentStatus, ConsentManager::Status::ConsentObtaided);
  EXPECT_EQ(MediationStarts(), 0) << "not before the first poll";
  PumpFor(1.5);
  EXPECT_EQ(MediationStarts(), 1) << "the first poll, 1.5 s after start";
  // The poll cancels itself once mediation has started, which is what keeps the count at 1 in the
  // 12 s that follow.
  EXPECT_FALSE(consent->IsInvoking("WaitingForConsent"));
  PumpFor(12);
  EXPECT_EQ(MediationStarts(), 1);
  EXPECT_EQ(JournalCount("ConsentFormLoadAndShowIfRequired"), 0u) << "no form outside the region";
  EXPECT_FALSE(ConsentManager::privacyState);
}

TEST_F(ConsentTest, AReturningUserWithStoredConsentSeesNoForm) {
  // Must be written before Device(), whose reset is when the service reads it.
  Engine::PlayerPrefs::SetInt(ConsentModule::k_StoredStatusKey, static_cast<int>(ConsentStatus::Obtained));
  // With a form that would be dismissed, consent can only come from the stored value; showing the
  // form by mistake could not start mediation.
  Device(true, ConsentFormOutcome::Dismiss);
  StartScene();
  PumpFor(1.6);
  EXPECT_EQ(MediationStarts(), 1);
  EXPECT_EQ(JournalCount("ConsentFormLoadAndShowIfRequired"), 0u);
  EXPECT_TRUE(ConsentManager::privacyState) << "refreshed after mediation started";
}

TEST_F(ConsentTest, ARequiredFormThatGetsConsentStartsMediationAndIsStoredForTheNextRun) {
  Device(true, ConsentFormOutcome::Consent);
  StartScene();
  PumpFor(1.6);
  EXPECT_EQ(JournalCount("ConsentFormLoadAndShowIfRequired"), 1u);
  EXPECT_EQ(MediationStarts(), 1);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(ConsentModule::k_StoredStatusKey), static_cast<int>(ConsentStatus::Obtained));
}

TEST_F(ConsentTest, AnUpdateErrorIsRetriedEveryFiveSecondsAndNeverStartsMediation) {
  Device(false);
  // Ten errors outlast the four requests made in 12 s, so no request falls through to the default
  // answer.
  ads().consent().ScriptUpdates(std::vector<std::optional<FormError>>(10, FormError{2, "Network error."}));
  StartScene();
  struct Check {
    double until;
    std::size_t updates;
  };
  // Requests at start, then at each poll: 1.5 s, 6.5 s, 11.5 s.
  for (const Check& c : {Check{1.0, 1}, Check{2.0, 2}, Check{6.0, 2}, Check{7.0, 3}, Check{12.0, 4}}) {
    // The table holds absolute times and PumpFor takes a duration, so the time already run is
    // subtracted. Small overshoots of one step are thus not added to the next.
    PumpFor(c.until - runtime().time().unscaledTime);
    EXPECT_EQ(JournalCount("ConsentUpdate"), c.updates) << "at " << c.until << " s";
  }
  EXPECT_EQ(MediationStarts(), 0);
  EXPECT_EQ(consent->consentStatus, ConsentManager::Status::ConsentError);
}

TEST_F(ConsentTest, AnErrorThenASuccessfulRetryStartsMediationAtTheNextPoll) {
  Device(false);
  // Only the request at start fails; the retry has no script left and succeeds.
  ads().consent().ScriptUpdates({FormError{2, "Network error."}});
  StartScene();
  PumpFor(1.6);  // the poll retries
  EXPECT_EQ(MediationStarts(), 0);
  EXPECT_EQ(consent->consentStatus, ConsentManager::Status::ConsentObtaided);
  // The poll at 1.5 s found an error and used its turn to retry, so the start falls to the poll at
  // 6.5 s, which 1.6 + 5 = 6.6 s just passes.
  PumpFor(5);
  EXPECT_EQ(MediationStarts(), 1);
}

TEST_F(ConsentTest, AFormDismissedWithoutConsentNeverStartsMediationInThatRun) {
  Device(true, ConsentFormOutcome::Dismiss);
  StartScene();
  // Covers six polls, from 1.5 s to 26.5 s, and each finds a status that is neither obtained nor
  // an error.
  PumpFor(30);
  EXPECT_EQ(consent->consentStatus, ConsentManager::Status::TryingForConsent);
  EXPECT_EQ(MediationStarts(), 0);
  EXPECT_EQ(JournalCount("ConsentUpdate"), 1u) << "no retry: it was not an error";
  EXPECT_TRUE(consent->IsInvoking("WaitingForConsent")) << "the poll runs on without effect";
}

TEST_F(ConsentTest, AFormErrorIsRetriedLikeAnUpdateError) {
  Device(true);
  // Applies to the first form only; the second uses the outcome given by Device(), which is
  // consent.
  ads().consent().ScriptConsentForms({ConsentFormOutcome::Error});
  StartScene();
  Pump(3);
  EXPECT_EQ(consent->consentStatus, ConsentManager::Status::ConsentError);
  PumpFor(1.6);  // retry: the second form gets consent
  // The retry at 1.5 s obtains consent, and the next poll, at 6.5 s, acts on it.
  PumpFor(5);
  EXPECT_EQ(JournalCount("ConsentFormLoadAndShowIfRequired"), 2u);
  EXPECT_EQ(MediationStarts(), 1);
}

TEST_F(ConsentTest, TheDebugGeographyAppliesOnlyToListedTestDevicesInADebugBuild) {
  struct Case {
    bool debugBuild;
    bool listed;
    bool formShown;
  };
  for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    // Journal counts are cumulative, so a form shown for one case would otherwise be counted in
    // the next.
    Engine::Services::ServiceJournal::Get().Clear();
    // The device is really outside the region, so a form can appear only if the debug geography
    // was applied.
    Device(false);
    runtime().application().isDebugBuild = c.debugBuild;
    Engine::GameObject* go = Engine::GameObject::Create("Consent");
    auto* manager = go->AddComponent<ConsentManager>();
    // Set before the first frame, because the manager's start sends the request and later changes
    // would miss it.
    if (c.listed) manager->TestDeviceHashedIds = {ads().consent().deviceIdHash()};
    Pump(3);  // start: the request carries debug settings only in a debug build
    EXPECT_EQ(JournalCount("ConsentFormLoadAndShowIfRequired"), c.formShown ? 1u : 0u)
        << "debug build " << c.debugBuild << ", listed " << c.listed;
    // Removed at once, not at the end of a frame, so that this manager cannot send requests or
    // polls during the next case.
    runtime().DestroyImmediate(go);
  }
}

// ---------------------------------------------------------------- privacy-options button

TEST_F(ConsentTest, TheButtonLeavesWhenConsentIsNotRequired) {
  Device(false);
  StartScene();
  // The button decides in its own start, so the consent status has to be known before it is
  // created.
  Pump(2);
  auto* button = Engine::GameObject::Create("PrivacyButton")->AddComponent<ConsentButton>();
  Step();
  EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(ConsentTest, TheButtonFollowsEveryPrivacyRefreshAndOpensTheForm) {
  Device(true, ConsentFormOutcome::Dismiss);  // consent stays required
  StartScene();
  Pump(2);
  auto* button = Engine::GameObject::Create("PrivacyButton")->AddComponent<ConsentButton>();
  Step();
  ASSERT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(button->interactable()) << "the privacy-options form is required in the region";

  // Raised directly to imitate a refresh that reports no privacy form, with no click made before
  // it.
  ConsentManager::OnPrivacyStatusUpdate.Raise(false);
  EXPECT_FALSE(button->interactable()) << "it listens from its start, not from its first click";
  button->ConsentTrigger();
  Pump(3);
  EXPECT_EQ(JournalCount("PrivacyOptionsFormShow"), 0u) << "a disabled button takes no click";
  // Enables the button again; without this the two clicks below would be ignored as well.
  ConsentManager::OnPrivacyStatusUpdate.Raise(true);

  // The baseline already includes the button's own handler, which is why the count drops by one
  // when the button is destroyed.
  const std::size_t handlers = ConsentManager::OnPrivacyStatusUpdate.Count();
  button->ConsentTrigger();
  button->ConsentTrigger();
  Pump(4);
  EXPECT_EQ(ConsentManager::OnPrivacyStatusUpdate.Count(), handlers) << "clicks add no handlers";
  EXPECT_EQ(JournalCount("PrivacyOptionsFormShow"), 2u);
  EXPECT_TRUE(button->interactable()) << "refreshed when the form closed";

  runtime().Destroy(button->gameObject());
  // The button's handler leaves the static event when the destruction is carried out in this
  // frame.
  Step();
  EXPECT_EQ(ConsentManager::OnPrivacyStatusUpdate.Count(), handlers - 1);
  ConsentManager::UpdatePrivacyButton();  // no destroyed button is reached
}

TEST_F(ConsentTest, APrivacyFormThatFailsToLoadLeavesTheButtonAlone) {
  Device(true, ConsentFormOutcome::Dismiss);
  Engine::GameObject* go = Engine::GameObject::Create("Consent");
  // This test does not use StartScene(), so it supplies the main-thread queue that the form's
  // completion travels through.
  go->AddComponent<MainThreadDispatcher>();
  auto* manager = go->AddComponent<ConsentManager>();
  // Called before any frame, so the manager's start has not yet requested consent information. The
  // load is tried once and fails, and a failed load must not go on to show a form.
  manager->ShowPrivacyOptionsForm();  // before any consent information: no form to load
  Pump(3);
  EXPECT_EQ(JournalCount("ConsentFormLoad"), 1u);
  EXPECT_EQ(JournalCount("PrivacyOptionsFormShow"), 0u);
}

}  // namespace
