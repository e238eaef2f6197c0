#pragma once
// A runtime with short paths to the settings assets the kit reads.
#include "RuntimeFixture.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/GameSettings.h"
#include "src/foundation/Managers.h"
#include "src/foundation/RemoteConfig.h"

class SettingsAssetsTest : public RuntimeFixture {
 protected:
  static BrevikSDKSlim::GameSettings& Settings() { return BrevikSDKSlim::GameSettings::Require(); }
  static BrevikSDKSlim::GameConfig& Config() { return BrevikSDKSlim::GameConfig::Require(); }
  static BrevikSDKSlim::FirebaseRemoteConfig& Remote() {
    return BrevikSDKSlim::Managers::Instance().RequireRemoteSettings().FirebaseRemoteConfig;
  }
};
