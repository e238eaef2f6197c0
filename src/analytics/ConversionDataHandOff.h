#pragma once
// The attribution service calls its conversion-data receiver on its own worker
// thread. This receiver touches nothing there: it posts each callback to the
// main thread, where the analytics manager gets it, while the manager lives
// (a destroyed manager gets nothing).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/Attribution.h"

namespace Engine {
class Runtime;
}

namespace BrevikSDKSlim {

class AnalyticsManagerBase;

class ConversionDataHandOff : public Engine::Services::IConversionDataReceiver,
                              public std::enable_shared_from_this<ConversionDataHandOff> {
 public:
  ConversionDataHandOff(Engine::Runtime& i_Runtime, AnalyticsManagerBase* i_Manager);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 private:
  using Callback = void (AnalyticsManagerBase::*)(const std::string&);
  void HandOver(Callback i_Callback, const std::string& i_Text);

  Engine::Runtime& m_Runtime;
  Engine::Ref<AnalyticsManagerBase> m_Manager;
};

}  // namespace BrevikSDKSlim
