/*
 * Implements the logic behind the configuration asset: debug switches, ads switches and the
 * screen-size lookup. The debug switches pass through DebugMode, so a stored flag has no effect
 * outside a debug build. The ads getters and setters hold no values of their own and go through
 * Remote() on each call, while the dummy-ads switch lives in the asset object and announces its
 * changes through a static event.
 */
#include "src/foundation/GameConfig.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {

// ---------------------------------------------------------------- debug

bool DebugVariablesEditorBase::DebugMode() const { return Engine::Application::isDebugBuild() && m_DebugMode; }

void DebugVariablesEditorBase::OnEmulateLowFPSChange() {
  // EmulateLowFPS is the gated reading, so the default rate also comes back when debug mode is off
  // while m_EmulateLowFPS is still set.
  if (!EmulateLowFPS()) GameManager::Instance().SetDefaultFPS();
}

void DebugVariablesEditorBase::InitOnGameManagerAwakeEvent() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  const auto spawn = [&](const Engine::Json& description, const char* source) {
    // A switch may be on with no template authored; nothing is created then.
    if (description.is_null()) return;
    // The template describes a single object, so it is wrapped as a one-element "objects" list to
    // form a scene description.
    runtime.InstantiateSceneData(runtime.activeScene(), Engine::Json{{"objects", Engine::Json::array({description})}},
                                 source);
  };
  if (ShowFPSCounter()) spawn(FPSCounterTemplate, "FPSCounterTemplate");
  if (ShowGameLoopButtons()) spawn(GameLoopButtonsTemplate, "GameLoopButtonsTemplate");
}

// ---------------------------------------------------------------- ads switches

bool AdsMediation::UseDummyAdsOnDevice() const {
  if (Engine::Application::isEditor()) return m_UseDummyAdsOnDevice;
  return m_UseDummyAdsOnDevice && Engine::Application::isDebugBuild();
}

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value) {
  // Stored before the event is raised, so a handler that reads the switch sees the new value. The
  // event is raised even when the value is unchanged.
  m_UseDummyAdsOnDevice = i_Value;
  OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice() {
  m_UseDummyAdsOnDevice = !m_UseDummyAdsOnDevice;
  OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(m_UseDummyAdsOnDevice);
}

namespace {

// The remote values live on the hub's remote-settings manager; a scene without
// one is a clear error from the hub rather than a null dereference here.
FirebaseRemoteConfig& Remote() { return Managers::Instance().RequireRemoteSettings().FirebaseRemoteConfig; }

}  // namespace

// Reads and writes below look the manager up afresh, so they need the hub and its remote settings
// to exist at the time of the call.
bool AdsMediation::IsAdsEnabled() const { return Remote().IsAdsEnabled.Value(); }
void AdsMediation::setIsAdsEnabled(bool value) { Remote().IsAdsEnabled.SetToDefaultValue(value, true); }
bool AdsMediation::IsBannerEnabled() const { return Remote().IsBannerEnabled.Value(); }
void AdsMediation::setIsBannerEnabled(bool value) { Remote().IsBannerEnabled.SetToDefaultValue(value, true); }
bool AdsMediation::IsInterstitialEnabled() const { return Remote().IsInterstitialEnabled.Value(); }
void AdsMediation::setIsInterstitialEnabled(bool value) { Remote().IsInterstitialEnabled.SetToDefaultValue(value, true); }
bool AdsMediation::IsRewardVideosEnabled() const { return Remote().IsRewardVideosEnabled.Value(); }
void AdsMediation::setIsRewardVideosEnabled(bool value) { Remote().IsRewardVideosEnabled.SetToDefaultValue(value, true); }
int AdsMediation::InterstitialMinLevel() const { return Remote().InterstitialMinLevel.Value(); }
void AdsMediation::setInterstitialMinLevel(int value) { Remote().InterstitialMinLevel.SetToDefaultValue(value, true); }
int AdsMediation::RewardVideoCoolDown() const { return Remote().RewardVideoCoolDown.Value(); }
void AdsMediation::setRewardVideoCoolDown(int value) { Remote().RewardVideoCoolDown.SetToDefaultValue(value, true); }
int AdsMediation::InterstitialCoolDown() const { return Remote().InterstitialCoolDown.Value(); }
void AdsMediation::setInterstitialCoolDown(int value) { Remote().InterstitialCoolDown.SetToDefaultValue(value, true); }

// ---------------------------------------------------------------- resolutions

namespace {

template <class N>
void AppendNumber(std::string& out, N value) {
  // 32 characters hold any int (at most 11, as in -2147483648) and the shortest form of any float,
  // so the conversion cannot run out of room. to_chars writes no terminator, hence the append up
  // to result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string ResolutionData::NameLabel() const {
  std::string label;
  AppendNumber(label, Width);
  label += ", ";
  AppendNumber(label, Height);
  label += ", ";
  // A whole-number DPI prints without a decimal part: 326.0f becomes "326".
  AppendNumber(label, DPI);
  return label;
}

std::string ResolutionData::ToString() const { return Name + " " + NameLabel(); }

const ResolutionData* ResolutionsData::GetResolutionData(int i_Width, int i_Height) const {
  for (const ResolutionData& data : m_ResolutionDatas) {
    // "portrait" means the sizes match as stored, whichever side is longer. For a 1080 by 1920
    // entry, a query of 1920 by 1080 fails here and matches with the sides swapped.
    const bool portrait = data.Width == i_Width && data.Height == i_Height;
    const bool landscape = data.Width == i_Height && data.Height == i_Width;
    // Points into m_ResolutionDatas, so the result is valid only until that vector is changed or
    // destroyed.
    if (portrait || landscape) return &data;
  }
  return nullptr;
}

const ResolutionData* ResolutionsData::GetResolutionData() const {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return nullptr;
  return GetResolutionData(camera->pixelWidth(), camera->pixelHeight());
}

}  // namespace BrevikSDKSlim
