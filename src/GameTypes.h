#pragma once
// Registers every component and asset type of the kit and the game with the
// engine's registry, so scenes and settings assets can name them.
void RegisterGameTypes();
