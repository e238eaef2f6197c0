#pragma once
// Muting the game's audio around a full-screen ad, through the kit's utilities
// by default; tests may put their own hooks in. Main thread only.
#include <functional>

#include "src/foundation/Utils.h"

namespace BrevikSDKSlim {

class AdAudio {
 public:
  // Mutes every playing audio source, remembering which ones it muted.
  static inline std::function<void()> MuteHook = &Utils::MuteAllAudioSources;
  // Unmutes the sources the last mute silenced.
  static inline std::function<void()> RestoreHook = &Utils::UnMuteAllAudioSources;

  static void MuteAllAudioSources() {
    if (MuteHook) MuteHook();
  }
  static void UnMuteAllAudioSources() {
    if (RestoreHook) RestoreHook();
  }
};

}  // namespace BrevikSDKSlim
