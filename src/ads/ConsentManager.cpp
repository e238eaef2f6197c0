/*
 * Drives consent as a small state machine held in consentStatus: the module's completions write
 * the outcome there, and the repeating WaitingForConsent poll reads it and acts. An update either
 * settles the status or goes on to the consent form, whose dismissal may settle it. The
 * completions never start mediation themselves; they leave that to the poll. The privacy-options
 * form takes a separate path that does not touch consentStatus.
 */
#include "src/ads/ConsentManager.h"

#include "src/ads/AdsManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"
#include "src/foundation/MainThreadDispatcher.h"

namespace BrevikSDKSlim {

using Engine::Services::AdError;
using Engine::Services::ConsentStatus;

namespace {

// A completion of the consent module, run on the main thread for a manager
// that still exists.
template <class F>
Engine::Services::ConsentCompletion OnMainThread(ConsentManager* manager, F handle) {
  // The manager can be destroyed while a request is running, so the lambdas hold a Ref and test it
  // inside the posted task, right before use. The error is captured by value because the task runs
  // after the callback's reference may have ended.
  Engine::Ref<ConsentManager> self(manager);
  return [self, handle](const std::optional<AdError>& error) {
    MainThreadDispatcher::Post([self, handle, error] {
      if (ConsentManager* m = self.get()) handle(*m, error);
    });
  };
}

}  // namespace

Engine::Services::ConsentModule& ConsentManager::Module() {
  return Engine::Runtime::Current().Service<Engine::Services::MobileAds>().consent();
}

void ConsentManager::Start() {
  Singleton::Start();
  // The completions come back through the main-thread queue; a scene without
  // one gets one of its own (on its own object, which then survives loads).
  if (!MainThreadDispatcher::Exists())
    Engine::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
  // Set before the request goes out, so that the request's own outcome is what replaces it. The
  // poll does nothing in this state.
  consentStatus = Status::TryingForConsent;
  InitializeAdsConsent();
  InvokeRepeating("WaitingForConsent", k_FirstPollSeconds, k_PollSeconds);
}

void ConsentManager::InitConsent() {
  consentStatus = Status::TryingForConsent;
  InitializeAdsConsent();
}

void ConsentManager::InitializeAdsConsent() {
  Engine::Services::ConsentRequestParameters parameters;
  // Only a debug build sends the forced geography and the test device ids; other builds send
  // default parameters.
  if (Engine::Application::isDebugBuild()) {
    Engine::Services::ConsentDebugSettings debug;
    debug.geography = Engine::Services::DebugGeography::Eea;
    debug.testDeviceHashedIds = TestDeviceHashedIds;
    parameters.debugSettings = std::move(debug);
  }
  Module().Update(parameters, OnMainThread(this, [](ConsentManager& m, const std::optional<AdError>& error) {
                    m.OnConsentInfoUpdated(error);
                  }));
}

void ConsentManager::OnConsentInfoUpdated(const std::optional<AdError>& consentError) {
  const ConsentStatus status = Module().consentStatus();
  // Without an error, any status other than Obtained or NotRequired goes to the form step.
  // consentStatus then stays at TryingForConsent, which keeps the poll idle while the form is
  // open.
  if (!consentError && status != ConsentStatus::Obtained && status != ConsentStatus::NotRequired) {
    Module().LoadAndShowConsentFormIfRequired(
        OnMainThread(this, [](ConsentManager& m, const std::optional<AdError>& formError) {
          m.OnConsentFormDismissed(formError);
        }));
    return;
  }
  consentStatus = consentError ? Status::ConsentError : Status::ConsentObtaided;
}

void ConsentManager::OnConsentFormDismissed(const std::optional<AdError>& formError) {
  // A form error is retried like an update error: the next poll starts again from the consent
  // update, not from the form.
  if (formError) {
    consentStatus = Status::ConsentError;
    return;
  }
  // This asks the module itself, not this class's CanRequestAds, which only compares the consent
  // status.
  if (Module().CanRequestAds()) consentStatus = Status::ConsentObtaided;
  // Dismissed without allowing ads: the status stays as it is.
}

void ConsentManager::WaitingForConsent() {
  switch (consentStatus) {
    case Status::ConsentObtaided: {
      AdsManager& ads = AdsManager::Instance();
      if (ads.IsInit) return;
      ads.InitMediation();
      UpdatePrivacyButton();
      CancelInvoke("WaitingForConsent");
      return;
    }
    case Status::ConsentError:
      // Leaving ConsentError before the new request keeps later polls from sending another update
      // while this one runs. Polls come at 1.5 s, 6.5 s and so on, so an error arriving at 3 s is
      // retried at 6.5 s.
      consentStatus = Status::TryingForConsent;
      InitializeAdsConsent();
      return;
    case Status::None:
    case Status::TryingForConsent:
      return;
  }
}

void ConsentManager::UpdatePrivacyButton() {
  // Stored before the event is raised, so a handler that reads privacyState sees the value it is
  // passed. Handlers are told on every refresh, even when the value has not changed.
  privacyState =
      Module().privacyOptionsRequirementStatus() == Engine::Services::PrivacyOptionsRequirementStatus::Required;
  if (OnPrivacyStatusUpdate.Count() > 0) OnPrivacyStatusUpdate.Raise(privacyState);
}

void ConsentManager::ShowPrivacyOptionsForm() {
  // Loading and showing are two requests in sequence, each completing on the main thread. Once the
  // form is done the button state is refreshed whether or not showing it failed.
  Module().LoadForm(OnMainThread(this, [](ConsentManager& m, const std::optional<AdError>& loadError) {
    if (loadError) return;  // nothing shown, the button unchanged
    Module().ShowPrivacyOptionsForm(
        OnMainThread(&m, [](ConsentManager&, const std::optional<AdError>&) { UpdatePrivacyButton(); }));
  }));
}

void ConsentManager::InitMediation() { AdsManager::Instance().InitMediation(); }

bool ConsentManager::IsConsentRequired() const { return Module().consentStatus() == ConsentStatus::Required; }

// Reads the module's live status instead of consentStatus, so it can already be true before the
// poll has started mediation.
bool ConsentManager::CanRequestAds() const {
  const ConsentStatus s = Module().consentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

bool ConsentManager::CanShowPrivacyOptions() const {
  const ConsentStatus s = Module().consentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::Required;
}

}  // namespace BrevikSDKSlim
