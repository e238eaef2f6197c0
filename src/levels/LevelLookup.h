#pragma once
// How the room code reaches the scene's single-instance components without
// making one. Singleton<T>::Instance() creates an empty manager when none is
// loaded; inside a room that would hide a missing scene object behind a blank
// one (a reset after a failed room load used to do exactly that with the
// room's own manager), so the game asks here and skips what is absent.
#include "engine/core/Runtime.h"

namespace Levels {

// The registered instance, else the first active one in the loaded scenes
// (which then registers), else null. Never creates an object.
template <class T>
T* FindExisting() {
  if (!T::IsInstanceNull()) return &T::Instance();
  if (!Engine::Runtime::HasCurrent()) return nullptr;
  if (Engine::Runtime::Current().FindObjectOfType<T>() == nullptr) return nullptr;
  return &T::Instance();
}

// A light haptic pulse through the hub's haptic manager (regular-vibration
// fallback off, legacy devices on); nothing without a hub or haptic manager.
void LightHaptic();

}  // namespace Levels
