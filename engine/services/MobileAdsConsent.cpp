/*
 * Simulates a consent flow in which each request picks its outcome on the calling thread, journals
 * it, and posts the result to the one consent lane. Outcomes come from scripted queues first and
 * from the settings once a queue is empty. Reported state lives in two atomics that Update and the
 * forms change from the posted callback, while a granted consent is written to preferences during
 * the call itself. Because the status changes only when that callback runs, a form that depends on
 * it should be requested after Update has completed.
 */
#include "engine/services/MobileAdsConsent.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/MobileAdsCore.h"

namespace Engine::Services {
namespace {

const char* Name(ConsentFormOutcome outcome) {
  switch (outcome) {
    case ConsentFormOutcome::Consent: return "consent";
    case ConsentFormOutcome::Dismiss: return "dismiss";
    case ConsentFormOutcome::Error: return "error";
  }
  return "?";
}

}  // namespace

ConsentModule::ConsentModule(std::weak_ptr<detail::MobileAdsCore> core, ConsentSettings settings)
    : m_Core(std::move(core)), m_Settings(std::move(settings)) {
  // Until the information is updated, the module reports what an earlier run stored.
  if (Stored() == ConsentStatus::Obtained) m_Status = ConsentStatus::Obtained;
}

ConsentStatus ConsentModule::Stored() const {
  try {
    // The default of 0 is Unknown. The cast is unchecked, but callers compare the result only with
    // Obtained, so any other number acts like no stored consent.
    return static_cast<ConsentStatus>(PlayerPrefs::GetInt(k_StoredStatusKey, 0));
  } catch (const std::exception& e) {
    Logger::Default().LogWarning(std::string("consent module: stored consent unreadable: ") + e.what());
    return ConsentStatus::Unknown;
  }
}

void ConsentModule::Store(ConsentStatus status) {
  try {
    PlayerPrefs::SetInt(k_StoredStatusKey, static_cast<int>(status));
  } catch (const std::exception& e) {
    Logger::Default().LogWarning(std::string("consent module: consent not stored: ") + e.what());
  }
}

bool ConsentModule::CanRequestAds() const {
  const ConsentStatus s = consentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

ConsentFormOutcome ConsentModule::NextForm(std::deque<ConsentFormOutcome>& script, ConsentFormOutcome fallback) {
  if (script.empty()) return fallback;
  const ConsentFormOutcome o = script.front();
  script.pop_front();
  return o;
}

void ConsentModule::Complete(std::function<void()> apply, ConsentCompletion completion,
                             std::optional<FormError> error) {
  auto core = m_Core.lock();
  // Without the core there is no lane to post to, so both the state change and the completion are
  // dropped.
  if (!core) return;
  // Every result uses the same lane and delay, so completions run in the order of their calls.
  core->Post(detail::k_ConsentLane, m_Settings.delaySeconds,
             [apply = std::move(apply), completion = std::move(completion), error = std::move(error)] {
               // Applied first so that a completion reading consentStatus() already sees the new
               // value.
               if (apply) apply();
               if (completion) completion(error);
             });
}

void ConsentModule::Update(const ConsentRequestParameters& parameters, ConsentCompletion onUpdated) {
  const auto& debug = parameters.debugSettings;
  // An override needs all three: debug settings given, a geography other than Disabled, and this
  // device's hash in the list.
  const bool debugApplies =
      debug && debug->geography != DebugGeography::Disabled &&
      std::find(debug->testDeviceHashedIds.begin(), debug->testDeviceHashedIds.end(), m_Settings.deviceIdHash) !=
          debug->testDeviceHashedIds.end();
  // With m_Settings.inEea false and geography Eea, a listed device counts as inside, while an
  // unlisted one stays outside.
  const bool inEea = debugApplies ? debug->geography == DebugGeography::Eea : m_Settings.inEea;
  std::optional<FormError> error;
  if (!m_UpdateScript.empty()) {
    // A scripted entry may be an empty optional, which makes this update succeed.
    error = m_UpdateScript.front();
    m_UpdateScript.pop_front();
  }
  detail::MobileAdsCore::Record(
      "ConsentUpdate", {{"underAgeOfConsent", parameters.tagForUnderAgeOfConsent},
                        {"debugGeography", debug ? static_cast<int>(debug->geography) : 0},
                        {"testDeviceHashedIds", debug ? debug->testDeviceHashedIds : std::vector<std::string>{}},
                        {"debugApplies", debugApplies},
                        {"error", error ? error->code : 0}});
  if (error) {
    // A failed update leaves the status cached from an earlier run.
    Complete(nullptr, std::move(onUpdated), error);
    return;
  }
  // Set during the call, not in the posted callback, so LoadForm already succeeds right after
  // this.
  m_Updated = true;
  ConsentStatus status = ConsentStatus::NotRequired;
  PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::NotRequired;
  if (inEea) {
    // Inside the EEA a stored 3 gives Obtained and a stored 0 gives Required. Outside it the
    // status is NotRequired whatever is stored, and the stored value stays.
    status = Stored() == ConsentStatus::Obtained ? ConsentStatus::Obtained : ConsentStatus::Required;
    privacy = PrivacyOptionsRequirementStatus::Required;
  }
  Complete(
      [this, status, privacy] {
        m_Status = status;
        m_Privacy = privacy;
      },
      std::move(onUpdated), std::nullopt);
}

void ConsentModule::LoadAndShowConsentFormIfRequired(ConsentCompletion onDismissed) {
  // Read once, so the journal entry and the path taken agree even if a worker changes the status
  // meanwhile.
  const bool required = consentStatus() == ConsentStatus::Required;
  // A scripted outcome is consumed only when a form is really shown; otherwise it waits for a
  // later call.
  const ConsentFormOutcome outcome = required ? NextForm(m_FormScript, m_Settings.formOutcome)
                                              : ConsentFormOutcome::Dismiss;
  detail::MobileAdsCore::Record("ConsentFormLoadAndShowIfRequired",
                                {{"shown", required}, {"outcome", required ? Name(outcome) : "none"}});
  if (!required) {
    Complete(nullptr, std::move(onDismissed), std::nullopt);
    return;
  }
  switch (outcome) {
    case ConsentFormOutcome::Consent:
      // Stored before the callback is posted, so an Update made in between already finds Obtained.
      Store(ConsentStatus::Obtained);
      Complete([this] { m_Status = ConsentStatus::Obtained; }, std::move(onDismissed), std::nullopt);
      break;
    case ConsentFormOutcome::Dismiss:
      Complete(nullptr, std::move(onDismissed), std::nullopt);
      break;
    case ConsentFormOutcome::Error:
      Complete(nullptr, std::move(onDismissed),
               FormError{static_cast<int>(ConsentErrorCode::FormDismissedWithError), "The consent form failed."});
      break;
  }
}

void ConsentModule::LoadForm(ConsentCompletion onLoaded) {
  detail::MobileAdsCore::Record("ConsentFormLoad", {{"available", m_Updated}});
  if (!m_Updated) {
    Complete(nullptr, std::move(onLoaded),
             FormError{static_cast<int>(ConsentErrorCode::FormUnavailable), "No consent information to show."});
    return;
  }
  Complete(nullptr, std::move(onLoaded), std::nullopt);
}

void ConsentModule::ShowPrivacyOptionsForm(ConsentCompletion onDismissed) {
  // Takes a scripted outcome on every call, whatever the privacy requirement is.
  const ConsentFormOutcome outcome = NextForm(m_PrivacyScript, m_Settings.privacyFormOutcome);
  detail::MobileAdsCore::Record("PrivacyOptionsFormShow", {{"outcome", Name(outcome)}});
  if (outcome == ConsentFormOutcome::Error) {
    Complete(nullptr, std::move(onDismissed),
             FormError{static_cast<int>(ConsentErrorCode::FormDismissedWithError), "The privacy form failed."});
    return;
  }
  // A Consent outcome while privacy options are not Required falls through: it completes without
  // error and changes nothing.
  if (outcome == ConsentFormOutcome::Consent && m_Privacy.load() == PrivacyOptionsRequirementStatus::Required) {
    // The user made a choice in the form: consent is obtained from now on.
    Store(ConsentStatus::Obtained);
    Complete([this] { m_Status = ConsentStatus::Obtained; }, std::move(onDismissed), std::nullopt);
    return;
  }
  Complete(nullptr, std::move(onDismissed), std::nullopt);
}

// Changes the state directly, with no posted callback. Scripted outcomes and settings are kept,
// and LoadForm fails again until an Update succeeds.
void ConsentModule::Reset() {
  detail::MobileAdsCore::Record("ConsentReset");
  Store(ConsentStatus::Unknown);
  m_Updated = false;
  m_Status = ConsentStatus::Unknown;
  m_Privacy = PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentModule::ScriptUpdates(const std::vector<std::optional<FormError>>& results) {
  // Appends after entries still waiting. Given an empty optional and then an error, the next
  // Update succeeds, the second fails, and later ones succeed.
  m_UpdateScript.insert(m_UpdateScript.end(), results.begin(), results.end());
}

void ConsentModule::ScriptConsentForms(const std::vector<ConsentFormOutcome>& outcomes) {
  m_FormScript.insert(m_FormScript.end(), outcomes.begin(), outcomes.end());
}

void ConsentModule::ScriptPrivacyForms(const std::vector<ConsentFormOutcome>& outcomes) {
  m_PrivacyScript.insert(m_PrivacyScript.end(), outcomes.begin(), outcomes.end());
}

}  // namespace Engine::Services
