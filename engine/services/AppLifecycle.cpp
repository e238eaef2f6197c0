/*
 * Pairs the two transitions in mirrored order: focus is lost before the pause and regained after
 * it ends. The ads service hears of each change last.
 */
#include "engine/services/AppLifecycle.h"

#include "engine/core/Runtime.h"
#include "engine/services/MobileAds.h"

namespace Engine::Services {

void SendAppToBackground(Runtime& runtime) {
  runtime.SendApplicationFocus(false);
  runtime.SendApplicationPause(true);
  runtime.Service<MobileAds>().NotifyAppState(AppState::Background);
}

void BringAppToForeground(Runtime& runtime) {
  runtime.SendApplicationPause(false);
  runtime.SendApplicationFocus(true);
  runtime.Service<MobileAds>().NotifyAppState(AppState::Foreground);
}

}  // namespace Engine::Services
