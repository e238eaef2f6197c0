#pragma once
// Registers every component and asset type of the engine layer with the registry,
// so scene and asset JSON can name them.
namespace Engine {
void RegisterEngineTypes();
}
