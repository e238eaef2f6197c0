/*
 * Waits in a coroutine started by Start, then asks the runtime for the game scene.
 */
#include "src/shell/Splash.h"

#include "engine/core/Runtime.h"

namespace BrevikSDKSlim {

void Splash::Start() { StartCoroutine(LoadGameScene()); }

Engine::Routine Splash::LoadGameScene() {
  co_await Engine::WaitForSeconds(k_Seconds);
  Engine::Runtime::Current().LoadScene(k_GameSceneIndex);
}

}  // namespace BrevikSDKSlim
