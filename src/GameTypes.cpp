#include "GameTypes.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "engine/core/Registry.h"
#include "foundation/GameConfig.h"
#include "foundation/GameSettings.h"
#include "foundation/HapticManager.h"
#include "foundation/Managers.h"
#include "foundation/PoolManager.h"
#include "foundation/RemoteConfig.h"
#include "shell/GameManager.h"
#include "shell/InteractionManager.h"
#include "shell/MenuManager.h"
#include "shell/SplashScreenManager.h"
#include "shell/StorageManager.h"

void RegisterGameTypes() {
  using namespace BrevikSDKSlim;
  Engine::Registry& r = Engine::Registry::Get();
  r.Component<Managers>("BrevikSDKSlim.Managers");
  r.Component<HapticManager>("BrevikSDKSlim.HapticManager");
  r.Component<RemoteSettingsManager>("BrevikSDKSlim.RemoteSettingsManager");
  r.Component<StorageManager>("BrevikSDKSlim.StorageManager");
  r.Component<GameManager>("BrevikSDKSlim.GameManager");
  r.Component<MenuManager>("BrevikSDKSlim.MenuManager");
  r.Component<MenuManagerBase>("BrevikSDKSlim.MenuManagerBase");
  r.Component<PoolManager>("BrevikSDKSlim.PoolManager");
  r.Component<AdsManager>("BrevikSDKSlim.AdsManager");
  r.Component<AnalyticsManager>("BrevikSDKSlim.AnalyticsManager");
  r.Component<SplashScreenManager>("BrevikSDKSlim.SplashScreenManager");
  r.Component<InteractionManager>("BrevikSDKSlim.InteractionManager");
  r.Asset<GameSettings>("BrevikSDKSlim.GameSettings");
  r.Asset<GameConfig>("BrevikSDKSlim.GameConfig");
}
