/*
 * Plays a light haptic through the hub's own reference, so room code need not search for a haptic
 * manager itself.
 */
#include "src/levels/LevelLookup.h"

#include "src/foundation/HapticManager.h"
#include "src/foundation/Managers.h"

namespace Levels {

void LightHaptic() {
  BrevikSDKSlim::Managers* hub = FindExisting<BrevikSDKSlim::Managers>();
  if (hub == nullptr) return;
  if (BrevikSDKSlim::HapticManager* haptics = hub->HapticManager.get())
    haptics->Haptic(Engine::Services::HapticPreset::LightImpact, false, true);
}

}  // namespace Levels
