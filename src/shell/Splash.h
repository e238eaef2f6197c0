#pragma once
// The start scene's only component: 2 s of game time (scaled, so a time scale
// of 0 holds it) after its start it loads the game scene (build index 1) in
// place of the start scene.
//
// Scene data: {"type": "BrevikSDKSlim.Splash"}
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

namespace BrevikSDKSlim {

class Splash : public Engine::MonoBehaviour {
 public:
  static constexpr float k_Seconds = 2.0f;
  static constexpr int k_GameSceneIndex = 1;

  template <class S>
  static void Describe(S&) {}

  void Start() override;

 private:
  Engine::Routine LoadGameScene();
};

}  // namespace BrevikSDKSlim
