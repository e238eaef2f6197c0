/*
 * Filters haptic requests through the hub's switch and the player's vibration setting before
 * playing them; the overload for the kit's own kinds converts and forwards to the other.
 */
#include "src/foundation/HapticManager.h"

#include "src/foundation/Managers.h"
#include "src/shell/StorageManager.h"

namespace BrevikSDKSlim {

void HapticManager::Haptic(Engine::Services::HapticPreset kind, bool defaultToRegularVibrate,
                           bool allowVibrationOnLegacyDevices) {
  // Must come first, since the next check already uses the hub instance.
  if (Managers::IsInstanceNull()) return;
  if (!Managers::Instance().IsHapticEnabled) return;
  if (!StorageManager::Instance().IsVibrationOn()) return;
  Engine::Services::Haptics::Play(kind, defaultToRegularVibrate, allowVibrationOnLegacyDevices);
}

void HapticManager::Haptic(Taptics::HapticTypes i_Haptic) {
  const int value = static_cast<int>(i_Haptic);
  // Values 0 to 6 map by number; anything else, such as 7, becomes Success.
  const auto kind = value >= 0 && value <= 6 ? static_cast<Engine::Services::HapticPreset>(value)
                                             : Engine::Services::HapticPreset::Success;
  Haptic(kind, false, true);
}

void HapticManager::DummyFunction() { Engine::Services::Haptics::Vibrate(); }

}  // namespace BrevikSDKSlim
