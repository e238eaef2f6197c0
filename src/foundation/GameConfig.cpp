#include "foundation/GameConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "shell/GameManager.h"

namespace BrevikSDKSlim {

bool DebugVariablesEditorBase::DebugMode() const { return Engine::Application::isDebugBuild() && m_DebugMode; }

void DebugVariablesEditorBase::OnEmulateLowFPSChange() {
  if (!EmulateLowFPS()) GameManager::Instance().SetDefaultFPS();
}

void DebugVariablesEditorBase::InitOnGameManagerAwakeEvent() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  const auto spawn = [&](const Engine::Json& description, const char* source) {
    if (description.is_null()) return;
    runtime.InstantiateSceneData(runtime.activeScene(), Engine::Json{{"objects", Engine::Json::array({description})}},
                                 source);
  };
  if (ShowFPSCounter()) spawn(FPSCounterTemplate, "FPSCounterTemplate");
  if (ShowGameLoopButtons()) spawn(GameLoopButtonsTemplate, "GameLoopButtonsTemplate");
}

bool AdsMediation::UseDummyAdsOnDevice() const {
  if (Engine::Application::isEditor()) return m_UseDummyAdsOnDevice;
  return m_UseDummyAdsOnDevice && Engine::Application::isDebugBuild();
}

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value) {
  m_UseDummyAdsOnDevice = i_Value;
  OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice() {
  m_UseDummyAdsOnDevice = !m_UseDummyAdsOnDevice;
  OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(m_UseDummyAdsOnDevice);
}

}  // namespace BrevikSDKSlim
