#pragma once
// The game-configuration asset: tuning groups and the dummy-ads switch. Debug
// switches read true only in a debug build, whatever the asset holds.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "foundation/SingletonAsset.h"

namespace BrevikSDKSlim {

class DebugVariablesEditorBase {
 public:
  bool m_DebugMode = false;
  bool m_GodMode = false;
  bool m_EmulateLowFPS = false;
  bool m_ShowFPSCounter = false;
  Engine::Json FPSCounterTemplate;  // object description; null when none
  bool m_ShowGameLoopButtons = false;
  Engine::Json GameLoopButtonsTemplate;

  template <class S>
  static void Describe(S& s) {
    using B = DebugVariablesEditorBase;
    s.Field("m_DebugMode", &B::m_DebugMode);
    s.Field("m_GodMode", &B::m_GodMode);
    s.Field("m_EmulateLowFPS", &B::m_EmulateLowFPS);
    s.Field("m_ShowFPSCounter", &B::m_ShowFPSCounter);
    s.Field("FPSCounterTemplate", &B::FPSCounterTemplate);
    s.Field("m_ShowGameLoopButtons", &B::m_ShowGameLoopButtons);
    s.Field("GameLoopButtonsTemplate", &B::GameLoopButtonsTemplate);
  }

  bool DebugMode() const;
  bool GodMode() const { return DebugMode() && m_GodMode; }
  bool EmulateLowFPS() const { return DebugMode() && m_EmulateLowFPS; }
  bool ShowFPSCounter() const { return DebugMode() && m_ShowFPSCounter; }
  bool ShowGameLoopButtons() const { return DebugMode() && m_ShowGameLoopButtons; }
  void setShowGameLoopButtons(bool value) { m_ShowGameLoopButtons = value; }

  void OnEmulateLowFPSChange();
  // Run by the game manager at its creation: creates the debug widgets asked for.
  void InitOnGameManagerAwakeEvent();
  void SetRefs() {}
};

class DebugVariablesEditor : public DebugVariablesEditorBase {};

class AdsMediation {
 public:
  std::string dummyText;
  bool m_UseDummyAdsOnDevice = false;
  static inline Engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent =
      Engine::Event<bool>::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    s.Field("dummyText", &AdsMediation::dummyText);
    s.Field("m_UseDummyAdsOnDevice", &AdsMediation::m_UseDummyAdsOnDevice);
  }

  bool UseDummyAdsOnDevice() const;
  void SetForceUseDummyAdsOnDevice(bool i_Value);
  void ToggleForceUseDummyAdsOnDevice();
  void SelectRemoteConfig() {}
};

class GameConfig;

class GameConfigBase : public SingletonAsset<GameConfig> {
 public:
  BrevikSDKSlim::AdsMediation AdsMediation;

  template <class S>
  static void Describe(S& s) {
    s.Field("AdsMediation", &GameConfigBase::AdsMediation);
  }
};

class GameConfig : public GameConfigBase {
 public:
  DebugVariablesEditor Debug;

  template <class S>
  static void Describe(S& s) {
    GameConfigBase::Describe(s);
    s.Field("Debug", &GameConfig::Debug);
  }
};

}  // namespace BrevikSDKSlim
