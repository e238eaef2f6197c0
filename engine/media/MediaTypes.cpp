/*
 * Adds VideoPlayer to the shared registry under its scene data name.
 */
#include "engine/media/MediaTypes.h"

#include "engine/core/Registry.h"
#include "engine/media/VideoPlayer.h"

namespace Engine {

void RegisterMediaTypes() { Registry::Get().Component<VideoPlayer>("VideoPlayer"); }

}  // namespace Engine
