#include "src/ads/ConsentButton.h"

#include "src/ads/ConsentManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/MobileAdsConsent.h"

namespace BrevikSDKSlim {

using Engine::Services::ConsentStatus;
using Engine::Services::PrivacyOptionsRequirementStatus;

void ConsentButton::Start() {
  ConsentManager::Instance();
  const auto& module = ConsentManager::Module();
  if (module.consentStatus() != ConsentStatus::Required) {
    gameObject()->SetActive(false);
    return;
  }
  // Listening from the start (not only after a click, which a button that
  // starts disabled could never get) lets the refreshes reach it.
  Engine::Ref<ConsentButton> self(this);
  m_StatusHook = Engine::Delegate<bool>([self](bool state) {
    if (ConsentButton* b = self.get()) b->UpdatePrivacyButton(state);
  });
  ConsentManager::OnPrivacyStatusUpdate += m_StatusHook;
  m_Interactable = module.privacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
}

void ConsentButton::OnDestroy() {
  if (m_StatusHook) ConsentManager::OnPrivacyStatusUpdate -= m_StatusHook;
  m_StatusHook = {};
}

void ConsentButton::ConsentTrigger() {
  if (!m_Interactable) return;  // a disabled button takes no click
  ConsentManager::Instance().ShowPrivacyOptionsForm();
}

}  // namespace BrevikSDKSlim
