#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/services/Haptics.h"

namespace Taptics {
// The kit's haptic kinds; the package has the same seven under the same numbers.
enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };
}  // namespace Taptics

namespace BrevikSDKSlim {

// Plays a haptic pulse when the hub allows haptics and the player's vibration
// switch is on. A plain component under the hub, reached through it.
class HapticManager : public Engine::MonoBehaviour {
 public:
  void Haptic(Engine::Services::HapticPreset kind, bool defaultToRegularVibrate, bool allowVibrationOnLegacyDevices);
  void Haptic(Taptics::HapticTypes i_Haptic);
  void DummyFunction();
};

}  // namespace BrevikSDKSlim
