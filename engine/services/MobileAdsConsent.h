#pragma once
// The consent module of the simulated ads service, in the shape of the consent
// SDKs that come with mobile ads: update the consent information at launch
// (with request parameters, debug geography and test-device ids), read the
// consent status, the privacy-options requirement and whether ads may be
// requested, load and show the consent form when it is required, and show the
// privacy-options form.
//
// The consent the user gave is stored in the preferences store, so a later run
// starts from it, as on a device. Calls are made on the main thread; their
// completions arrive on a worker thread, and the status the module reports is
// updated there, just before the completion runs (reads are atomic).
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/MobileAdsOutcomes.h"
#include "engine/services/MobileAdsTypes.h"

namespace Engine::Services {

namespace detail {
struct MobileAdsCore;
}

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class DebugGeography { Disabled = 0, Eea = 1, NotEea = 2 };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  // Debug settings apply only on devices whose hashed id is listed here.
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};

using FormError = AdError;
using ConsentCompletion = std::function<void(const std::optional<FormError>&)>;

// Error codes of the consent module.
enum class ConsentErrorCode : int { Internal = 1, Network = 2, FormUnavailable = 3, FormDismissedWithError = 4 };

class ConsentModule {
 public:
  ConsentModule(std::weak_ptr<detail::MobileAdsCore> core, ConsentSettings settings);

  void Update(const ConsentRequestParameters& parameters, ConsentCompletion onUpdated);
  ConsentStatus consentStatus() const { return m_Status.load(); }
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const { return m_Privacy.load(); }
  bool CanRequestAds() const;

  // Shows the consent form when the status is Required; completes at once
  // (still on a worker) otherwise.
  void LoadAndShowConsentFormIfRequired(ConsentCompletion onDismissed);
  // Loads a form; fails before the consent information was ever updated.
  void LoadForm(ConsentCompletion onLoaded);
  void ShowPrivacyOptionsForm(ConsentCompletion onDismissed);
  // Forgets the stored consent (a debug operation of consent SDKs).
  void Reset();

  // ---- scripting: outcomes of the next calls, used before the settings' defaults
  void ScriptUpdates(const std::vector<std::optional<FormError>>& results);
  void ScriptConsentForms(const std::vector<ConsentFormOutcome>& outcomes);
  void ScriptPrivacyForms(const std::vector<ConsentFormOutcome>& outcomes);
  void setInEea(bool inEea) { m_Settings.inEea = inEea; }
  const std::string& deviceIdHash() const { return m_Settings.deviceIdHash; }

  static constexpr const char* k_StoredStatusKey = "MobileAds.ConsentStatus";

 private:
  ConsentStatus Stored() const;
  void Store(ConsentStatus status);
  ConsentFormOutcome NextForm(std::deque<ConsentFormOutcome>& script, ConsentFormOutcome fallback);
  void Complete(std::function<void()> apply, ConsentCompletion completion, std::optional<FormError> error);

  std::weak_ptr<detail::MobileAdsCore> m_Core;
  ConsentSettings m_Settings;
  std::atomic<ConsentStatus> m_Status{ConsentStatus::Unknown};
  std::atomic<PrivacyOptionsRequirementStatus> m_Privacy{PrivacyOptionsRequirementStatus::Unknown};
  bool m_Updated = false;  // main thread: an update succeeded in this run
  std::deque<std::optional<FormError>> m_UpdateScript;
  std::deque<ConsentFormOutcome> m_FormScript;
  std::deque<ConsentFormOutcome> m_PrivacyScript;
};

}  // namespace Engine::Services
