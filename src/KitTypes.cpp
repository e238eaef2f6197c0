/*
 * Fills the engine's registry with one entry per type, each tying a C++ class to the text name
 * that scenes and settings assets use for it. The engine's own types go in first, then the kit's,
 * all into the single registry that Registry::Get() hands out. Two groups, the further ads types
 * and the shell debug types, are registered by helpers that take the same registry. Scene and
 * asset data can name these types only after this has run, so it belongs in start-up, before
 * content is loaded.
 */
#include "src/KitTypes.h"

#include "src/ads/AdsManager.h"
#include "src/ads/AdsTypes.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/crosspromo/MoreGamesPanel.h"
#include "src/crosspromo/NativeVideoCard.h"
#include "src/crosspromo/TrovaAdsBridge.h"
#include "src/crosspromo/Trova_Settings.h"
#include "engine/EngineTypes.h"
#include "engine/core/Registry.h"
#include "src/foundation/FPSManager.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/HapticManager.h"
#include "src/foundation/Managers.h"
#include "src/foundation/PoolManager.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/AnimatorsMovers.h"
#include "src/shell/IphoneXDiagram.h"
#include "src/shell/AnimatorsTextureScrollers.h"
#include "src/shell/AnimatorsTweens.h"
#include "src/shell/CoinGroup.h"
#include "src/shell/CoinLerpAnim.h"
#include "src/shell/ExtendedButton.h"
#include "src/shell/GameManager.h"
#include "src/shell/HUDManager.h"
#include "src/shell/InputManager.h"
#include "src/shell/InteractionManager.h"
#include "src/shell/RateUsPopUp.h"
#include "src/shell/RateUsPopupSchema.h"
#include "src/shell/MenuManager.h"
#include "src/shell/MenuScreenBase.h"
#include "src/shell/MenuScreensRefs.h"
#include "src/shell/Screen_LevelCompleted.h"
#include "src/shell/Screen_LevelFailed.h"
#include "src/shell/Screen_LevelFailedwithRevive.h"
#include "src/shell/Screen_Settings.h"
#include "src/shell/Screen_Welcome.h"
#include "src/shell/ShellDebugTypes.h"
#include "src/shell/SoundManager.h"
#include "src/shell/SpriteLerpAnim.h"
#include "src/shell/Splash.h"
#include "src/shell/SplashScreenManager.h"
#include "src/shell/StorageManager.h"
#include "src/shell/ToggleButton.h"

void RegisterKitTypes() {
  // RegisterGameTypes makes no engine registration of its own and relies on this call, so dropping
  // it would leave the engine's types out for the game as well.
  Engine::RegisterEngineTypes();
  using namespace BrevikSDKSlim;
  // Held by reference, so each entry below and both helpers write to the same registry that
  // RegisterGameTypes later passes on for the level types.
  Engine::Registry& r = Engine::Registry::Get();
  // The template argument picks the class and the string is the name data must spell. Nothing ties
  // the two together at compile time: renaming the class leaves the string as it was, and a
  // misspelt string still builds but no longer matches the data.
  r.Component<Managers>("BrevikSDKSlim.Managers");
  r.Component<HapticManager>("BrevikSDKSlim.HapticManager");
  r.Component<FPSManager>("BrevikSDKSlim.FPSManager");
  r.Component<RemoteSettingsManager>("BrevikSDKSlim.RemoteSettingsManager");
  r.Component<StorageManager>("BrevikSDKSlim.StorageManager");
  r.Component<GameManager>("BrevikSDKSlim.GameManager");
  r.Component<MenuManager>("BrevikSDKSlim.MenuManager");
  // Entered separately from MenuManager, so data can name either one.
  r.Component<MenuManagerBase>("BrevikSDKSlim.MenuManagerBase");
  r.Component<MenuScreensRefs>("BrevikSDKSlim.MenuScreensRefs");
  r.Component<MenuScreenBase>("BrevikSDKSlim.MenuScreenBase");
  r.Component<Screen_Welcome>("BrevikSDKSlim.Screen_Welcome");
  r.Component<Screen_Settings>("BrevikSDKSlim.Screen_Settings");
  r.Component<Screen_LevelCompleted>("BrevikSDKSlim.Screen_LevelCompleted");
  // Has no header under its own name in the list above, and neither has CoinUpdater; both arrive
  // through headers named after other types, so an include that looks unused may still be needed.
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
  r.Component<Splash>("BrevikSDKSlim.Splash");
  r.Component<InteractionManager>("BrevikSDKSlim.InteractionManager");
  r.Component<RateUsPopUp>("BrevikSDKSlim.RateUsPopUp");
  r.Component<SoundManager>("BrevikSDKSlim.SoundManager");
  r.Component<InputManager>("BrevikSDKSlim.InputManager");
  r.Component<ExtendedButton>("BrevikSDKSlim.ExtendedButton");
  r.Component<ImageToggle>("BrevikSDKSlim.ImageToggle");
  r.Component<ToggleButton>("BrevikSDKSlim.ToggleButton");
  r.Component<AnchorMover>("BrevikSDKSlim.AnchorMover");
  // Short names such as Mover and Rotation are found through the using directive above. A type of
  // the same name in the global namespace would make the lookup ambiguous and stop the build.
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
  RegisterShellDebugTypes(r);
  // Asset instead of Component: this type describes a data file that is loaded by name, as
  // LoadAsset does, and is not a part placed on a scene object.
  r.Asset<GameSettings>("BrevikSDKSlim.GameSettings");
  r.Asset<GameConfig>("BrevikSDKSlim.GameConfig");
  // The using directive covers only BrevikSDKSlim, so this class is qualified, and its registered
  // name carries the Trova prefix to match. Trova_Ads below is a BrevikSDKSlim name despite its
  // spelling.
  r.Component<Trova::Trova_Settings>("Trova.Trova_Settings");
  r.Component<Trova_Ads>("BrevikSDKSlim.Trova_Ads");
  r.Component<MG_Manager>("BrevikSDKSlim.MG_Manager");
  r.Component<MoreGame>("BrevikSDKSlim.MoreGame");
  r.Component<SetNativeAd>("BrevikSDKSlim.SetNativeAd");
  r.Component<SetNativeVideo>("BrevikSDKSlim.SetNativeVideo");
  r.Asset<Trova::Trova_Settings_Data>("Trova.Trova_Settings_Data");
  r.Asset<RateUsPopupSchema>("BrevikSDKSlim.RateUsPopupSchema");
}
