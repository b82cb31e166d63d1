// Registers the game views' component types (HUD, its views, the game forms, the stack, band
// and background views, the loading and waiting panels) with the engine's component registry,
// under their class names and with their template fields, and the form and panel classes with
// the framework's class registry. Call once at start-up, before scenes or forms load.
#pragma once

void RegisterGameViewTypes();
