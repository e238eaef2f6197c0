#pragma once
// The kit's project settings asset. The running app reads only a few of its
// fields; the groups grow with the features that read them.
#include <string>

#include "foundation/SingletonAsset.h"

namespace BrevikSDKSlim {

class GeneralEditor {
 public:
  bool IsDebugEnabled = true;  // switches the engine's logger at the hub's creation

  template <class S>
  static void Describe(S& s) {
    s.Field("IsDebugEnabled", &GeneralEditor::IsDebugEnabled);
  }
};

class GameSettings : public SingletonAsset<GameSettings> {
 public:
  GeneralEditor General;

  template <class S>
  static void Describe(S& s) {
    s.Field("General", &GameSettings::General);
  }
};

}  // namespace BrevikSDKSlim
