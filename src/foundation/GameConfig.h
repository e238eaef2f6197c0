#pragma once
// The game-configuration asset: eight tuning groups, the ads switches with the
// dummy-ads switch, and a table of known screen resolutions. Debug switches read
// true only in a debug build, whatever the asset holds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "src/foundation/SingletonAsset.h"
#include "src/shell/CoinUIAnimData.h"

namespace BrevikSDKSlim {

// Two integers authored together (a low and a high frame rate).
struct IntPair {
  int x = 0;
  int y = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("x", &IntPair::x);
    s.Field("y", &IntPair::y);
  }
};

// ---------------------------------------------------------------- debug

class DebugVariablesEditorBase {
 public:
  static constexpr std::string_view k_LegendGroup = "Key Shortcuts Legend";

  bool m_DebugMode = false;
  bool m_GodMode = false;
  bool m_EmulateLowFPS = false;
  IntPair LowFPSValues;
  Engine::Json IphoneXDiagramTemplate;  // object description; null when none
  bool m_ShowFPSCounter = false;
  Engine::Json FPSCounterTemplate;
  bool m_ShowGameLoopButtons = false;
  Engine::Json GameLoopButtonsTemplate;
  // The debug keyboard shortcuts, shown to whoever edits the asset.
  std::string m_KeyLegend1 = "1 - Level Win";
  std::string m_KeyLegend2 = "2 - Level Fail";
  std::string m_KeyLegend3 = "3 - Level Fail No Revive";
  std::string m_KeyLegend4 = "Q - Previous Level";
  std::string m_KeyLegend5 = "E - Next Level";
  std::string m_KeyLegend6 = "O - Hide/Show Debug UI";
  std::string m_KeyLegend7 = "8 - Show Banner";
  std::string m_KeyLegend8 = "9 - Hide Banner";

  template <class S>
  static void Describe(S& s) {
    using B = DebugVariablesEditorBase;
    s.Field("m_DebugMode", &B::m_DebugMode);
    s.Field("m_GodMode", &B::m_GodMode);
    s.Field("m_EmulateLowFPS", &B::m_EmulateLowFPS);
    s.Field("LowFPSValues", &B::LowFPSValues);
    s.Field("IphoneXDiagramTemplate", &B::IphoneXDiagramTemplate);
    s.Field("m_ShowFPSCounter", &B::m_ShowFPSCounter);
    s.Field("FPSCounterTemplate", &B::FPSCounterTemplate);
    s.Field("m_ShowGameLoopButtons", &B::m_ShowGameLoopButtons);
    s.Field("GameLoopButtonsTemplate", &B::GameLoopButtonsTemplate);
    s.Field("m_KeyLegend1", &B::m_KeyLegend1);
    s.Field("m_KeyLegend2", &B::m_KeyLegend2);
    s.Field("m_KeyLegend3", &B::m_KeyLegend3);
    s.Field("m_KeyLegend4", &B::m_KeyLegend4);
    s.Field("m_KeyLegend5", &B::m_KeyLegend5);
    s.Field("m_KeyLegend6", &B::m_KeyLegend6);
    s.Field("m_KeyLegend7", &B::m_KeyLegend7);
    s.Field("m_KeyLegend8", &B::m_KeyLegend8);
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

// ---------------------------------------------------------------- tuning groups

class InputVariablesEditorBase {
 public:
  Engine::Vector2 DragSensitivity{1.0f, 1.0f};

  template <class S>
  static void Describe(S& s) {
    s.Field("DragSensitivity", &InputVariablesEditorBase::DragSensitivity);
  }
};
class InputVariablesEditor : public InputVariablesEditorBase {};

class GamePlayVariablesEditorBase {};
class GamePlayVariablesEditor : public GamePlayVariablesEditorBase {};

class LevelsVariablesEditorBase {};
class LevelsVariablesEditor : public LevelsVariablesEditorBase {};

class HUDVariablesEditorBase {
 public:
  BrevikSDKSlim::CoinUIAnimData CoinUIAnimData;

  template <class S>
  static void Describe(S& s) {
    s.Field("CoinUIAnimData", &HUDVariablesEditorBase::CoinUIAnimData);
  }
};
class HUDVariablesEditor : public HUDVariablesEditorBase {};

class MenuVariablesEditorBase {
 public:
  bool UseScreenSettings = false;
  float TimeToShowNoThanks = 2.0f;  // seconds
  float TimeToAllowRevive = 10.0f;  // seconds

  template <class S>
  static void Describe(S& s) {
    using B = MenuVariablesEditorBase;
    s.Field("UseScreenSettings", &B::UseScreenSettings);
    s.Field("TimeToShowNoThanks", &B::TimeToShowNoThanks);
    s.Field("TimeToAllowRevive", &B::TimeToAllowRevive);
  }
};
class MenuVariablesEditor : public MenuVariablesEditorBase {};

class PlayerVariablesEditorBase {};
class PlayerVariablesEditor : public PlayerVariablesEditorBase {};

class CameraVariablesEditorBase {};
class CameraVariablesEditor : public CameraVariablesEditorBase {};

// ---------------------------------------------------------------- ads switches

class AdsMediation {
 public:
  std::string dummyText;  // a label for whoever edits the asset
  bool m_UseDummyAdsOnDevice = false;
  // Carries the raw switch value, not the debug-build-gated reading.
  static inline Engine::Event<bool> OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent =
      Engine::Event<bool>::WithEmptyHandler();

  template <class S>
  static void Describe(S& s) {
    s.Field("dummyText", &AdsMediation::dummyText);
    s.Field("m_UseDummyAdsOnDevice", &AdsMediation::m_UseDummyAdsOnDevice);
  }

  // In the editor the raw switch; on a device only in a debug build.
  bool UseDummyAdsOnDevice() const;
  void SetForceUseDummyAdsOnDevice(bool i_Value);
  void ToggleForceUseDummyAdsOnDevice();
  void SelectRemoteConfig() {}

  // Pass-throughs to the remote-configuration values of the hub's remote-settings
  // manager. Writing makes the value the remote value's default and stores it.
  bool IsAdsEnabled() const;
  void setIsAdsEnabled(bool value);
  bool IsBannerEnabled() const;
  void setIsBannerEnabled(bool value);
  bool IsInterstitialEnabled() const;
  void setIsInterstitialEnabled(bool value);
  bool IsRewardVideosEnabled() const;
  void setIsRewardVideosEnabled(bool value);
  int InterstitialMinLevel() const;
  void setInterstitialMinLevel(int value);
  int RewardVideoCoolDown() const;
  void setRewardVideoCoolDown(int value);
  int InterstitialCoolDown() const;
  void setInterstitialCoolDown(int value);
};

// ---------------------------------------------------------------- resolutions

struct ResolutionData {
  std::string Name;
  int Width = 0;
  int Height = 0;
  float DPI = 0.0f;

  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &ResolutionData::Name);
    s.Field("Width", &ResolutionData::Width);
    s.Field("Height", &ResolutionData::Height);
    s.Field("DPI", &ResolutionData::DPI);
  }

  // "Width, Height, DPI", each number in its shortest text form ("1080, 1920, 401.5").
  std::string NameLabel() const;
  // Name, a blank, then NameLabel.
  std::string ToString() const;
};

class ResolutionsData {
 public:
  std::vector<ResolutionData> m_ResolutionDatas;
  bool IsDebugEnabled = true;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_ResolutionDatas", &ResolutionsData::m_ResolutionDatas);
    s.Field("IsDebugEnabled", &ResolutionsData::IsDebugEnabled);
  }

  // The first entry of that size in either orientation; null when none is.
  const ResolutionData* GetResolutionData(int i_Width, int i_Height) const;
  // The same for the main camera's pixel size; null also when no camera is main.
  const ResolutionData* GetResolutionData() const;
};

// Names of game objects and materials; nothing reads them yet.
class GameConstants {
 public:
  GameConstants() = delete;
  static constexpr std::string_view inner = "inner";
  static constexpr std::string_view Gold = "Gold";
  static constexpr std::string_view WaterDrop = "Water";
  static constexpr std::string_view Lava = "Lava";
  static constexpr std::string_view Stone = "Stone";
  static constexpr std::string_view Player = "Player";
};

// ---------------------------------------------------------------- the asset

class GameConfig;

class GameConfigBase : public SingletonAsset<GameConfig> {
 public:
  BrevikSDKSlim::AdsMediation AdsMediation;
  BrevikSDKSlim::ResolutionsData ResolutionsData;

  template <class S>
  static void Describe(S& s) {
    s.Field("AdsMediation", &GameConfigBase::AdsMediation);
    s.Field("ResolutionsData", &GameConfigBase::ResolutionsData);
  }
};

class GameConfig : public GameConfigBase {
 public:
  DebugVariablesEditor Debug;
  InputVariablesEditor Input;
  GamePlayVariablesEditor GamePlay;
  LevelsVariablesEditor Levels;
  HUDVariablesEditor HUD;
  MenuVariablesEditor Menus;
  PlayerVariablesEditor Player;
  CameraVariablesEditor Camera;

  template <class S>
  static void Describe(S& s) {
    GameConfigBase::Describe(s);
    s.Field("Debug", &GameConfig::Debug);
    s.Field("Input", &GameConfig::Input);
    s.Field("GamePlay", &GameConfig::GamePlay);
    s.Field("Levels", &GameConfig::Levels);
    s.Field("HUD", &GameConfig::HUD);
    s.Field("Menus", &GameConfig::Menus);
    s.Field("Player", &GameConfig::Player);
    s.Field("Camera", &GameConfig::Camera);
  }
};

}  // namespace BrevikSDKSlim
