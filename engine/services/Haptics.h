#pragma once
// Stand-in for the device haptics package: it plays nothing and records each call.
namespace Engine::Services {

// The package's haptic kinds; the first seven match the kit's own kinds.
enum class HapticPreset { Selection = 0, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class Haptics {
 public:
  static constexpr int k_DefaultDeviceIndex = -1;
  static void Play(HapticPreset kind, bool defaultToRegularVibrate, bool allowVibrationOnLegacyDevices,
                   const void* owner = nullptr, int deviceIndex = k_DefaultDeviceIndex);
  // The device's plain vibration.
  static void Vibrate();
};

}  // namespace Engine::Services
