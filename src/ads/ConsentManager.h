#pragma once
// Gathers the user's consent through the ads service's consent module and
// starts ad mediation once consent is obtained or not required. The consent
// information is updated at start; the consent form is shown only when
// required; a poll (first after 1.5 s, then every 5 s) starts mediation once
// the status allows it and retries the update after an error. A user who
// dismisses the form without allowing ads gets no ads in that run.
//
// The module's completions arrive on a worker thread; they are handed to the
// main thread before they touch the status the poll reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/MobileAdsTypes.h"
#include "src/foundation/Singleton.h"

namespace Engine::Services {
class ConsentModule;
}

namespace BrevikSDKSlim {

class ConsentManager : public Singleton<ConsentManager> {
 public:
  enum class Status : std::int32_t { None = 0, ConsentError = 1, ConsentObtaided = 2, TryingForConsent = 3 };

  // Main thread only.
  Status consentStatus = Status::None;
  // The privacy-options form is required (refreshed by UpdatePrivacyButton).
  static inline bool privacyState = false;
  // Raised with privacyState after it is refreshed; starts with no handler.
  static inline Engine::Event<bool> OnPrivacyStatusUpdate;
  // Hashed ids of the test devices that get the debug geography in a debug
  // build (scene data; never written in code).
  std::vector<std::string> TestDeviceHashedIds;

  static constexpr float k_FirstPollSeconds = 1.5f;
  static constexpr float k_PollSeconds = 5.0f;

  template <class S>
  static void Describe(S& s) {
    Singleton<ConsentManager>::Describe(s);
    s.Field("TestDeviceHashedIds", &ConsentManager::TestDeviceHashedIds);
    s.Method("WaitingForConsent", &ConsentManager::WaitingForConsent);
  }

  void Start() override;

  void InitConsent();
  void InitializeAdsConsent();
  void OnConsentInfoUpdated(const std::optional<Engine::Services::AdError>& consentError);
  void WaitingForConsent();
  static void UpdatePrivacyButton();
  void ShowPrivacyOptionsForm();
  void InitMediation();
  bool IsConsentRequired() const;
  bool CanRequestAds() const;
  bool CanShowPrivacyOptions() const;

  static Engine::Services::ConsentModule& Module();

 private:
  void OnConsentFormDismissed(const std::optional<Engine::Services::AdError>& formError);
};

}  // namespace BrevikSDKSlim
