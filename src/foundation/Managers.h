#pragma once
// The hub: one object in the game scene whose children carry the kit's managers;
// its fields reference them (references, not ownership).
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ScriptableObject.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class SplashScreenManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class StorageManager;
class GameManager;
class HapticManager;
class InteractionManager;
class Managers;

class ManagersBase : public Singleton<Managers> {
 public:
  bool IsHapticEnabled = false;
  Engine::Ref<SplashScreenManager> SplashScreen;
  Engine::Ref<AdsManager> Ads;
  Engine::Ref<AnalyticsManager> Analytics;
  Engine::Ref<RemoteSettingsManager> RemoteSettings;
  Engine::Ref<StorageManager> Storage;
  Engine::Ref<BrevikSDKSlim::GameManager> GameManager;
  Engine::Ref<BrevikSDKSlim::HapticManager> HapticManager;
  Engine::Ref<BrevikSDKSlim::InteractionManager> InteractionManager;
  std::vector<Engine::Ref<Engine::ScriptableObject>> DummyReferences;

  template <class S>
  static void Describe(S& s) {
    Singleton<Managers>::Describe(s);
    s.Field("IsHapticEnabled", &ManagersBase::IsHapticEnabled);
    s.Field("SplashScreen", &ManagersBase::SplashScreen);
    s.Field("Ads", &ManagersBase::Ads);
    s.Field("Analytics", &ManagersBase::Analytics);
    s.Field("RemoteSettings", &ManagersBase::RemoteSettings);
    s.Field("Storage", &ManagersBase::Storage);
    s.Field("GameManager", &ManagersBase::GameManager);
    s.Field("HapticManager", &ManagersBase::HapticManager);
    s.Field("InteractionManager", &ManagersBase::InteractionManager);
    s.Field("DummyReferences", &ManagersBase::DummyReferences);
  }

  // Switches the engine's logger on or off from the settings asset's debug switch.
  void OnAwakeEvent() override;
  // Editor step: fills each empty reference with the first such component found
  // on the hub or its active children.
  virtual void Reset();

  void SimulateLevelCompleted();
  void SimulateLevelFailed();
  void SimulateLevelFailedWithRevive();

  // A reference field that the scene must set. An empty one is a clear error
  // naming the field, where dereferencing it would crash.
  template <class T>
  static T& Require(const Engine::Ref<T>& field, const char* name) {
    if (T* value = field.get()) return *value;
    throw std::logic_error(std::string("the manager hub's ") + name + " reference is not set in the scene");
  }
  AdsManager& RequireAds() const;
  AnalyticsManager& RequireAnalytics() const;
  RemoteSettingsManager& RequireRemoteSettings() const;
  StorageManager& RequireStorage() const;
};

class Managers : public ManagersBase {};

}  // namespace BrevikSDKSlim
