#pragma once
// The kit's splash screen in the game scene; its fade lands with the splash screens.
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class SplashScreenManager : public Singleton<SplashScreenManager> {};

}  // namespace BrevikSDKSlim
