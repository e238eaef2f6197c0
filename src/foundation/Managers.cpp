/*
 * Keeps the manager hub's references to the kit's managers filled and gives checked access to
 * them. Reset fills the empty reference fields from the hub's children, and the Require accessors
 * later turn a field into a plain reference or throw. On awake the hub also passes the debug
 * setting on to the logger.
 */
#include "src/foundation/Managers.h"

#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsManager.h"
#include "engine/core/Logger.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/HapticManager.h"
#include "src/foundation/RemoteConfig.h"
#include "src/shell/GameManager.h"
#include "src/shell/InteractionManager.h"
#include "src/shell/SplashScreenManager.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

void ManagersBase::OnAwakeEvent() {
  Singleton::OnAwakeEvent();
  Engine::Logger::Default().setLogEnabled(GameSettings::Require().General.IsDebugEnabled);
}

namespace {

template <class T>
void FillFromChildren(Engine::GameObject& hub, Engine::Ref<T>& field) {
  // A reference already set by hand is kept, so running Reset again changes only the empty ones.
  if (field) return;
  field = hub.GetComponentInChildren<T>();
}

}  // namespace

void ManagersBase::Reset() {
  Engine::GameObject& hub = *gameObject();
  FillFromChildren(hub, SplashScreen);
  FillFromChildren(hub, Ads);
  FillFromChildren(hub, Analytics);
  FillFromChildren(hub, RemoteSettings);
  FillFromChildren(hub, Storage);
  FillFromChildren(hub, GameManager);
  FillFromChildren(hub, HapticManager);
  FillFromChildren(hub, InteractionManager);
}

void ManagersBase::SimulateLevelCompleted() {
  // The qualified name is needed because the hub's own GameManager field hides the class name
  // here. The call goes through the singleton, so it works even when that field is empty.
  BrevikSDKSlim::GameManager::Instance().SimulateGameLoop(eGameLoopDebugType::Complete);
}

void ManagersBase::SimulateLevelFailed() {
  BrevikSDKSlim::GameManager::Instance().SimulateGameLoop(eGameLoopDebugType::Failed);
}

void ManagersBase::SimulateLevelFailedWithRevive() {}

AdsManager& ManagersBase::RequireAds() const { return Require(Ads, "Ads"); }
AnalyticsManager& ManagersBase::RequireAnalytics() const { return Require(Analytics, "Analytics"); }
RemoteSettingsManager& ManagersBase::RequireRemoteSettings() const { return Require(RemoteSettings, "RemoteSettings"); }
StorageManager& ManagersBase::RequireStorage() const { return Require(Storage, "Storage"); }

}  // namespace BrevikSDKSlim
