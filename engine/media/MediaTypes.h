#pragma once
namespace Engine {

// Registers the media components (VideoPlayer) with the type registry.
void RegisterMediaTypes();

}  // namespace Engine
