#pragma once
// Registers the advertising components with the engine's registry, so scenes
// can name them.
namespace Engine {
class Registry;
}

namespace BrevikSDKSlim {
void RegisterAdsTypes(Engine::Registry& registry);
}
