#pragma once
// The moment at which the rate-us flow may be offered; stored as its integer in
// the settings asset.

namespace BrevikSDKSlim {

enum class ePopupMode : int {
  LevelLoad = 1,
  LevelComplete = 2,
};

}  // namespace BrevikSDKSlim
