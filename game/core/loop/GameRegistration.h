// Registers every component type of the game core with the engine's component registry (names
// as the scenes and templates write them) and the game phases with the framework's class
// registry. Call once at start-up, before the first scene loads. Main thread only.
#pragma once

void RegisterGameTypes();
