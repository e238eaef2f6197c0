#include "GameTypes.h"

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "analytics/AnalyticsManager.h"
#include "engine/EngineTypes.h"
#include "engine/core/Registry.h"
#include "foundation/FPSManager.h"
#include "foundation/GameConfig.h"
#include "foundation/GameSettings.h"
#include "foundation/HapticManager.h"
#include "foundation/Managers.h"
#include "foundation/PoolManager.h"
#include "foundation/RemoteConfig.h"
#include "levels/LevelTypes.h"
#include "shell/AnimatorsMovers.h"
#include "shell/IphoneXDiagram.h"
#include "shell/AnimatorsTextureScrollers.h"
#include "shell/AnimatorsTweens.h"
#include "shell/CoinGroup.h"
#include "shell/CoinLerpAnim.h"
#include "shell/ExtendedButton.h"
#include "shell/GameManager.h"
#include "shell/HUDManager.h"
#include "shell/InputManager.h"
#include "shell/InteractionManager.h"
#include "shell/MenuManager.h"
#include "shell/MenuScreenBase.h"
#include "shell/MenuScreensRefs.h"
#include "shell/Screen_LevelCompleted.h"
#include "shell/Screen_LevelFailed.h"
#include "shell/Screen_LevelFailedwithRevive.h"
#include "shell/Screen_Settings.h"
#include "shell/Screen_Welcome.h"
#include "shell/SoundManager.h"
#include "shell/SpriteLerpAnim.h"
#include "shell/SplashScreenManager.h"
#include "shell/StorageManager.h"
#include "shell/ToggleButton.h"

void RegisterGameTypes() {
  Engine::RegisterEngineTypes();
  using namespace BrevikSDKSlim;
  Engine::Registry& r = Engine::Registry::Get();
  r.Component<Managers>("BrevikSDKSlim.Managers");
  r.Component<HapticManager>("BrevikSDKSlim.HapticManager");
  r.Component<FPSManager>("BrevikSDKSlim.FPSManager");
  r.Component<RemoteSettingsManager>("BrevikSDKSlim.RemoteSettingsManager");
  r.Component<StorageManager>("BrevikSDKSlim.StorageManager");
  r.Component<GameManager>("BrevikSDKSlim.GameManager");
  r.Component<MenuManager>("BrevikSDKSlim.MenuManager");
  r.Component<MenuManagerBase>("BrevikSDKSlim.MenuManagerBase");
  r.Component<MenuScreensRefs>("BrevikSDKSlim.MenuScreensRefs");
  r.Component<MenuScreenBase>("BrevikSDKSlim.MenuScreenBase");
  r.Component<Screen_Welcome>("BrevikSDKSlim.Screen_Welcome");
  r.Component<Screen_Settings>("BrevikSDKSlim.Screen_Settings");
  r.Component<Screen_LevelCompleted>("BrevikSDKSlim.Screen_LevelCompleted");
  r.Component<RewardSlider>("BrevikSDKSlim.RewardSlider");
  r.Component<Screen_LevelFailedwithRevive>("BrevikSDKSlim.Screen_LevelFailedwithRevive");
  r.Component<Screen_LevelFailed>("BrevikSDKSlim.Screen_LevelFailed");
  r.Component<PoolManager>("BrevikSDKSlim.PoolManager");
  r.Component<HUDManager>("BrevikSDKSlim.HUDManager");
  r.Component<CoinGroup>("BrevikSDKSlim.CoinGroup");
  r.Component<CoinUpdater>("BrevikSDKSlim.CoinUpdater");
  r.Component<SpriteLerpAnim>("BrevikSDKSlim.SpriteLerpAnim");
  r.Component<CoinLerpAnim>("BrevikSDKSlim.CoinLerpAnim");
  r.Component<AdsManager>("BrevikSDKSlim.AdsManager");
  RegisterAdsTypes(r);
  r.Component<AnalyticsManager>("BrevikSDKSlim.AnalyticsManager");
  r.Component<SplashScreenManager>("BrevikSDKSlim.SplashScreenManager");
  r.Component<InteractionManager>("BrevikSDKSlim.InteractionManager");
  r.Component<SoundManager>("BrevikSDKSlim.SoundManager");
  r.Component<InputManager>("BrevikSDKSlim.InputManager");
  r.Component<ExtendedButton>("BrevikSDKSlim.ExtendedButton");
  r.Component<ImageToggle>("BrevikSDKSlim.ImageToggle");
  r.Component<ToggleButton>("BrevikSDKSlim.ToggleButton");
  r.Component<AnchorMover>("BrevikSDKSlim.AnchorMover");
  r.Component<Mover>("BrevikSDKSlim.Mover");
  r.Component<Rotator>("BrevikSDKSlim.Rotator");
  r.Component<Scaler>("BrevikSDKSlim.Scaler");
  r.Component<TextBlinker>("BrevikSDKSlim.TextBlinker");
  r.Component<SimpleRotator>("BrevikSDKSlim.SimpleRotator");
  r.Component<IphoneXDiagram>("BrevikSDKSlim.IphoneXDiagram");
  r.Component<Rotation>("BrevikSDKSlim.Rotation");
  r.Component<MeshFilter>("BrevikSDKSlim.MeshFilter");
  r.Component<UVPanner>("BrevikSDKSlim.UVPanner");
  r.Component<UVPannerPerformance>("BrevikSDKSlim.UVPannerPerformance");
  Levels::RegisterLevelTypes(r);
  r.Asset<GameSettings>("BrevikSDKSlim.GameSettings");
  r.Asset<GameConfig>("BrevikSDKSlim.GameConfig");
}
