#pragma once
// Registration of the debug game-loop panel, the rewarded-video button and
// the debug component, so scenes and the debug settings' template can name them.
namespace Engine {
class Registry;
}

namespace BrevikSDKSlim {

void RegisterShellDebugTypes(Engine::Registry& r);

}  // namespace BrevikSDKSlim
