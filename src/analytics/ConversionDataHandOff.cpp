/*
 * Carries attribution callbacks over to the main thread: each override passes its text and the
 * matching manager method to HandOver, which posts one action that looks the manager up and calls
 * it.
 */
#include "src/analytics/ConversionDataHandOff.h"

#include "engine/core/Runtime.h"
#include "src/analytics/AnalyticsManager.h"

namespace BrevikSDKSlim {

ConversionDataHandOff::ConversionDataHandOff(Engine::Runtime& i_Runtime, AnalyticsManagerBase* i_Manager)
    : m_Runtime(i_Runtime), m_Manager(i_Manager) {}

// The posted action owns a shared_ptr to this receiver and its own copy of the text, so both last
// until it runs. The receiver must already be owned by a shared_ptr, or shared_from_this throws.
void ConversionDataHandOff::HandOver(Callback i_Callback, const std::string& i_Text) {
  // The manager is looked up on the main thread, when the action runs.
  m_Runtime.PostToMainThread([self = shared_from_this(), i_Callback, text = i_Text] {
    if (AnalyticsManagerBase* manager = self->m_Manager.get()) (manager->*i_Callback)(text);
  });
}

void ConversionDataHandOff::onConversionDataSuccess(const std::string& conversionData) {
  HandOver(&AnalyticsManagerBase::onConversionDataSuccess, conversionData);
}
void ConversionDataHandOff::onConversionDataFail(const std::string& error) {
  HandOver(&AnalyticsManagerBase::onConversionDataFail, error);
}
void ConversionDataHandOff::onAppOpenAttribution(const std::string& attributionData) {
  HandOver(&AnalyticsManagerBase::onAppOpenAttribution, attributionData);
}
void ConversionDataHandOff::onAppOpenAttributionFailure(const std::string& error) {
  HandOver(&AnalyticsManagerBase::onAppOpenAttributionFailure, error);
}

}  // namespace BrevikSDKSlim
