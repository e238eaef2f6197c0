/*
 * Turns each haptic request into one "haptics" entry in the service journal and keeps no state of
 * its own.
 */
#include "engine/services/Haptics.h"

#include "engine/services/ServiceJournal.h"

namespace Engine::Services {

void Haptics::Play(HapticPreset kind, bool defaultToRegularVibrate, bool allowVibrationOnLegacyDevices,
                   const void* owner, int deviceIndex) {
  // The preset is written as its number, so Warning appears as 2, and of the owner only its
  // presence is recorded.
  ServiceJournal::Get().Record("haptics", "Play",
                               {{"kind", static_cast<int>(kind)},
                                {"defaultToRegularVibrate", defaultToRegularVibrate},
                                {"allowVibrationOnLegacyDevices", allowVibrationOnLegacyDevices},
                                {"hasOwner", owner != nullptr},
                                {"deviceIndex", deviceIndex}});
}

void Haptics::Vibrate() { ServiceJournal::Get().Record("haptics", "Vibrate"); }

}  // namespace Engine::Services
