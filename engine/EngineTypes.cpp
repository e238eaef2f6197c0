/*
 * Gathers the separate type registrations of the engine's modules behind one call, running camera
 * first, then physics, render, UI, audio and media.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes() {
  RegisterCameraTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterMediaTypes();
}

}  // namespace Engine
