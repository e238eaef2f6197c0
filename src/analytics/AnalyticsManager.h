#pragma once
// The analytics manager: the game loop's level hooks and the backend-ready
// action. Event reporting is filled in with the analytics services.
#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"

namespace BrevikSDKSlim {

class AnalyticsManager;

class AnalyticsManagerBase : public Singleton<AnalyticsManager> {
 public:
  // Raised when the analytics backend is ready; no code of the app raises it
  // except OnFirebaseInitialized, which nothing calls.
  static inline Engine::Event<> OnFirebaseInitializedEvent = Engine::Event<>::WithEmptyHandler();

  void OnFirebaseInitialized() {
    if (OnFirebaseInitializedEvent.Count() > 0) OnFirebaseInitializedEvent.Raise();
  }

  virtual void LevelLoaded() {}
  virtual void LevelStarted() {}
  virtual void LevelCompleted() {}
  virtual void LevelFailed() {}
  virtual void LevelContinued() {}
};

class AnalyticsManager : public AnalyticsManagerBase {};

}  // namespace BrevikSDKSlim
