#pragma once
// Holds the rate-us popup and its look; filled in with the rate-us flow.
#include "engine/core/MonoBehaviour.h"

namespace BrevikSDKSlim {

class InteractionManager : public Engine::MonoBehaviour {};

}  // namespace BrevikSDKSlim
