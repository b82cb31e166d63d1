// Registers the game core's own component types (pool objects, loading bar, haptics switch,
// GameManager) with the engine's component registry. RegisterGameTypes calls it; tests of the
// core alone call it directly. Main thread only.
#pragma once

void RegisterGameCoreTypes();
