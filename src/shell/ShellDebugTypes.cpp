/*
 * Binds four shell component types to the exact type names that scene data and templates use, so
 * changing a string here breaks data that names it.
 */
#include "src/shell/ShellDebugTypes.h"

#include "engine/core/Registry.h"
#include "src/shell/GameLoopDebugButtons.h"
#include "src/shell/VideoReward.h"

namespace BrevikSDKSlim {

void RegisterShellDebugTypes(Engine::Registry& r) {
  r.Component<GameLoopDebugButton>("BrevikSDKSlim.GameLoopDebugButton");
  r.Component<GameLoopDebugButtonManager>("BrevikSDKSlim.GameLoopDebugButtonManager");
  r.Component<VideoReward>("BrevikSDKSlim.VideoReward");
  r.Component<Testing>("BrevikSDKSlim.Testing");
}

}  // namespace BrevikSDKSlim
