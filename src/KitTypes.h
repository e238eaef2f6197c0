#pragma once
// Registers every component and asset type of the kit (foundation, shell, ads,
// analytics, the cross-promotion client) and of the engine layer with the
// engine's registry, so scenes and settings assets can name them. A game built
// on the kit registers these first and then its own.
void RegisterKitTypes();
