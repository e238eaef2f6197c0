#pragma once
// The entry point of one room: every room template carries one on its root.
// It points at the room's box and play controller and holds the countdown.
#include "engine/core/Object.h"
#include "src/foundation/Singleton.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GamePlay.h"

class SnugHomeManager : public BrevikSDKSlim::Singleton<SnugHomeManager> {
 public:
  static constexpr double k_MaxSeconds = 24 * 60 * 60;

  Engine::Ref<BoxObjectsThorw> boxObjectsThorw;
  Engine::Ref<GamePlay> gamePlay;
  float timer = 60;    // seconds left on the countdown
  int totalTime = 60;  // the full countdown, seconds
  int timerAdd = 30;   // seconds given by the add-time booster and by a revive

  template <class S>
  static void Describe(S& s) {
    Singleton<SnugHomeManager>::Describe(s);
    s.Field("boxObjectsThorw", &SnugHomeManager::boxObjectsThorw);
    s.Field("gamePlay", &SnugHomeManager::gamePlay);
    // Countdowns in seconds: none is negative or longer than a day.
    s.Field("timer", &SnugHomeManager::timer, 0, k_MaxSeconds);
    s.Field("totalTime", &SnugHomeManager::totalTime, 0, k_MaxSeconds);
    s.Field("timerAdd", &SnugHomeManager::timerAdd, 0, k_MaxSeconds);
  }

  // The room in play, or null when no room is loaded. Unlike Instance() it
  // never creates an empty manager.
  static SnugHomeManager* Current();
};
