#pragma once
// The ads manager: the game loop's level hooks. Formats, gates and pacing are
// filled in with the advertising layer.
#include "foundation/Singleton.h"

namespace BrevikSDKSlim {

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager> {
 public:
  virtual void LevelLoaded() {}
  virtual void LevelCompleted() {}
  virtual void LevelFailed() {}
};

class AdsManager : public AdsManagerBase {};

}  // namespace BrevikSDKSlim
